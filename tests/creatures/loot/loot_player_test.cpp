// Loot and players, by real key events: the offer to a player within reach starts taking the item
// up (unskilled when the player's stats fall short) and the swap lands halfway through; a player
// holding the interaction key with the right-hand key throws that hand's item.
#include <gtest/gtest.h>

#include <memory>

#include "creatures/equipment/equipment.h"
#include "creatures/loot/loot.h"
#include "creatures/players/player.h"
#include "platform/console.h"
#include "tests/creatures/players/player_test_support.h"

namespace {

class LootPlayerTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Loot::registerKind();
  }
  void TearDown() override {
    Sprite::registerKind("Loot", nullptr);
    PlayerTest::TearDown();
  }

  static std::shared_ptr<Loot> lootAt(std::string_view item, float x, float y) {
    auto loot = std::dynamic_pointer_cast<Loot>(Sprite::Create("Loot"));
    loot->setValue("LOOT", item);
    loot->x = loot->startX = x;
    loot->y = loot->startY = y;
    return loot;
  }
  // One frame as the game runs it: the update walk, then the 2D pass.
  static void Frame() {
    platform::ConsoleCapture quiet;
    Sprite::updateAll();
    Sprite::drawAll2D();
  }
};

TEST_F(LootPlayerTest, TakingUpASwordSwapsItWithTheRightHandHalfwayThrough) {
  struct Case {
    int build;
    int action, unskilled;
    const char* givenUp;
  };
  // The barbarian has strength 18 and dexterity 7; the mage strength 6, one short of the sword.
  const Case cases[] = {{World::WARRIOR_BARBARIAN, Player::SPECIAL_LOOT, 0, "greatclub"},
                        {World::WARRIOR_MAGE, Player::SPECIAL_LOOT_UNSKILLED, 1, "StaffOfRa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    const auto p = makePlayer(c.build);
    const auto sword = lootAt("longsword", 600, 610);
    EXPECT_EQ(sword->skilledFor(*p), c.unskilled == 0);

    Frame();
    EXPECT_EQ(p->specialAction, Player::SPECIAL_NONE) << "offered, not yet taken";
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(p->specialAction, c.action);
    EXPECT_EQ(p->interactWith.lock(), sword);
    EXPECT_EQ(p->facing, 2) << "turned to the loot below it";
    Key(SDL_SCANCODE_SPACE, false);

    // Taking up runs at twice the speed of other actions: the swap lands about 25 frames on.
    int frames = 0;
    while (p->rEquip->name != "longsword" && frames < 40) {
      Frame();
      ++frames;
    }
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 26);
    EXPECT_EQ(p->unskilledRight, c.unskilled);
    EXPECT_EQ(sword->item(), c.givenUp);
    // The loot's own update of that frame may already have counted one down.
    EXPECT_GE(sword->coolDown, Loot::COOL_DOWN - 1);
    for (int n = 0; n < 30; ++n) Frame();
    EXPECT_EQ(p->specialAction, Player::SPECIAL_NONE);
    EXPECT_EQ(p->rEquip->name, "longsword") << "swapped once";

    // The given-up item is not offered again until the cool-down is over.
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(p->specialAction, Player::SPECIAL_NONE);
    Key(SDL_SCANCODE_SPACE, false);

    Sprite::sprites.clear();
    World::players.clear();
  }
}

TEST_F(LootPlayerTest, HoldingTheInteractionAndRightHandKeysThrowsTheRightHandItem) {
  const auto p = makePlayer(World::WARRIOR_BARBARIAN);
  p->facing = 1;
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_C, true);
  std::shared_ptr<Loot> thrown;
  int frames = 0;
  while (!thrown && frames < 30) {
    Frame();
    ++frames;
    for (const auto& s : Sprite::sprites.items())
      if (auto loot = std::dynamic_pointer_cast<Loot>(s)) thrown = loot;
  }
  ASSERT_TRUE(thrown);
  EXPECT_EQ(frames, Player::DROP_FRAMES);
  EXPECT_EQ(thrown->item(), "greatclub");
  EXPECT_EQ(p->rEquip, nullptr);
  EXPECT_EQ(p->getValue("RIGHT EQUIP"), "NULL");
  // Weight 7: 2 + 3 x 0.3 pixels an update to the right, and never into the thrower; the update
  // walk of the throw's own frame reaches the new loot, whose friction (0.975 - 0.3 x 0.01) comes
  // before its first move.
  EXPECT_NEAR(thrown->physics->xv, 2.9f * 0.972f, 1e-4);
  EXPECT_NEAR(thrown->x, 600 + 2.9f * 0.972f, 1e-3);
  EXPECT_EQ(thrown->cantHurt, p.get());
  EXPECT_EQ(thrown->store, 1);
}

}  // namespace
