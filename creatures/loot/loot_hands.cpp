// Loot: throwing an item from a creature's hand and swapping one with it.
#include "creatures/creature/creature.h"
#include "creatures/equipment/equipment.h"
#include "creatures/loot/loot.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "world/shared_assets.h"

namespace {

std::string_view handKey(int hand) { return hand != 0 ? "LEFT EQUIP" : "RIGHT EQUIP"; }

}  // namespace

std::shared_ptr<Loot> Loot::SpawnByThrowing(Creature& thrower, int leftHand) {
  const std::shared_ptr<Sprite> made = Sprite::Create("Loot");
  auto loot = std::dynamic_pointer_cast<Loot>(made);
  if (!loot) {
    // Only an unregistered kind gets here (a world without the creatures' kinds): nothing thrown.
    if (made) {
      Sprite::sprites.remove(*made);
      made->destroy();
    }
    return nullptr;
  }
  loot->leftHand = leftHand != 0 ? 1 : 0;
  loot->getThrownBy(thrower);
  return loot;
}

void Loot::getThrownBy(Creature& thrower) {
  // The hand is fixed now: taking the item's name may change leftHand.
  const int hand = leftHand != 0 ? 1 : 0;
  setValue("LOOT", thrower.getValue(handKey(hand)));
  x = startX = thrower.x;
  y = startY = thrower.y;
  const std::shared_ptr<Equipment>& held = hand != 0 ? thrower.lEquip : thrower.rEquip;
  const float w = held ? held->weight / 10 : 0;

  thrower.unequip(hand);
  thrower.writeParams();

  const float v = 2 + 3 * (1 - w);
  PhysicsComponent& p = *physics;
  switch (thrower.facing) {
    case 0:
      p.yv = -v;
      p.xv = platform::Rnd(-0.2f, 0.2f);
      break;
    case 1:
      p.xv = v;
      p.yv = platform::Rnd(-0.2f, 0.2f);
      break;
    case 2:
      p.yv = v;
      p.xv = platform::Rnd(-0.2f, 0.2f);
      break;
    default:
      p.xv = -v;
      p.yv = platform::Rnd(-0.2f, 0.2f);
      break;
  }
  p.zv = 0.22f;
  vertical = 0.4f;
  p.weight = 1 - w;
  phyDamage = 10 * w;
  coolDown = COOL_DOWN;
  cantHurt = &thrower;  // the throw never hits the thrower
  // A thrown item stays where it lands through resets; an empty hand throws nothing worth keeping.
  store = item() != ParameterSlots::NONE ? 1 : 0;
}

void Loot::giveTo(Creature& taker, int unskilled) {
  const int hand = leftHand != 0 ? 1 : 0;
  const std::string_view key = handKey(hand);
  const std::string carried = item();
  const std::string held = taker.getValue(key);
  if (coolDown > 0 || carried == held) return;

  if (const auto dropper = box.lock()) {
    // The broken object yields the given-up item once it is restored; this loot goes at the reset.
    dropper->setValue("LOOT", held);
    store = 0;
  }
  setValue("LOOT", held);
  taker.setValue(key, carried);
  if (carried == ParameterSlots::NONE) {
    taker.unequip(hand);
  } else {
    taker.equip(carried, hand);
  }
  (hand != 0 ? taker.unskilledLeft : taker.unskilledRight) = unskilled != 0 ? 1 : 0;
  coolDown = COOL_DOWN;
  platform::PlaySound(sndHeal);
}
