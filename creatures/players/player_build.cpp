// The four warrior builds and how a creature takes one.
#include "creatures/players/player_build.h"

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "creatures/equipment/equipment.h"
#include "creatures/spells/spell.h"
#include "platform/console.h"
#include "platform/text.h"

namespace {

// Each entry is indexed by build number. The stats follow PlayerBuild's order. A rollCost of 0
// keeps the creature's own cost, so only the Knight's 50 replaces it.
constexpr PlayerBuild kBuilds[] = {
    {"Barbarian", "greatclub", "NULL", "loincloth", false, {17, 18, 8, 2, 18, 7, 1, 3}, 0},
    {"Knight",
     "longsword",
     "standardshield",
     "KnightArmour",
     true,
     {11, 13, 16, 4, 16, 12, 6, 2},
     50},
    {"Mage", "StaffOfRa", "WoodenShield", "MageRobe", true, {7, 5, 5, 18, 6, 8, 20, 11}, 0},
    {"Ranger", "dagger", "longbow", "BrownLeatherArmour", true, {15, 11, 11, 4, 10, 18, 7, 4}, 0},
};

// Any value other than 0, 1 or 2, negative ones included, reads "Overencumbered".
const char* burdenName(int burden) {
  switch (burden) {
    case 0:
      return "No burden";
    case 1:
      return "Light burden";
    case 2:
      return "Heavy burden";
    default:
      return "Overencumbered";
  }
}

}  // namespace

const PlayerBuild* playerBuild(int build) {
  // Bounded by std::size, so an added entry widens the accepted range.
  return build >= 0 && build < int(std::size(kBuilds)) ? &kBuilds[build] : nullptr;
}

std::string armourSuffix(int index) {
  if (index <= 0) return {};
  // Takes the last character of index+1. For example, index 2 gives "3".
  const std::string number = platform::Str(index + 1);
  return number.substr(number.size() - 1);
}

void setupBuild(Creature& c, int build, int index) {
  // The state is cleared before any build check, so an unknown build number still clears dead, the
  // spells and the unskilled flags.
  c.dead = 0;
  c.lSpell = c.rSpell = nullptr;
  c.unskilledLeft = c.unskilledRight = 0;
  if (const PlayerBuild* b = playerBuild(build)) {
    c.setValue("RIGHT EQUIP", b->rightEquip);
    c.setValue("LEFT EQUIP", b->leftEquip);
    c.setValue("ARMOUR", std::string(b->armour) + (b->colouredArmour ? armourSuffix(index) : ""));
    c.st = b->stats;
    if (b->rollCost > 0) c.rollCost = b->rollCost;
  }
  // This call runs even when the build number is unknown.
  c.readParams();
  // A bow already in the hand from an earlier match is not equipped again, so it would keep no
  // arrow after the spells were cleared above: give it back.
  if (c.lEquip && c.lEquip->attachmentFile == "bow" && !c.lSpell)
    c.lSpell = Spell::get(Spell::ARROW);
  if (c.rEquip) {
    // The right item's first spell goes to rSpell and its second to r2Spell. A first spell other
    // than -1 gives the right hand an aura of 0.2.
    const int first = Equipment::at(c.rEquip->spells, 0);
    c.rSpell = Spell::get(first);
    c.r2Spell = Spell::get(Equipment::at(c.rEquip->spells, 1));
    if (c.rHand && first != -1) c.rHand->aura = 0.2f;
  }

  using platform::Print;
  using platform::Str;
  Print("setup build - new stats");
  // Recalculated before printing, so the lines show the new maxima.
  c.recalcStats();
  Print("MAX HP: " + Str(c.mhp));
  Print("MAX SP: " + Str(c.msp));
  Print("MAX MP: " + Str(c.mmp));
  Print("StunToRecoil: " + Str(c.stunToRecoil));
  Print("Speed: " + Str(c.speed));
  Print("ArmourPhysical: " + Str(c.physicalDefense()));
  Print("ArmourStun: " + Str(c.stunDefense()));
  Print("ArmourNegative: " + Str(c.negativeDefense()));
  // Both weight limits are worked out here only for printing. For example, hardiness 8 gives 10 +
  // 7.2, which prints as 17.
  Print("Max Armour Weight: " + Str(int(10 + 0.9 * c.st[Creature::HARDINESS])));
  Print("Max Equip Weight: " + Str(int(6 + 0.9 * c.st[Creature::ENDURANCE])));
  Print("Burden: " + std::string(burdenName(c.burden)));
}
