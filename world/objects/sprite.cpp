// Sprite: the list, the factory by kind name, the walks and the conversions.
#include "world/objects/sprite.h"

#include <algorithm>
#include <map>

#include "engine/commands.h"
#include "platform/console.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/world_hooks.h"
#include "world/scenery/scenery_kinds.h"
#include "world/world.h"

namespace {

// What Sprite::Create does to a new object of a kind before its kind is set: either the parameter
// "TEXTURE" (the graphic is then set up by readParams) or a graphic of its own.
struct KindStep {
  std::string_view kind;
  std::string_view texture;  // "TEXTURE" value; empty when the graphic below is set instead
  std::string_view graphic;
  int width = 0, height = 0, frames = 0, flags = 0;
};

constexpr KindStep kKinds[] = {
    {"Humanoid Enemy", "BaseHumanMaleStone", {}},
    {"Large Scenery", "Trees", {}},
    {"Medium Scenery", "MedScenery", {}},
    {"Small Interactive Scenery", {}, "SmallInteractiveScenery", 16, 16, 256, 3},
    {"Wall Torch", {}, "SmallInteractiveScenery", 16, 16, 256, 3},
    {"Wide Dest. Scenery", "SmallWideDestructibleScenery", {}},
    {"Tall Dest. Scenery", "SmallTallDestructibleScenery", {}},
    {"Small Dest. Scenery", "SmallDestructibleScenery", {}},
    {"Small Dest. Foliage", "SmallDestructibleScenery", {}},
    {"Portal", {}, "Blank", 32, 32, 2, 3},
    {"Mud Patch", "Seedling", {}},
    {"Loot", {}, "Loot", 16, 16, 1024, 3},
};

const KindStep* findKind(std::string_view kind) {
  for (const KindStep& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

std::map<std::string, Sprite::KindFactory, std::less<>>& kindFactories() {
  static std::map<std::string, Sprite::KindFactory, std::less<>> factories;
  return factories;
}

}  // namespace

// ---- Ordering and life cycle ----

int Sprite::Compare(const Sprite& other) const { return other.y + other.z >= y + z ? -1 : 1; }

void Sprite::destroy() {
  if (ent) FreeEntity(ent);
  ent = nullptr;
}

void Sprite::leaveWorld() {
  const auto keep = shared_from_this();  // the list may hold the last reference
  sprites.remove(*this);
  destroy();
}

void Sprite::reset() {
  x = startX;
  y = startY;
  dead = 0;
}

// ---- Factory ----

const std::vector<std::string>& Sprite::kindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const KindStep& k : kKinds) out.emplace_back(k.kind);
    return out;
  }();
  return names;
}

bool Sprite::registerKind(std::string_view kind, KindFactory factory) {
  if (!findKind(kind)) return false;
  kindFactories()[std::string(kind)] = std::move(factory);
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::string_view kind) {
  const KindStep* step = findKind(kind);
  if (!step) return nullptr;
  std::shared_ptr<Sprite> s;
  const auto& factories = kindFactories();
  if (const auto it = factories.find(kind); it != factories.end() && it->second) {
    s = it->second();
  } else {
    s = makeSceneryKind(kind);  // nullptr for a kind whose type has not registered
  }
  if (!s) return nullptr;
  if (!step->texture.empty()) {
    s->setValue("TEXTURE", step->texture);
  } else {
    s->setGraphic(step->graphic, step->width, step->height, step->frames, step->flags, 1);
  }
  s->kind = std::string(kind);
  s->readParams();
  return s;
}

// ---- Walks ----

void Sprite::updateAll() {
  // The searches for neighbours of this walk go through the grid: each object is loose while its
  // own update moves it, and back in its cell afterwards.
  neighbours.begin(World::wX, World::wY);
  sprites.forEach([](const std::shared_ptr<Sprite>& s) {
    if (s->dead == 1) return;
    neighbours.loosen(*s);
    s->update();
    neighbours.place(*s);
  });
  neighbours.end();
  sprites.sort();
}

void Sprite::drawAll() {
  sprites.forEach([](const std::shared_ptr<Sprite>& s) {
    if (s->dead != 1) s->draw(0);
  });
}

void Sprite::drawAll2D() {
  sprites.forEach([](const std::shared_ptr<Sprite>& s) {
    if (s->dead != 1) s->draw2D();
  });
}

void Sprite::resetAll() {
  const bool play = EditState::mode == EditState::MODE_PLAY;
  if (play && world) world->hideVicinity();

  std::vector<std::shared_ptr<Sprite>> killed;
  sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
    s->reset();
    if (s->kill == 1) killed.push_back(s);
  });
  platform::Print("Removing " + platform::Str(static_cast<int>(killed.size())) + " dead objects.");
  // By identity, through each object's own link: Compare never finds an object by value.
  for (const auto& s : killed) {
    sprites.remove(*s);
    s->destroy();
  }

  if (play && world) {
    if (!World::players.empty() && World::players.front()) {
      const auto& playerSprite = worldHooks().playerSprite;
      if (const Sprite* p1 = playerSprite ? playerSprite(*World::players.front()) : nullptr) {
        // Kept inside the grid: a player outside it must not take the world with it.
        World::wX = std::clamp(platform::ToInt(p1->x / 512.0), 0, World::GRID - 1);
        World::wY = std::clamp(platform::ToInt(p1->y / 512.0), 0, World::GRID - 1);
      }
    }
    world->loadVicinity(3);
  }
}

// ---- Conversions ----

float Sprite::x2DTo3D(float x) { return x / 16 - float(World::wX * 32); }
float Sprite::y2DTo3D(float y) { return (33.2f - (y / 16 - float(World::wY * 32))) * 1.3f; }
int Sprite::x2DToMap(float x) {
  return platform::ToInt(double(x / 16 - float((World::wX - 1) * 32)));
}
int Sprite::y2DToMap(float y) {
  return platform::ToInt(double(y / 16 - float((World::wY - 1) * 32)));
}
float Sprite::x3DTo2D(float ex) { return (ex + float(World::wX * 32)) * 16; }
float Sprite::y3DTo2D(float ez) { return (32 - ez / 1.3f + float(World::wY * 32)) * 16; }
float Sprite::xMapTo2D(int i) { return float(i + (World::wX - 1) * 32) * 16; }
float Sprite::yMapTo2D(int j) { return float(j + (World::wY - 1) * 32) * 16; }
