// Creature: maxima, burden, speed and defences from the stats, the armour and the held items.
#include "creatures/creature/creature.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"

namespace {

struct BurdenRow {
  int burden;
  float speedFactor, rollPenalty;
};

}  // namespace

int Creature::recalcStats() {
  mhp = 80 + 9 * float(st[VITALITY]);
  msp = 50 + 7 * float(st[ENDURANCE]);
  mmp = 20 + 4 * float(st[WISDOM]);

  stunToRecoil = 0.01f * float(st[HARDINESS]);
  if (lEquip) stunToRecoil += 0.025f * lEquip->weight;
  if (rEquip) stunToRecoil += 0.025f * rEquip->weight;

  // Armour and hand loads against their limits; the comparisons are strict, so a load exactly at
  // a limit does not raise the burden.
  const float armourLoad = armourSet ? armourSet->weight : 0;
  const float handLoad = (lEquip ? lEquip->weight : 0) + (rEquip ? rEquip->weight : 0);
  const float armourLimit = 10 + 0.9f * float(st[HARDINESS]);
  const float handLimit = 6 + 0.9f * float(st[ENDURANCE]);
  const auto over = [&](float share) {
    return armourLoad > share * armourLimit || handLoad > share * handLimit;
  };
  // The heavy and the overloaded rows slow by the same factor and differ in roll penalty.
  const BurdenRow row = over(1)       ? BurdenRow{3, 0.76f, 0.5f}
                        : over(0.66f) ? BurdenRow{2, 0.76f, 0.35f}
                        : over(0.33f) ? BurdenRow{1, 0.8f, 0.175f}
                                      : BurdenRow{0, 0.85f, 0};
  burden = row.burden;
  speed = 0.95f * row.speedFactor;
  rollPenalty = row.rollPenalty;

  physicalDefense();
  positiveDefense();
  negativeDefense();
  stunDefense();
  return 0;
}

namespace {

// The armour's share of a defence: its base value raised by hardiness and wisdom; 0 without armour.
float armourTerm(const Armour* armour, float base, const std::array<int, 8>& st) {
  if (!armour) return 0;
  const float k = 1 + 0.01f * float(st[Creature::HARDINESS]) * armour->scaleHar +
                  0.01f * float(st[Creature::WISDOM]) * armour->scaleWis;
  return base * k;
}

}  // namespace

float Creature::physicalDefense() {
  armourPhysical = 0.006f * float(st[HARDINESS]) +
                   armourTerm(armourSet.get(), armourSet ? armourSet->physical : 0, st);
  return armourPhysical;
}

float Creature::stunDefense() {
  armourStun = 0.003f * float(st[HARDINESS]) +
               armourTerm(armourSet.get(), armourSet ? armourSet->stun : 0, st);
  return armourStun;
}

float Creature::positiveDefense() {
  armourPositive = 0.006f * float(st[WISDOM]) +
                   armourTerm(armourSet.get(), armourSet ? armourSet->positive : 0, st);
  return armourPositive;
}

float Creature::negativeDefense() {
  armourNegative = 0.006f * float(st[WISDOM]) +
                   armourTerm(armourSet.get(), armourSet ? armourSet->negative : 0, st);
  return armourNegative;
}
