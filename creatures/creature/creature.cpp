// Creature: construction, reset and the placement parameters.
#include "creatures/creature/creature.h"

#include "creatures/attachments/attachment.h"
#include "creatures/equipment/armour.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/bank.h"
#include "world/path/tunit.h"
#include "world/world_hooks.h"

Creature::Creature() {
  store = 1;
  unit = std::make_shared<Tunit>();
  unit->ID = int(unitList.size());
  unit->pathBank = platform::CreateBank(1);
  unit->pathAI = CHASE;
  unitList.push_back(unit);
}

void Creature::leaveWorld() {
  // Each hand's attachment leaves the world first, then the pointer is cleared, so the creature no
  // longer holds it.
  for (std::shared_ptr<Attachment>* hand : {&rHand, &lHand}) {
    if (*hand) (*hand)->leaveWorld();
    *hand = nullptr;
  }
  for (std::shared_ptr<TSprite>* sprite : {&shadowEnt, &armourEnt}) {
    if (*sprite) FreeEntity(*sprite);
    *sprite = nullptr;
  }
  // std::erase drops this unit's entries from the shared list.
  std::erase(unitList, unit);
  DestructibleObject::leaveWorld();
}

void Creature::reset() {
  removeNavGraphHole();
  DestructibleObject::reset();
  maxTileHeight = 4;
  hp = mhp;
  sp = msp;
  mp = mmp;
  facing = 2;
  walking = aggro = knockdown = parry = block = 0;
  showHP = stun = attack = roll = vertical = recoil = 0;
  solid = 1;
  f = 0;
  unit->pathStatus = Tunit::PATH_NONEXISTENT;
  teleportPause = 0;
  recalcStats();
  // The pools are filled a second time because recalcStats leaves hp, sp and mp as they are: this
  // takes the maxima it just computed.
  hp = mhp;
  sp = msp;
  mp = mmp;
}

bool Creature::touchableBySpellOf(const Sprite* owner) const {
  // With roll -1 (no roll) or 0.97 the test passes; with roll 0.5, mid-roll, it fails.
  return (roll < 0.15f || roll > 0.95f) && recoil < 0.75f && testHurtAble(owner) != 0;
}

Creature* Creature::nearestPlayer() const {
  const std::shared_ptr<Player> player = getNearestPlayer();
  const auto& playerSprite = worldHooks().playerSprite;
  if (!player || !playerSprite) return nullptr;
  // Players are creatures: the hook answers the player's own object.
  return dynamic_cast<Creature*>(const_cast<Sprite*>(playerSprite(*player)));
}

void Creature::readParams() {
  Sprite::readParams();
  const std::string right = getValue("RIGHT EQUIP");
  if (right != ParameterSlots::NONE)
    equip(right, 0);
  else
    unequip(0);
  const std::string left = getValue("LEFT EQUIP");
  if (left != ParameterSlots::NONE)
    equip(left, 1);
  else
    unequip(1);
  setArmour(getValue("ARMOUR"));
  // setArmour does not recompute, so the stats are recomputed after it, then the pools are filled
  // to the new maxima.
  recalcStats();
  hp = mhp;
  sp = msp;
  mp = mmp;
}

void Creature::writeParams() {
  Sprite::writeParams();
  // Nothing is written unless both the overlay sprite and the armour set exist.
  if (armourEnt && armourSet) setValue("ARMOUR", armourSet->name);
}
