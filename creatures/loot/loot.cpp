// Loot: construction, the item table, the parameters, the update, the reset and the kind.
#include "creatures/loot/loot.h"

#include <cmath>

#include "creatures/creature/creature.h"
#include "platform/text.h"

namespace {

// What an item needs and shows, by its lower-cased name. No item needs hardiness, wisdom or faith.
struct LootItem {
  std::string_view name;
  int icon;  // frame of the "Loot" sheet
  int reqStr, reqDex, reqInt;
};

constexpr LootItem kItems[] = {
    {"shortsword", 2, 3, 5, 0},     {"dagger", 0, 2, 5, 0},     {"longsword", 3, 7, 7, 0},
    {"claymore", 4, 12, 9, 0},      {"staffofra", 7, 0, 0, 8},  {"woodenshield", 5, 4, 0, 0},
    {"standardshield", 6, 8, 6, 0}, {"greatclub", 8, 18, 5, 0}, {"longbow", 9, 8, 11, 0},
    {"battleaxe", 10, 16, 6, 0},    {"null", 1, 0, 0, 0},
};

const LootItem* findItem(std::string_view lowerName) {
  for (const LootItem& item : kItems)
    if (item.name == lowerName) return &item;
  return nullptr;
}

}  // namespace

Loot::Loot() {
  texWidth = texHeight = 16;
  width = height = 7;
  zshift = -0.2f;
  yshift = 0.05f;
  f = 0;
  collidable = 1;
  solid = 0;
  addPhysics();
  hurtOnCollide = 1;
  phyDamage = 10;
  stnDamage = 75;
}

void Loot::registerKind() {
  Sprite::registerKind("Loot", [] {
    auto loot = Sprite::New<Loot>();
    // Placed in the world (the object file, the editor): it belongs in the object file and stays
    // through resets until it is taken.
    loot->store = 1;
    return loot;
  });
}

Sprite* Loot::owner() const { return ownedBy.lock().get(); }

void Loot::applyItem(std::string_view itemName, bool setIcon) {
  const std::string lower = platform::Lower(itemName);
  reqHar = reqWis = reqStr = reqDex = reqInt = reqFth = 0;
  if (const LootItem* item = findItem(lower)) {
    if (setIcon) f = item->icon;
    reqStr = item->reqStr;
    reqDex = item->reqDex;
    reqInt = item->reqInt;
  }
  // Set both ways: a loot that once held a shield and now holds a sword must not put the sword
  // into the left hand.
  leftHand = platform::Instr(lower, "shield") > 0 || platform::Instr(lower, "bow") > 0 ? 1 : 0;
}

void Loot::setValue(std::string_view key, std::string_view value) {
  Sprite::setValue(key, value);
  if (key != "LOOT") return;
  applyItem(value, true);
  // An empty loot is never written to the object file.
  if (platform::Lower(value) == "null") store = 0;
  Sprite::setValue("FRAME", platform::Str(f));
}

void Loot::readParams() {
  Sprite::readParams();
  f = platform::ToInt(getValue("FRAME"));  // "NULL" (no frame) reads as 0
  // The icon stays as stored; the needed stats and the hand come from the item.
  applyItem(getValue("LOOT"), false);
}

void Loot::writeParams() {
  Sprite::writeParams();
  Sprite::setValue("FRAME", platform::Str(f));
}

bool Loot::flyingFast() const { return std::fabs(physics->xv) + std::fabs(physics->yv) >= 0.5f; }

void Loot::update() {
  // A loot that has not been drawn yet (one a pot has just dropped, or one read from the object
  // file) must not strike what stands beside it: it hurts only while it flies fast.
  hurtOnCollide = flyingFast() ? 1 : 0;
  CollidableObject::update();
  // Where it comes to rest is where a reset leaves it.
  startX = x;
  startY = y;
  if (coolDown > 0) --coolDown;
}

void Loot::reset() {
  CollidableObject::reset();
  if (store == 0) kill = 1;
}

bool Loot::skilledFor(const Creature& taker) const {
  const auto& st = taker.st;
  return st[Creature::HARDINESS] >= reqHar && st[Creature::WISDOM] >= reqWis &&
         st[Creature::STRENGTH] >= reqStr && st[Creature::DEXTERITY] >= reqDex &&
         st[Creature::INTELLIGENCE] >= reqInt && st[Creature::FAITH] >= reqFth;
}
