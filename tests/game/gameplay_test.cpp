// The whole game on the starter world, on a real display (under a virtual X server), driven by
// real key events through the platform layer and the frame loop: the lever switches between
// contest and cooperation with its music, loot is taken up and thrown, portals take the party to
// the world below and back above, spells fly, and pots break and drop their loot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "creatures/equipment/equipment.h"
#include "creatures/loot/loot.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/player.h"
#include "creatures/portals/portal.h"
#include "creatures/scenery/lever.h"
#include "creatures/spells/spell_effect.h"
#include "world/objects/spark.h"
#include "world/scenery/small_destructible_scenery.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "tests/game/game_session.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

constexpr int KEEP = 51, CELLAR_Y = 81;  // the keep (51, 51) and its cellar (51, 81) below it

// The game started in a temporary data folder holding a copy of the starter world, with the
// build's pictures and sounds, at 640 x 480.
class Gameplay : public gametest::GameSession {
 protected:
  void SetUp() override {
    GameSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream("setup.ini") << "width=640\nheight=480\n";
    const std::filesystem::path data = GF_DATA_DIR;
    std::filesystem::copy(data / "map", "map", std::filesystem::copy_options::recursive);
    // Pictures and sounds are only read.
    std::filesystem::create_directory_symlink(data / "gfx", "gfx");
    std::filesystem::create_directory_symlink(data / "sfx", "sfx");
  }

  // In place of the boot menu, with the audio and the title tune the start-up has before it:
  // `warriors` warriors, the first of build `first` (a barbarian unless told) and the others
  // knights, in a contest (mode 0) or cooperation (1); then the world starts in play mode.
  void start(int warriors, int mode, int first = World::WARRIOR_BARBARIAN) {
    std::vector<int> builds(size_t(warriors), World::WARRIOR_KNIGHT);
    builds[0] = first;
    startGame(builds, mode, [] {
      World::initAudio();
      World::PlayMusic("sfx/themetune.ogg", 1.0f);
    });
    EditState::mode = EditState::MODE_PLAY;
    frames(10);
    ASSERT_EQ(World::players.size(), size_t(warriors));
  }

  // Holds a direction key until the world's current room is no longer (roomX, roomY), for at most
  // a few frames: a portal earlier in the object list than player 1 reads the answer its last
  // update left, a frame after the press.
  void pressIntoPortal(SDL_Scancode sc) {
    const int roomX = World::wX, roomY = World::wY;
    key(sc, true);
    framesUntil([&] { return World::wX != roomX || World::wY != roomY; }, 3);
    key(sc, false);
  }
  // Frames until `done` holds, at most `limit`; answers the frames run.
  template <class Done>
  static int framesUntil(Done done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      frame();
      ++n;
    }
    return n;
  }

  template <class T>
  static std::vector<std::shared_ptr<T>> objects() {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& s : Sprite::sprites.items())
      if (auto t = std::dynamic_pointer_cast<T>(s); t && t->dead == 0) found.push_back(t);
    return found;
  }
  static std::shared_ptr<Portal> portalInRoom(int roomX, int roomY, int facing) {
    for (const auto& p : objects<Portal>())
      if (int(p->x) / 512 == roomX && int(p->y) / 512 == roomY && p->facing == facing) return p;
    return nullptr;
  }
  static Player& player(int i) { return *World::players.at(size_t(i)); }
  // Player 1 stood on the portal of room (roomX, roomY) that faces `facing`, then pressed into it
  // with `sc`. Answers the portal (nullptr when the room has none).
  std::shared_ptr<Portal> throughPortal(int roomX, int roomY, int facing, SDL_Scancode sc) {
    const auto portal = portalInRoom(roomX, roomY, facing);
    if (!portal) return nullptr;
    player(0).teleport(portal->x, portal->y);
    frame();
    pressIntoPortal(sc);
    return portal;
  }

  // Takes the party into the keep by a trapdoor of our own: a portal placed under player 1 at cell
  // (25, 23) of the room it stands in, whose world below is made the keep, so that player 1 comes
  // out two cells above the keep's own trapdoor. Player 2, placed beside player 1, follows.
  void enterTheKeep() {
    const int roomX = int(player(0).x) / 512, roomY = int(player(0).y) / 512;
    const auto room = world->mapAt(roomX, roomY);
    ASSERT_TRUE(room);
    room->worldBelowX = KEEP;
    room->worldBelowY = KEEP;
    const float x = float(roomX * 512 + 25 * 16 + 8), y = float(roomY * 512 + 23 * 16 + 8);
    player(0).teleport(x, y);
    if (World::players.size() > 1) player(1).teleport(x + 16, y);
    auto trapdoor = Sprite::New<Portal>();
    trapdoor->x = x;
    trapdoor->y = y;
    trapdoor->facing = 0;
    trapdoor->width = 16;
    frame();
    pressIntoPortal(SDL_SCANCODE_UP);
    trapdoor->dead = 1;
    ASSERT_EQ(World::wX, KEEP);
    ASSERT_EQ(World::wY, KEEP);
    frames(5);
  }
};

TEST_F(Gameplay, EveryObjectOfTheStarterWorldIsItsRealType) {
  start(1, 1);
  int objectsRead = 0;
  for (const auto& s : Sprite::sprites.items()) {
    if (s->kind.empty()) continue;  // players, sparks, particles
    ++objectsRead;
    const Sprite& object = *s;
    EXPECT_NE(typeid(object), typeid(Sprite)) << s->kind << " is made as a plain Sprite";
  }
  EXPECT_GT(objectsRead, 100);
}

TEST_F(Gameplay, TheLeverSwitchesContestAndCooperationWithItsMusic) {
  start(2, 0);
  const auto levers = objects<SmallInteractiveScenery>();
  ASSERT_EQ(levers.size(), 1u);
  const auto& lever = *levers[0];
  Player& p1 = player(0);
  // Player 1 close below the lever, facing up to it; player 2 stays where it started.
  p1.teleport(lever.x, lever.y + 16);
  p1.facing = 0;
  frames(2);
  EXPECT_EQ(lever.promptFor(p1), "COOPERATE");
  const int contestFrame = lever.f;
  EXPECT_GE(contestFrame, 1) << "the lever flickers in a contest";

  tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(p1.specialAction, Player::SPECIAL_LEVER);
  const int pulled = framesUntil([] { return gameMode == 1; }, 120);
  EXPECT_EQ(gameMode, 1) << "after " << pulled << " frames";
  EXPECT_FALSE(platform::ChannelPlaying(World::musicChannel)) << "cooperation is quiet";
  framesUntil([&] { return p1.specialAction == Player::SPECIAL_NONE; }, 120);
  frame();
  EXPECT_EQ(lever.f, 0);
  EXPECT_EQ(lever.promptFor(p1), "CONTEND");

  tap(SDL_SCANCODE_SPACE);
  framesUntil([] { return gameMode == 0; }, 120);
  EXPECT_EQ(gameMode, 0);
  EXPECT_TRUE(platform::ChannelPlaying(World::musicChannel)) << "the battle theme plays";
  ASSERT_TRUE(World::music);
  bool battleTheme = false;
  for (int i = 0; i < World::songCount; ++i)
    if (World::songs[size_t(i)] == "sfx/battletheme.ogg")
      battleTheme = World::tSounds[size_t(i)] == World::music;
  EXPECT_TRUE(battleTheme);
}

TEST_F(Gameplay, LootIsTakenUpAndThrown) {
  start(1, 1);
  // The short sword lying in the starting room.
  std::shared_ptr<Loot> sword;
  for (const auto& loot : objects<Loot>())
    if (loot->item() == "shortsword") sword = loot;
  ASSERT_TRUE(sword);
  Player& p1 = player(0);
  ASSERT_EQ(p1.rEquip->name, "greatclub");
  p1.teleport(sword->x, sword->y);
  p1.facing = 2;
  frame();
  tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(p1.specialAction, Player::SPECIAL_LOOT);
  framesUntil([&] { return p1.rEquip && p1.rEquip->name == "shortsword"; }, 60);
  ASSERT_TRUE(p1.rEquip);
  EXPECT_EQ(p1.rEquip->name, "shortsword");
  EXPECT_EQ(sword->item(), "greatclub") << "the club lies where the sword lay";
  framesUntil([&] { return p1.specialAction == Player::SPECIAL_NONE; }, 60);

  // Held with the right-hand key, the interaction key throws the sword the way the player faces.
  p1.facing = 1;
  key(SDL_SCANCODE_SPACE, true);
  key(SDL_SCANCODE_C, true);
  std::shared_ptr<Loot> thrown;
  framesUntil(
      [&] {
        for (const auto& loot : objects<Loot>())
          if (loot != sword && loot->item() == "shortsword") thrown = loot;
        return thrown != nullptr;
      },
      60);
  key(SDL_SCANCODE_SPACE, false);
  key(SDL_SCANCODE_C, false);
  ASSERT_TRUE(thrown);
  EXPECT_EQ(p1.rEquip, nullptr);
  EXPECT_GT(thrown->physics->xv, 0) << "flying right";
  const float from = thrown->x;
  frames(5);
  EXPECT_GT(thrown->x, from + 5);
}

TEST_F(Gameplay, PortalsTakeThePartyToTheWorldBelowAndBackAbove) {
  start(2, 1);
  enterTheKeep();
  Player& p1 = player(0);
  Player& p2 = player(1);
  // Player 2 followed into the keep once player 1 stepped off the arrival point.
  key(SDL_SCANCODE_LEFT, true);
  frames(20);
  key(SDL_SCANCODE_LEFT, false);
  framesUntil([&] { return int(p2.y) / 512 == KEEP && p2.teleportPause <= 0; }, 200);
  EXPECT_EQ(int(p2.x) / 512, KEEP);
  EXPECT_EQ(int(p2.y) / 512, KEEP);

  // The keep's own trapdoor, pressed up into, leads to the cellar.
  const auto down = throughPortal(KEEP, KEEP, 0, SDL_SCANCODE_UP);
  ASSERT_TRUE(down);
  EXPECT_EQ(World::wX, KEEP);
  EXPECT_EQ(World::wY, CELLAR_Y);
  EXPECT_NEAR(p1.x, down->x, 8);
  EXPECT_NEAR(p1.y, down->y + float((CELLAR_Y - KEEP) * 512), 8);
  key(SDL_SCANCODE_LEFT, true);
  frames(20);
  key(SDL_SCANCODE_LEFT, false);
  framesUntil([&] { return int(p2.y) / 512 == CELLAR_Y && p2.teleportPause <= 0; }, 300);
  EXPECT_EQ(int(p2.y) / 512, CELLAR_Y) << "player 2 followed into the cellar";

  // The cellar's stair, pressed down into, leads back up to the keep.
  const auto up = throughPortal(KEEP, CELLAR_Y, 2, SDL_SCANCODE_DOWN);
  ASSERT_TRUE(up);
  EXPECT_EQ(World::wX, KEEP);
  EXPECT_EQ(World::wY, KEEP);
  EXPECT_NEAR(p1.y, up->y - float((CELLAR_Y - KEEP) * 512), 8);
}

TEST_F(Gameplay, AMonsterCastsASpellThatFliesAtThePlayers) {
  start(1, 1);
  enterTheKeep();
  // The keep's mage holds the staff; it sees player 1 and casts.
  std::shared_ptr<Monster> mage;
  for (const auto& m : objects<Monster>())
    if (m->rEquip && m->rEquip->name == "StaffOfRa" && int(m->x) / 512 == KEEP &&
        int(m->y) / 512 == KEEP)
      mage = m;
  ASSERT_TRUE(mage);
  std::shared_ptr<SpellEffect> spell;
  framesUntil(
      [&] {
        for (const auto& e : objects<SpellEffect>())
          if (e->owner() == mage.get()) spell = e;
        return spell != nullptr;
      },
      900);
  ASSERT_TRUE(spell) << "the mage cast nothing";
  const float x = spell->x, y = spell->y;
  frame();
  EXPECT_GT(std::fabs(spell->x - x) + std::fabs(spell->y - y), 0.5f) << "it flies";
}

TEST_F(Gameplay, PotsBreakUnderASwingOrARollAndDropTheirLoot) {
  start(1, 1);
  // The two pots side by side in room (50, 49): the first holds a dagger, the second nothing.
  std::shared_ptr<SmallDestructibleScenery> withDagger, empty;
  for (const auto& pot : objects<SmallDestructibleScenery>()) {
    if (int(pot->x) / 512 != 50 || int(pot->y) / 512 != 49) continue;
    if (pot->getValue("LOOT") == "dagger") withDagger = pot;
  }
  ASSERT_TRUE(withDagger);
  for (const auto& pot : objects<SmallDestructibleScenery>())
    if (pot->y == withDagger->y && pot->x == withDagger->x + 16) empty = pot;
  ASSERT_TRUE(empty);
  Player& p1 = player(0);

  // A swing of the club from just above the first pot.
  const int whole = withDagger->f;
  p1.teleport(withDagger->x, withDagger->y - 16);
  p1.facing = 2;
  frame();
  tap(SDL_SCANCODE_C);
  framesUntil([&] { return withDagger->destructible == 0; }, 60);
  EXPECT_EQ(withDagger->destructible, 0) << "the swing broke it";
  EXPECT_EQ(withDagger->f, whole + 1);
  std::shared_ptr<Loot> dropped;
  for (const auto& loot : objects<Loot>())
    if (loot->item() == "dagger") dropped = loot;
  ASSERT_TRUE(dropped) << "the pot dropped its dagger";
  EXPECT_FLOAT_EQ(dropped->x, withDagger->x);
  EXPECT_FLOAT_EQ(dropped->y, withDagger->y);
  EXPECT_EQ(dropped->store, 0);
  EXPECT_FALSE(objects<Spark>().empty()) << "the blow shows its spark";
  framesUntil([&] { return p1.attack <= 0; }, 120);

  // A roll down into the second pot breaks it as well, and it drops nothing.
  const size_t lootBefore = objects<Loot>().size();
  p1.teleport(empty->x, empty->y - 16);
  p1.facing = 2;
  frames(30);
  // A tap of the roll key: held for two frames, not long enough to run.
  key(SDL_SCANCODE_DOWN, true);
  key(SDL_SCANCODE_Z, true);
  frames(2);
  key(SDL_SCANCODE_Z, false);
  framesUntil([&] { return empty->destructible == 0; }, 60);
  key(SDL_SCANCODE_DOWN, false);
  EXPECT_EQ(empty->destructible, 0) << "the roll broke it";
  EXPECT_EQ(objects<Loot>().size(), lootBefore);
}

TEST_F(Gameplay, AMagesStaffCastsASpellThatFlies) {
  start(1, 1, World::WARRIOR_MAGE);
  Player& p1 = player(0);
  ASSERT_TRUE(p1.rEquip);
  ASSERT_EQ(p1.rEquip->name, "StaffOfRa");
  const float mp = p1.mp;
  tap(SDL_SCANCODE_C);
  std::shared_ptr<SpellEffect> spell;
  framesUntil(
      [&] {
        for (const auto& e : objects<SpellEffect>())
          if (e->owner() == &p1) spell = e;
        return spell != nullptr;
      },
      120);
  ASSERT_TRUE(spell) << "the staff cast nothing";
  EXPECT_LT(p1.mp, mp) << "the cast took its magic";
  const float x = spell->x, y = spell->y;
  frame();
  EXPECT_GT(std::fabs(spell->x - x) + std::fabs(spell->y - y), 0.5f) << "it flies";
}

}  // namespace
