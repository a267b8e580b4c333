// The creatures' reset: a match's worth of creature state (item, armour and spell definitions,
// path units, creatures holding items, a spell in flight, a player in the world's list and a HUD
// slot) is undone whole; nothing of it stays alive, and the next match defines and numbers
// everything as the first did. Under AddressSanitizer a leak or a double free shows as a failure.

#include "creatures/creatures_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "tests/creatures/creatures_test_support.h"
#include "world/objects/particle.h"
#include "world/path/tunit.h"
#include "world/program_state.h"
#include "world/world.h"
#include "tests/support/fresh_state.h"

namespace {

class CreaturesReset : public creaturestest::OpenRoomTest {
 protected:
  // What a match leaves that the test can see afterwards: weak links only, so that the reset
  // alone decides whether anything stays alive, and the values the first fighter got.
  struct Match {
    std::vector<std::weak_ptr<void>> alive;
    int burden = 0;
    float speed = 0, physical = 0;
    int firstUnit = -1;
  };

  // A knight with a longsword and a shield, a mage casting the negative beam at it, and a player
  // in the world's list and HUD slot 1.
  Match play() {
    Match match;
    Spell::makeAll();
    auto knight = makeCreature();
    knight->x = knight->y = CENTRE;
    knight->setArmour("KnightArmour");
    knight->equip("longsword", 0);
    knight->equip("standardshield", 1);
    knight->recalcStats();
    match.burden = knight->burden;
    match.speed = knight->speed;
    match.physical = knight->armourPhysical;
    match.firstUnit = knight->unit->ID;

    auto mage = makeCreature();
    mage->x = CENTRE;
    mage->y = CENTRE + 64;
    mage->recalcStats();
    auto beam = spellTable[size_t(Spell::NEGATIVE_BEAM)]->cast(*mage, 0, 0);
    EXPECT_NE(beam, nullptr);
    for (int n = 0; n < 5; ++n) beam->update();

    auto player = Sprite::New<Player>();
    World::players.push_back(player);
    player1 = player;

    EXPECT_FALSE(Equipment::equipments.empty());
    EXPECT_NE(fistEquipment, nullptr);
    EXPECT_FALSE(Armour::armours.empty());
    EXPECT_EQ(spellTable.size(), 3u);
    EXPECT_EQ(Creature::unitList.size(), 3u);  // the knight, the mage and the player
    match.alive = {knight,         mage,           beam,          player,
                   knight->rEquip, knight->lEquip, fistEquipment, knight->armourSet,
                   spellTable[0],  knight->unit};
    return match;
  }
};

TEST_F(CreaturesReset, ForgetsTheWholeMatchAndTheNextMatchStartsAsTheFirst) {
  const Match first = play();
  ASSERT_FALSE(HasFailure());

  resetCreaturesState();
  EXPECT_TRUE(Equipment::equipments.empty());
  EXPECT_EQ(fistEquipment, nullptr);
  EXPECT_TRUE(Armour::armours.empty());
  EXPECT_TRUE(spellTable.empty());
  EXPECT_TRUE(Creature::unitList.empty());
  EXPECT_TRUE(Sprite::sprites.items().empty());
  EXPECT_TRUE(Particle::particles.empty());
  EXPECT_TRUE(World::players.empty());
  EXPECT_EQ(player1, nullptr);
  EXPECT_FALSE(AnyAlive(first.alive)) << "something the program keeps still holds the old match";

  // The next match: the grids the fixture gave are gone with the world's state; given again, the
  // same fighters get the same values, the first path unit is numbered 0 again, and the fist is
  // defined first again.
  World::wX = World::wY = 50;
  World::localmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 4));
  World::astarmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 0));
  const Match second = play();
  EXPECT_EQ(second.firstUnit, 0);
  EXPECT_EQ(second.burden, first.burden);
  EXPECT_FLOAT_EQ(second.speed, first.speed);
  EXPECT_FLOAT_EQ(second.physical, first.physical);
  ASSERT_FALSE(Equipment::equipments.empty());
  EXPECT_EQ(Equipment::equipments.front(), fistEquipment);
}

}  // namespace
