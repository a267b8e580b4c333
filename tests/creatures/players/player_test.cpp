// Players: made and reused by the world's set-up, walking, running and turning by real key and pad
// events, locking on, the special actions, and the players left out of a match.
#include "creatures/players/player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "creatures/loot/loot.h"
#include "platform/console.h"
#include "platform/joystick.h"
#include "tests/creatures/players/player_test_support.h"
#include "world/world_hooks.h"

namespace {

using playertest::PlayerTest;
using testinput::VirtualPad;

// A world object that counts the interaction callbacks it gets.
struct Lever : Sprite {
  int callbacks = 0;
  void interactionCallback() override { ++callbacks; }
};

TEST_F(PlayerTest, SetupMakesOnePlayerPerWarriorThenReusesThem) {
  World::numberOfPlayers = 3;
  World::chosenBuild = {World::WARRIOR_KNIGHT, World::WARRIOR_RANGER, World::WARRIOR_MAGE};
  platform::ConsoleCapture console;
  World w;
  w.setupPlayers();
  ASSERT_EQ(World::players.size(), 3u);
  const auto lines = console.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Creating new player!!!!!!"), 3);
  const char* looks[] = {"BaseHumanMaleWestern", "BaseHumanMaleEastern", "BaseHumanMaleStone"};
  const char* rightItems[] = {"longsword", "dagger", "StaffOfRa"};
  const char* armours[] = {"KnightArmour", "BrownLeatherArmour2", "MageRobe3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Player& p = *World::players[size_t(i)];
    EXPECT_EQ(p.index, i);
    EXPECT_EQ(p.wins, 0);
    EXPECT_FLOAT_EQ(p.x, Player::START_X + float(32 * i));
    EXPECT_FLOAT_EQ(p.startX, p.x);
    EXPECT_FLOAT_EQ(p.startY, Player::START_Y);
    EXPECT_EQ(p.graphic, looks[i]);
    EXPECT_EQ(p.kind, "Player");
    EXPECT_EQ(p.store, 0);
    EXPECT_EQ(p.width, 7);
    EXPECT_TRUE(p.isPlayer());
    ASSERT_TRUE(p.rEquip);
    EXPECT_EQ(p.rEquip->name, rightItems[i]);
    EXPECT_EQ(p.getValue("ARMOUR"), armours[i]);
    EXPECT_FLOAT_EQ(p.hp, p.mhp);
    EXPECT_EQ(worldHooks().playerSprite(p), &p);
  }
  // The ranger's bow carries its arrow.
  EXPECT_TRUE(World::players[1]->lSpell);

  // A later boot menu with fewer warriors: the first is reused and starts again with no wins; the
  // others keep their entries until the world marks them out of use.
  World::players[0]->wins = 3;
  World::numberOfPlayers = 1;
  World::chosenBuild = {World::WARRIOR_RANGER};
  console.clear();
  w.setupPlayers();
  EXPECT_EQ(console.lines().front(), "Reusing old player......");
  EXPECT_FALSE(console.contains("Creating new player"));
  EXPECT_EQ(World::players.size(), 3u);
  EXPECT_EQ(World::players[0]->wins, 0);
  EXPECT_EQ(World::players[0]->rEquip->name, "dagger");
  EXPECT_TRUE(World::players[0]->lSpell);
  World::leaveMatch(*World::players[2]);
  EXPECT_EQ(World::players[2]->index, -1);
}

TEST_F(PlayerTest, ArrowsWalkAndTurnAndDiagonalsAreNoFaster) {
  auto p = makePlayer();
  const float speed = p->speed;
  ASSERT_GT(speed, 0);
  const struct {
    std::vector<SDL_Scancode> keys;
    float dx, dy;
    int facing;
  } cases[] = {
      {{SDL_SCANCODE_UP}, 0, -speed, 0},
      {{SDL_SCANCODE_RIGHT}, speed, 0, 1},
      {{SDL_SCANCODE_DOWN}, 0, speed, 2},
      {{SDL_SCANCODE_LEFT}, -speed, 0, 3},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, -speed * 0.8071f, -speed * 0.8071f, 3},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, speed * 0.8071f, speed * 0.8071f, 1},
      // Opposite directions cancel; the later one in the order up, down, left, right faces.
      {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 0, 0, 2},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    for (SDL_Scancode sc : c.keys) Key(sc, true);
    const float x = p->x, y = p->y;
    p->update();
    EXPECT_NEAR(p->x - x, c.dx, 1e-4);
    EXPECT_NEAR(p->y - y, c.dy, 1e-4);
    EXPECT_EQ(p->facing, c.facing);
    EXPECT_EQ(p->walking, 1);
    for (SDL_Scancode sc : c.keys) Key(sc, false);
  }
  // With nothing held it stands: the side-facing standing frames sit 16 cells lower.
  p->update();
  EXPECT_EQ(p->walking, 0);
  EXPECT_TRUE(p->f == -16 || p->f == -15) << p->f;
  p->facing = 2;
  p->blink = 0;
  p->update();
  EXPECT_TRUE(p->f == 0 || p->f == 1) << p->f;
}

TEST_F(PlayerTest, AWallStopsTheStepButTheTurnHappens) {
  auto p = makePlayer();
  // Column 36 (pixels 576 to 591) is a wall; the box's left side (7 pixels out) reaches into it.
  for (auto& cell : World::localmap[36]) cell = 8;
  p->x = 598;
  Key(SDL_SCANCODE_LEFT, true);
  const float x = p->x;
  p->update();
  EXPECT_EQ(p->collideL, 1);
  EXPECT_FLOAT_EQ(p->x, x);
  EXPECT_EQ(p->facing, 3);
  EXPECT_EQ(p->walking, 1);
}

TEST_F(PlayerTest, HoldingARunsAndReleasingMidChargeStops) {
  auto p = makePlayer();
  Key(SDL_SCANCODE_Z, true);
  Key(SDL_SCANCODE_RIGHT, true);
  // Each held frame charges 2 and walking spends 1: past 60 after 61 frames.
  Frames(*p, 61);
  EXPECT_FLOAT_EQ(p->run, 61);
  const float x = p->x, sp = p->sp;
  p->update();
  EXPECT_NEAR(p->x - x, p->speed + 0.23f, 1e-4);
  // Running costs 1.8 a frame against the 1.5 the creature regains.
  EXPECT_NEAR(p->sp - sp, 1.5f - 1.8f, 1e-4);

  // A runner about to run out of stamina is exhausted.
  p->sp = 0;  // 1.5 once the creature's regeneration has added its share
  p->update();
  EXPECT_FLOAT_EQ(p->sp, -15);
  p->update();
  EXPECT_FLOAT_EQ(p->run, 0);

  // Letting go between 16 and 58 of charge neither runs nor keeps the charge.
  p->sp = p->msp;
  Frames(*p, 30);
  Key(SDL_SCANCODE_Z, false);
  p->update();
  EXPECT_FLOAT_EQ(p->run, 0);
}

TEST_F(PlayerTest, AnswersStayTheSameUntilTheNextUpdate) {
  auto p = makePlayer();
  Key(SDL_SCANCODE_UP, true);
  p->update();
  Key(SDL_SCANCODE_UP, false);
  // Others asking between two updates get this frame's answer.
  EXPECT_TRUE(p->pressingUp());
  const float y = p->y;
  p->update();
  EXPECT_FALSE(p->pressingUp());
  EXPECT_FLOAT_EQ(p->y, y);
}

TEST_F(PlayerTest, LockOnTogglesAndLetsGoOfAFarOrDeadTarget) {
  auto p = makePlayer(World::WARRIOR_BARBARIAN, 1);
  World::numberOfPlayers = 2;
  auto m = makeCreature();
  m->hp = m->mhp = 100;
  m->x = 600;
  m->y = 660;   // ahead of the player, who faces down
  p->update();  // V must be seen released once before a press counts
  Key(SDL_SCANCODE_V, true);
  p->update();
  EXPECT_EQ(p->lockon, 1);
  EXPECT_EQ(p->lockTarget.lock(), m);
  EXPECT_EQ(m->isTarget[1], 1);
  // Held on, V toggles nothing more; the player keeps facing the target as it walks round it.
  p->update();
  EXPECT_EQ(p->lockon, 1);
  m->x = 660;
  m->y = 600;
  p->update();
  EXPECT_EQ(p->facing, 1);

  // Pressed afresh, V lets go.
  Key(SDL_SCANCODE_V, false);
  p->update();
  Key(SDL_SCANCODE_V, true);
  p->update();
  EXPECT_EQ(p->lockon, -1);
  EXPECT_EQ(m->isTarget[1], 0);
  EXPECT_FALSE(p->lockTarget.lock());

  // Locked again, a target that moves beyond 160 pixels is let go, and so is one that dies.
  Key(SDL_SCANCODE_V, false);
  p->update();
  Key(SDL_SCANCODE_V, true);
  p->update();
  ASSERT_EQ(p->lockon, 1);
  m->x = 600 + 161;
  p->update();
  EXPECT_EQ(p->lockon, -1);
  EXPECT_EQ(m->isTarget[1], 0);

  m->x = 660;
  Key(SDL_SCANCODE_V, false);
  p->update();
  Key(SDL_SCANCODE_V, true);
  p->update();
  ASSERT_EQ(p->lockon, 1);
  m->hp = 0;
  p->update();
  EXPECT_EQ(p->lockon, -1);

  // With nothing ahead and nothing near, V finds no target.
  m->x = 2000;
  Key(SDL_SCANCODE_V, false);
  p->update();
  Key(SDL_SCANCODE_V, true);
  p->update();
  EXPECT_EQ(p->lockon, -1);
}

TEST_F(PlayerTest, TheLeverIsPulledOnceHalfwayThroughTheAction) {
  auto p = makePlayer();
  auto lever = Sprite::New<Lever>();
  lever->x = 640;
  lever->y = 580;
  ASSERT_TRUE(p->canInteract());
  p->startSpecialAction(6, lever, 16);
  EXPECT_FALSE(p->canInteract());
  EXPECT_EQ(p->specialAction, Player::SPECIAL_LEVER);
  // The player stands 16 pixels from the lever, facing it.
  EXPECT_EQ(p->facing, 1);
  EXPECT_FLOAT_EQ(p->x, 640 - 16);
  EXPECT_FLOAT_EQ(p->y, 580);
  int frames = 0, calledAt = -1;
  while (p->specialAction != Player::SPECIAL_NONE && frames < 200) {
    p->update();
    ++frames;
    if (calledAt < 0 && lever->callbacks > 0) calledAt = frames;
  }
  EXPECT_EQ(lever->callbacks, 1);
  EXPECT_NEAR(calledAt, 50, 1);
  EXPECT_NEAR(frames, 100, 1);
  EXPECT_FALSE(p->interactWith.lock());
  EXPECT_TRUE(p->canInteract());
}

TEST_F(PlayerTest, AHarvestHealsNoFurtherThanTheMaximum) {
  auto p = makePlayer();
  auto patch = Sprite::New<Sprite>();
  p->hp = p->mhp - 5;
  p->specialAction = Player::SPECIAL_HARVEST;
  p->actionTimer = 1;
  p->interactWith = patch;
  Frames(*p, 120);
  EXPECT_FLOAT_EQ(p->hp, p->mhp);
  EXPECT_EQ(patch->f, 3);
  EXPECT_EQ(p->specialAction, Player::SPECIAL_NONE);
}

TEST_F(PlayerTest, HoldingBWithDThrowsTheRightHandItemAfterEighteenFrames) {
  Loot::registerKind();
  auto p = makePlayer(World::WARRIOR_KNIGHT);
  ASSERT_TRUE(p->rEquip);
  p->update();  // the release latches see B and D released once
  Key(SDL_SCANCODE_C, true);
  Key(SDL_SCANCODE_SPACE, true);
  Frames(*p, 17);
  EXPECT_EQ(p->dropRight, 17);
  EXPECT_TRUE(p->rEquip);
  // Held together, B and D never start an attack.
  EXPECT_LE(p->attack, 0);
  p->update();
  EXPECT_FALSE(p->rEquip);
  EXPECT_EQ(p->dropRight, 0);
  int loot = 0;
  for (const auto& s : Sprite::sprites.items())
    if (auto l = std::dynamic_pointer_cast<Loot>(s)) {
      ++loot;
      EXPECT_EQ(l->item(), "longsword");
    }
  EXPECT_EQ(loot, 1);
  // The shield stays in the left hand; with the right hand empty the count runs on to 22 and
  // starts again without effect.
  EXPECT_TRUE(p->lEquip);
  Frames(*p, 22);
  EXPECT_EQ(p->dropRight, 22);
  p->update();
  EXPECT_EQ(p->dropRight, 0);
  EXPECT_TRUE(p->lEquip);
}

TEST_F(PlayerTest, APlayerOutOfTheMatchIsSkippedAndDrawnFarAway) {
  auto p = makePlayer();
  p->index = -1;
  Key(SDL_SCANCODE_UP, true);
  const float y = p->y;
  p->update();
  EXPECT_FLOAT_EQ(p->y, y);
  p->draw(0);
  EXPECT_FLOAT_EQ(p->x, -10000000);
  EXPECT_FLOAT_EQ(p->y, -10000000);
  // Taking part again, a reset brings it back to its start.
  p->index = 0;
  p->reset();
  EXPECT_FLOAT_EQ(p->x, 600);
  EXPECT_FLOAT_EQ(p->y, 600);
  EXPECT_EQ(p->lockon, -1);
}

TEST_F(PlayerTest, AnUnpluggedPadStandsStillAndWalksAgainWhenBack) {
  auto pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->ok()) << SDL_GetError();
  pad->Rest();
  platform::PollEvents();
  auto p = makePlayer();
  p->controlSet = Player::CONTROL_XBOX360;
  p->joyPad = 0;
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  platform::PollEvents();
  float x = p->x;
  p->update();
  EXPECT_GT(p->x, x);

  pad.reset();
  platform::PollEvents();
  ASSERT_EQ(platform::JoyCount(), 0);
  x = p->x;
  Frames(*p, 3);
  EXPECT_FLOAT_EQ(p->x, x);
  EXPECT_EQ(p->walking, 0);

  VirtualPad again;
  ASSERT_TRUE(again.ok()) << SDL_GetError();
  again.Rest();
  again.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  platform::PollEvents();
  p->update();
  EXPECT_LT(p->x, x);
  EXPECT_EQ(p->facing, 3);
}

}  // namespace
