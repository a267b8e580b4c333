// Item and armour definitions by name: the tables, the shared lookup, the fist, and reads of the
// per-move arrays that never leave a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creatures_state.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/spells/spell.h"
#include "tests/support/fresh_state.h"

namespace {

// Uses resetCreaturesState as the fixture's reset, so the item, armour and spell tables and
// fistEquipment start each test empty, as at launch; the list sizes counted below depend on that.
class DefinitionsTest : public FreshState<resetCreaturesState> {};

// Expected values of one item definition as Equipment::get builds it; the length of combo also
// gives the expected comboLimit, and a spells of {-1, -1} marks an item without spells.
struct ItemCase {
  std::string name, attachmentFile, graphic;
  float weight;
  std::vector<int> moves, combo;
  std::vector<float> damage, timeScale;
  std::vector<int> hitboxWidth;
  std::vector<int> spells;
};

// Each name goes through the shared lookup and every table column is compared; the last case, a
// name absent from the tables, expects the defaults: weight 0, moves {1}, the name itself as
// graphic and an empty damage list.
TEST_F(DefinitionsTest, EveryItemHasItsTableValues) {
  const std::vector<ItemCase> cases = {
      {"fist", "melee", "", 0, {1}, {0}, {10}, {1.85f, 1.2f, 1.2f}, {12}, {-1, -1}},
      {"club", "melee", "club", 4, {1}, {0}, {150}, {1.5f}, {12, 30, 30}, {-1, -1}},
      {"greatclub",
       "melee",
       "greatclub",
       7,
       {1, 2, 8},
       {1, 2, 0},
       {180, 100, 100},
       {1.9f, 1.35f, 1.35f},
       {18, 30, 30},
       {-1, -1}},
      {"battleaxe",
       "melee",
       "battleaxe",
       7,
       {6, 1, 2, 8},
       {1, 2, 3, 0},
       {120, 70, 70, 70},
       {2.9f, 1.45f, 1.45f, 1.45f},
       {29, 18, 29, 29},
       {-1, -1}},
      {"dagger",
       "melee",
       "dagger",
       1,
       {3, 2, 8},
       {1, 2, 1, 2, 1, 2, 1, 2, 0},
       {40, 30, 30},
       {0.7f, 0.6f, 0.6f},
       {12, 16, 16},
       {-1, -1}},
      {"shortsword",
       "melee",
       "shortsword",
       1.5f,
       {3, 2, 8},
       {1, 2, 1, 2, 0},
       {64, 50, 50},
       {1.1f, 0.8f, 0.8f},
       {14, 20, 20},
       {-1, -1}},
      {"longsword",
       "melee",
       "longsword",
       2,
       {3, 1, 2, 8},
       {2, 3, 1, 1, 0},
       {112, 60, 52, 52},
       {1.5f, 0.9f, 1.2f, 1.2f},
       {16, 12, 24, 24},
       {-1, -1}},
      {"Claymore",
       "melee",
       "Claymore",
       8,
       {3, 2, 8, 1},
       {1, 2, 3, 0},
       {160, 84, 84, 112},
       {2.8f, 1.2f, 1.4f, 2.5f},
       {20, 32, 32, 16},
       {-1, -1}},
      {"standardshield", "shield", "steelshield", 3, {4}, {0}, {}, {0.7f}, {12, 30, 30}, {-1, -1}},
      {"WoodenShield",
       "shield",
       "WoodenShield",
       1.1f,
       {4},
       {0},
       {},
       {0.6f},
       {12, 30, 30},
       {-1, -1}},
      {"StaffOfRa",
       "staff",
       "StaffOfRa",
       1.2f,
       {5, 16},
       {0, 1},
       {},
       {1.85f, 1.2f, 1.2f},
       {12, 30, 30},
       {0, 1}},
      {"longbow", "bow", "longbow", 3, {14}, {0}, {}, {0.466f}, {12, 30, 30}, {-1, -1}},
      // A name the tables do not hold: the defaults, its own name as graphic, no damage.
      {"Longsword",
       "melee",
       "Longsword",
       0,
       {1},
       {0},
       {},
       {1.85f, 1.2f, 1.2f},
       {12, 30, 30},
       {-1, -1}},
  };
  // SCOPED_TRACE tags any failure inside the loop with the item's name, since the cases share one
  // set of checks.
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto e = Equipment::get(c.name);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->attachmentFile, c.attachmentFile);
    EXPECT_EQ(e->graphic, c.graphic);
    EXPECT_FLOAT_EQ(e->weight, c.weight);
    EXPECT_EQ(e->moves, c.moves);
    EXPECT_EQ(e->combo, c.combo);
    // comboLimit is the number of combo steps, e.g. the longsword's {2, 3, 1, 1, 0} gives 5 and
    // the single {0} of a shield gives 1.
    EXPECT_EQ(e->comboLimit, int(c.combo.size()));
    EXPECT_EQ(e->damage, c.damage);
    EXPECT_EQ(e->timeScale, c.timeScale);
    EXPECT_EQ(e->hitboxWidth, c.hitboxWidth);
    EXPECT_EQ(e->spells, c.spells);
    // Every case expects no attachment and empty invulnerable and mpCost lists.
    EXPECT_EQ(e->attach, nullptr);
    EXPECT_TRUE(e->invulnerable.empty());
    EXPECT_TRUE(e->mpCost.empty());
  }
}

// Values kept outside the per-item table above: shield defences, absorbtion and stat scaling, and
// the dagger's and fist's movement and hitbox distances.
TEST_F(DefinitionsTest, ShieldAndScalingValues) {
  const auto shield = Equipment::get("standardshield");
  EXPECT_FLOAT_EQ(shield->physicalDef, 0.1f);
  EXPECT_FLOAT_EQ(shield->stunDef, 0.4f);
  EXPECT_FLOAT_EQ(shield->positiveDef, 0.2f);
  EXPECT_FLOAT_EQ(shield->negativeDef, 0.2f);
  EXPECT_FLOAT_EQ(shield->absorbtion, 0.99f);
  EXPECT_FLOAT_EQ(shield->scaleHar, 0.2f);
  const auto wooden = Equipment::get("WoodenShield");
  EXPECT_FLOAT_EQ(wooden->absorbtion, 0.8f);
  EXPECT_FLOAT_EQ(wooden->positiveDef, 0.5f);
  EXPECT_FLOAT_EQ(wooden->scaleInt, 0.05f);
  const auto dagger = Equipment::get("dagger");
  EXPECT_FLOAT_EQ(dagger->scaleDex, 0.9f);
  EXPECT_EQ(dagger->movement, (std::vector<float>{1.885f, 0.975f, 0.845f}));
  EXPECT_EQ(dagger->hitboxDistance, (std::vector<int>{8, 9, 9}));
  EXPECT_FLOAT_EQ(Equipment::get("fist")->scaleStr, 2);
  EXPECT_EQ(Equipment::get("fist")->movement, std::vector<float>{2.2f});
}

// Lookup keys on the exact name, so the differently cased "Longsword" becomes its own default item
// rather than the table's longsword.
TEST_F(DefinitionsTest, LookupSharesOneObjectPerExactName) {
  const auto a = Equipment::get("longsword");
  EXPECT_EQ(Equipment::get("longsword"), a);
  const auto other = Equipment::get("Longsword");
  EXPECT_NE(other, a);
  // The first item other than the fist defines the fist first.
  ASSERT_EQ(Equipment::equipments.size(), 3u);
  EXPECT_EQ(Equipment::equipments[0]->name, "fist");
  EXPECT_EQ(Equipment::equipments[0], fistEquipment);
  // Asking for the fist by name answers the object already stored, so the count stays at 3.
  EXPECT_EQ(Equipment::get("fist"), fistEquipment);
  EXPECT_EQ(Equipment::equipments.size(), 3u);
}

// When the fist itself is asked for first, the later club does not define it again: two entries,
// fist and club.
TEST_F(DefinitionsTest, FistAskedForFirstIsNotMadeTwice) {
  const auto fist = Equipment::get("fist");
  EXPECT_EQ(fistEquipment, fist);
  Equipment::get("club");
  EXPECT_EQ(Equipment::equipments.size(), 2u);
}

// comboMove takes a step from 1 to comboLimit and answers 0 outside; Equipment::at answers 0 for
// any index outside the vector, below zero too.
TEST_F(DefinitionsTest, ReadsOutsideTheTablesAnswerZero) {
  // Combo steps count from 1; the last step is the heavy attack.
  const auto longsword = Equipment::get("longsword");
  const std::vector<int> steps = {2, 3, 1, 1, 0};
  for (int step = 1; step <= 5; ++step)
    EXPECT_EQ(longsword->comboMove(step), steps[size_t(step - 1)]);
  EXPECT_EQ(longsword->comboMove(0), 0);
  EXPECT_EQ(longsword->comboMove(6), 0);
  // The longsword's damage holds four values, so index 3 is the last (52) and index 4 is already
  // outside.
  EXPECT_FLOAT_EQ(Equipment::at(longsword->damage, 3), 52);
  EXPECT_FLOAT_EQ(Equipment::at(longsword->damage, 4), 0);
  EXPECT_FLOAT_EQ(Equipment::at(longsword->damage, -1), 0);
  // An unknown item and a shield have no damage values: they swing for 0.
  for (const char* name : {"RustyNail", "standardshield", "StaffOfRa"}) {
    const auto e = Equipment::get(name);
    for (int move = -1; move < 4; ++move) EXPECT_FLOAT_EQ(Equipment::at(e->damage, move), 0);
  }
  // The unknown item's default combo {0} gives a limit of 1.
  EXPECT_EQ(Equipment::get("RustyNail")->comboLimit, 1);
  EXPECT_EQ(Equipment::get("standardshield")->comboMove(1), 0);
}

// Expected armour values; positive, reqWis and level are 0 for every armour, so they are checked
// as constants rather than per case.
struct ArmourCase {
  std::string name;
  float physical, stun, negative, weight, scaleHar, scaleWis;
  int reqHar;
};

// Each name goes through Armour::get; names outside the table, such as the numbered leather
// variant or the literal "NULL", come back with every value 0 but still carry their own name.
TEST_F(DefinitionsTest, EveryArmourHasItsTableValues) {
  const std::vector<ArmourCase> cases = {
      {"loincloth", 0.05f, 0, 0.05f, 0.1f, 0.2f, 0, 0},
      {"KnightArmour", 0.38f, 0.2f, 0.15f, 10, 0.5f, 0, 10},
      {"KnightArmour2", 0.38f, 0.2f, 0.15f, 10, 0.5f, 0, 10},
      {"knightarmour3", 0.38f, 0.2f, 0.15f, 10, 0.5f, 0, 10},
      {"KnightArmour4", 0.38f, 0.2f, 0.15f, 10, 0.5f, 0, 10},
      {"RedKnightArmour", 0.38f, 0.2f, 0.15f, 10, 0.5f, 0, 10},
      {"MageRobe", 0.15f, 0, 0.2f, 3, 0.1f, 0.1f, 0},
      {"MageRobe3", 0.15f, 0, 0.2f, 3, 0.1f, 0.1f, 0},
      {"BlueMageRobe", 0.15f, 0, 0.2f, 3, 0.1f, 0.1f, 0},
      {"BrownLeatherArmour", 0.25f, 0.1f, 0.25f, 4.5f, 0.2f, 0, 0},
      {"GreyLeatherArmour", 0.25f, 0.1f, 0.25f, 4.5f, 0.2f, 0, 0},
      // Not in the table: the player sheets' leather variants and any other name.
      {"BrownLeatherArmour2", 0, 0, 0, 0, 0, 0, 0},
      {"NULL", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const ArmourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = Armour::get(c.name);
    EXPECT_EQ(a->name, c.name);
    EXPECT_FLOAT_EQ(a->physical, c.physical);
    EXPECT_FLOAT_EQ(a->stun, c.stun);
    EXPECT_FLOAT_EQ(a->positive, 0);
    EXPECT_FLOAT_EQ(a->negative, c.negative);
    EXPECT_FLOAT_EQ(a->weight, c.weight);
    EXPECT_FLOAT_EQ(a->scaleHar, c.scaleHar);
    EXPECT_FLOAT_EQ(a->scaleWis, c.scaleWis);
    EXPECT_EQ(a->reqHar, c.reqHar);
    EXPECT_EQ(a->reqWis, 0);
    EXPECT_EQ(a->level, 0);
  }
}

// Armour objects are shared per exact name, yet the values come from the lower-cased name, so
// "knightarmour2" is a second object with the same defences; two entries result.
TEST_F(DefinitionsTest, ArmourNamesMatchExactlyButValuesByLowerCase) {
  const auto mixed = Armour::get("KnightArmour2");
  EXPECT_EQ(Armour::get("KnightArmour2"), mixed);
  const auto lower = Armour::get("knightarmour2");
  EXPECT_NE(lower, mixed);
  EXPECT_FLOAT_EQ(lower->physical, mixed->physical);
  EXPECT_EQ(Armour::armours.size(), 2u);
}

// Spell::get answers null before makeAll and outside the indices 0 to 2; a second makeAll keeps
// the same object at index 0.
TEST_F(DefinitionsTest, SpellTable) {
  EXPECT_EQ(Spell::get(0), nullptr);  // before the table is built
  Spell::makeAll();
  const auto beam = Spell::get(0);
  Spell::makeAll();
  EXPECT_EQ(Spell::get(0), beam);
  EXPECT_EQ(Spell::get(-1), nullptr);
  EXPECT_EQ(Spell::get(3), nullptr);
  EXPECT_EQ(Spell::get(1)->mpCost, 59);
  EXPECT_FLOAT_EQ(Spell::get(1)->AOE, 90);
  EXPECT_EQ(Spell::get(2)->spCost, 45);
  EXPECT_FLOAT_EQ(Spell::get(2)->speed, 5.2f);
  EXPECT_EQ(Spell::get(2)->homing, 0);
  EXPECT_EQ(Spell::get(0)->cylinder, "NegativeCylinder");
}

}  // namespace
