// The lever and the mud patch with real players: the lever's prompt and switch between contest
// and cooperation with its music, and the mud patch's planting, harvest and cutting.
#include <gtest/gtest.h>

#include <memory>

#include "creatures/players/player.h"
#include "creatures/scenery/interactive_kinds.h"
#include "creatures/scenery/lever.h"
#include "creatures/scenery/seedling.h"
#include "platform/sound.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/wav_files.h"
#include "tests/world/streaming_support.h"
#include "world/objects/interact_prompt.h"
#include "world/objects/particle.h"
#include "world/program_state.h"
#include "world/world_hooks.h"

namespace {

// Fixture for the lever and mud patch tests: a two-player contest in room (1, 1), with the player
// hook returning the player itself, so each scenery object measures reach and facing from the
// player's own coordinates.
class InteractiveSceneryTest : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    registerInteractiveKinds();
    worldHooks().playerSprite = [](const Player& p) -> const Sprite* { return &p; };
    // Room (1, 1) is the current room: the objects below stand in it.
    World::wX = World::wY = 1;
    // Every tile of the local map gets the same value and the path grid is all zero, so nothing in
    // the room blocks the objects or the players placed below.
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
    // Two players in a contest; the lever table below shows that a single player is never offered
    // the switch.
    World::numberOfPlayers = 2;
    gameMode = 0;
  }
  void TearDown() override {
    // Audio is closed here because the music test opens a device, and the next test must start
    // without one.
    platform::CloseAudio();
    worldHooks().reset();
    CreatureFolderTest::TearDown();
  }

  // A living keyboard player at (x, y) facing `facing`, free to act.
  std::shared_ptr<Player> player(float x, float y, int facing) {
    auto p = Sprite::New<Player>();
    p->x = p->startX = x;
    p->y = p->startY = y;
    p->hp = p->mhp = 100;
    p->facing = facing;
    p->controlSet = Player::CONTROL_KEYBOARD;
    World::players.push_back(p);
    return p;
  }
  // Creates a registered kind by name and casts it to T; a kind built as another type yields null,
  // which is reported with its name, so callers that go on to dereference first assert on it.
  template <class T>
  std::shared_ptr<T> make(const char* kind, float x, float y) {
    auto s = std::dynamic_pointer_cast<T>(Sprite::Create(kind));
    EXPECT_NE(s, nullptr) << kind;
    s->x = s->startX = x;
    s->y = s->startY = y;
    return s;
  }
};

}  // namespace

TEST_F(InteractiveSceneryTest, LeverOffersTheOtherModeToAPlayerBelowItFacingUp) {
  auto lever = make<SmallInteractiveScenery>("Small Interactive Scenery", 700, 700);
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->store, 1);
  EXPECT_EQ(lever->width, 7);
  EXPECT_EQ(lever->fixed, 1);
  auto p = player(700, 720, 0);
  EXPECT_EQ(interactPromptLine(p->controlSet, lever->promptFor(*p)), "[SPACE]COOPERATE");

  struct Case {
    const char* what;
    float y;
    int facing, players;
    float roll;
    bool offered;
  };
  // The lever sits at y 700: a player 23 pixels below is in reach and one 24 pixels below is not.
  // Facing must be 0 (up), there must be two players, and any roll value hides the offer.
  const Case cases[] = {
      {"23 pixels away", 723, 0, 2, 0, true}, {"24 pixels away", 724, 0, 2, 0, false},
      {"facing down", 720, 2, 2, 0, false},   {"alone", 720, 0, 1, 0, false},
      {"rolling", 720, 0, 2, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->y = c.y;
    p->facing = c.facing;
    p->roll = c.roll;
    World::numberOfPlayers = c.players;
    EXPECT_EQ(!lever->promptFor(*p).empty(), c.offered);
  }

  // The lever's frames: 1 to 3 in a contest, 0 in cooperation.
  lever->update();
  EXPECT_GE(lever->f, 1);
  EXPECT_LE(lever->f, 3);
  gameMode = 1;
  lever->update();
  EXPECT_EQ(lever->f, 0);
}

TEST_F(InteractiveSceneryTest, PullingTheLeverSwitchesTheModeAndItsMusic) {
  // The dummy driver lets the mixer open without a sound device; the square waves are written
  // under the names the mode switch plays.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::create_directories("sfx");
  testfiles::writeSquareWav("sfx/battletheme.ogg", 2000, 6000);
  testfiles::writeSquareWav("sfx/themetune.ogg", 2000, 6000);
  World::initAudio();
  ASSERT_TRUE(platform::AudioOpen());
  World::PlayMusic("sfx/themetune.ogg", 1);
  ASSERT_TRUE(platform::ChannelPlaying(World::musicChannel));

  auto lever = make<SmallInteractiveScenery>("Small Interactive Scenery", 700, 700);
  auto p = player(700, 720, 0);
  // The player's lever action calls back halfway through.
  p->startSpecialAction(Player::SPECIAL_LEVER, lever, 16);
  EXPECT_EQ(p->specialAction, Player::SPECIAL_LEVER);
  EXPECT_EQ(p->interactWith.lock(), lever);
  lever->interactionCallback();
  EXPECT_EQ(gameMode, 1);
  EXPECT_FALSE(platform::ChannelPlaying(World::musicChannel)) << "cooperation is quiet";
  p->specialAction = Player::SPECIAL_NONE;
  EXPECT_EQ(interactPromptLine(p->controlSet, lever->promptFor(*p)), "[SPACE]CONTEND");

  lever->interactionCallback();
  EXPECT_EQ(gameMode, 0);
  EXPECT_TRUE(platform::ChannelPlaying(World::musicChannel));
  // Returning to a contest queues the battle theme in the song list while the music channel plays
  // again.
  ASSERT_FALSE(World::songs.empty());
  EXPECT_NE(std::find(World::songs.begin(), World::songs.end(), "sfx/battletheme.ogg"),
            World::songs.end());
}

TEST_F(InteractiveSceneryTest, MudPatchComesBackFromAResetInItsStage) {
  auto patch = make<Seedling>("Mud Patch", 700, 700);
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->width, 4);
  EXPECT_EQ(patch->store, 1);
  // Pairs of frame before and after reset: 1 to 3 come back as 2, 5 and 7 as 6, while 0, 4 and 8
  // stay as they are.
  const int stages[][2] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}, {4, 0}, {5, 6}, {7, 6}, {8, 0}};
  for (const auto& stage : stages) {
    patch->f = stage[0];
    patch->reset();
    EXPECT_EQ(patch->f, stage[1]) << stage[0];
    EXPECT_EQ(patch->solid, 0);
  }
}

TEST_F(InteractiveSceneryTest, SwingsAndRollsCutAGrownPlantFacingIt) {
  auto patch = make<Seedling>("Mud Patch", 700, 700);
  auto p = player(700, 710, 0);  // 10 pixels below, facing up
  struct Case {
    const char* what;
    int frame;
    float attack;
    int move;
    float roll;
    int facing;
    float y;
    bool cut;
  };
  // Only a swing (move 1 with attack) or a roll cuts; moves 4 and 5 do not. The player must face
  // up and stand 10 rather than 12 pixels below, and frame 0 has nothing to cut.
  const Case cases[] = {
      {"swing", 2, 0.5f, 1, 0, 0, 710, true},
      {"roll", 3, 0, 0, 0.3f, 0, 710, true},
      {"block", 2, 0.5f, 4, 0, 0, 710, false},
      {"cast", 2, 0.5f, 5, 0, 0, 710, false},
      {"standing", 2, 0, 0, 0, 0, 710, false},
      {"facing away", 2, 0.5f, 1, 0, 2, 710, false},
      {"12 pixels away", 2, 0.5f, 1, 0, 0, 712, false},
      {"bare mud", 0, 0.5f, 1, 0, 0, 710, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    patch->f = c.frame;
    p->attack = c.attack;
    p->currentMove = c.move;
    p->roll = c.roll;
    p->facing = c.facing;
    p->y = c.y;
    patch->update();
    // A cut sets the patch back to frame 1; every other case leaves the frame that was set.
    EXPECT_EQ(patch->f, c.cut ? 1 : c.frame);
  }
}
