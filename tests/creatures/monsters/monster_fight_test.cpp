// A scripted fight in the starter world: a knight steered by real key events (it walks up to the
// monster, turns to it and swings whenever it can) against a monster with sword and shield that
// runs its whole decision cascade. The random generator starts from its launch state, so every run
// of the fight ends with the same hit points and positions. And a crowded fight, four players
// against eighteen monsters of every kit, whose every frame comes out the same through the
// neighbour grid as through walks over the whole object list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "creatures/monsters/monster.h"
#include "creatures/spells/spell_effect.h"
#include "platform/bank.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/creatures/players/player_test_support.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/rooms/map.h"

namespace {

constexpr int ROOM = 50;

class MonsterFightTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The starter world's rooms around (50, 50), decoded from copies of their files (the template
    // room where a room has none).
    const std::filesystem::path data = GF_DATA_DIR;
    auto w = worldtest::bareWorld(ROOM, ROOM);
    std::filesystem::create_directories("map");
    for (int x = ROOM - 1; x <= ROOM + 1; ++x)
      for (int y = ROOM - 1; y <= ROOM + 1; ++y) {
        std::filesystem::path source = data / Map::fileName(x, y);
        if (!std::filesystem::exists(source)) source = data / "map" / "template.map";
        ASSERT_TRUE(std::filesystem::exists(source)) << source;
        const std::filesystem::path copy = Map::fileName(x, y);
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        const auto bank = platform::LoadBank(copy.string());
        ASSERT_TRUE(bank);
        auto room = std::make_shared<Map>();
        room->decode(*bank, false);
        w->mapAt(x, y) = room;
      }
    setCurrentRoom(w->mapAt(ROOM, ROOM));
    world = w;
  }

  // An open cell of the current room with four open cells below it, where the two start.
  static std::pair<int, int> openColumn() {
    for (int cy = 36; cy < 58; ++cy)
      for (int cx = 36; cx < 60; ++cx) {
        bool open = true;
        for (int k = 0; k <= 4 && open; ++k)
          open = World::astarmap[size_t(cx)][size_t(cy + k)] == 0;
        if (open) return {cx, cy};
      }
    return {-1, -1};
  }

  // Holds exactly the keys in `want`, pressing and releasing through events.
  void hold(const std::vector<SDL_Scancode>& want) {
    for (SDL_Scancode sc : held_)
      if (std::find(want.begin(), want.end(), sc) == want.end()) testinput::PushKey(sc, false);
    for (SDL_Scancode sc : want)
      if (std::find(held_.begin(), held_.end(), sc) == held_.end()) testinput::PushKey(sc, true);
    held_ = want;
    platform::PollEvents();
  }

  // The fight from the launch state of the random generator: the hit points of both, the
  // monster's position after at most `frames` frames, and the frames the fight lasted.
  std::tuple<float, float, float, float, int> fight(int frames) {
    // A fresh grid: creatures leave holes in the path grid where they stood.
    world->generate3x3Map();
    platform::ResetRandom();
    const auto [cx, cy] = openColumn();
    EXPECT_GE(cx, 0);
    auto p = makePlayer(World::WARRIOR_KNIGHT);
    p->x = p->startX = Sprite::xMapTo2D(cx) + 8;
    p->y = p->startY = Sprite::yMapTo2D(cy) + 8;
    p->reset();
    auto m = Sprite::New<Monster>();
    m->frames = 256;
    m->startX = p->x;
    m->startY = p->y + 48;
    m->readParameterString("RIGHT EQUIP=longsword,LEFT EQUIP=standardshield");
    m->reset();

    static constexpr SDL_Scancode ARROW[4] = {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT,
                                              SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT};
    int k = 0;
    for (; k < frames && p->hp > 0 && m->hp > 0; ++k) {
      // The script: toward the monster along the larger distance; close by, the attack key,
      // pressed afresh every other frame, with the arrow only while the player faces elsewhere.
      const float dx = m->x - p->x, dy = m->y - p->y;
      const int toward = std::fabs(dx) >= std::fabs(dy) ? (dx >= 0 ? 1 : 3) : (dy >= 0 ? 2 : 0);
      std::vector<SDL_Scancode> keys;
      if (std::hypot(dx, dy) > 18 || p->facing != toward) keys.push_back(ARROW[toward]);
      if (std::hypot(dx, dy) <= 24 && k % 2 == 0) keys.push_back(SDL_SCANCODE_C);
      hold(keys);
      ++p->ticks;  // the draw walk counts frames
      ++m->ticks;
      Sprite::updateAll();
    }
    hold({});
    const auto result = std::make_tuple(p->hp, m->hp, m->x, m->y, k);
    clearTheFight();
    return result;
  }

  static void clearTheFight() {
    for (const auto& s : Sprite::sprites.items()) s->destroy();
    Sprite::sprites.clear();
    World::players.clear();
  }

  // Four players, one of each build, all on the keyboard (walking a square, swinging, blocking,
  // shooting and casting), against eighteen monsters with swords, daggers, clubs, axes, shields,
  // staffs and bows, for `frames` frames from the launch state of the random generator, updated
  // through Sprite::updateAll or through the walk it had before the neighbour grid (every search
  // then walks the whole list). One line a frame for each creature and spell effect.
  std::vector<std::string> crowd(int frames, bool throughTheGrid) {
    world->generate3x3Map();
    platform::ResetRandom();
    std::vector<std::pair<int, int>> open;
    for (int cx = 36; cx < 60; ++cx)
      for (int cy = 36; cy < 60; ++cy)
        if (World::astarmap[size_t(cx)][size_t(cy)] == 0) open.emplace_back(cx, cy);
    EXPECT_GE(open.size(), 40u);
    int next = 0;
    const auto place = [&](Creature& c) {
      const auto [cx, cy] = open[size_t(next++ * 37) % open.size()];
      c.startX = Sprite::xMapTo2D(cx) + 8;
      c.startY = Sprite::yMapTo2D(cy) + 8;
      c.reset();
    };
    std::vector<std::shared_ptr<Creature>> fighters;
    for (int k = 0; k < 4; ++k) {
      auto p = makePlayer(k, k);
      place(*p);
      fighters.push_back(p);
    }
    static const char* const kits[] = {"RIGHT EQUIP=longsword,LEFT EQUIP=standardshield",
                                       "RIGHT EQUIP=dagger",
                                       "RIGHT EQUIP=greatclub",
                                       "RIGHT EQUIP=StaffOfRa,ARMOUR=BlueMageRobe",
                                       "RIGHT EQUIP=shortsword,LEFT EQUIP=longbow",
                                       "RIGHT EQUIP=battleaxe,LEFT EQUIP=WoodenShield"};
    for (int k = 0; k < 18; ++k) {
      auto m = Sprite::New<Monster>();
      m->frames = 256;
      m->readParameterString(kits[k % 6]);
      place(*m);
      m->aggro = 1;
      m->ticks = k;
      fighters.push_back(m);
    }

    static constexpr SDL_Scancode ARROW[4] = {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT,
                                              SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT};
    std::vector<std::string> lines;
    for (int frame = 0; frame < frames; ++frame) {
      std::vector<SDL_Scancode> keys = {ARROW[frame / 25 % 4]};
      if (frame % 8 < 2) keys.push_back(SDL_SCANCODE_C);
      if (frame % 64 >= 32) keys.push_back(SDL_SCANCODE_X);
      if (frame % 40 == 20) keys.push_back(SDL_SCANCODE_V);  // lock on, or off
      if (frame % 50 == 10) keys.push_back(SDL_SCANCODE_Z);  // roll
      hold(keys);
      for (const auto& c : fighters) ++c->ticks;  // the draw walk counts frames
      worldtest::updateWalk(throughTheGrid);
      for (const auto& s : Sprite::sprites.items()) {
        if (!s->isCreature() && !s->isSpellEffect()) continue;
        lines.push_back(std::to_string(frame) + " " + (s->isSpellEffect() ? "effect" : s->kind) +
                        " " + platform::Str(double(s->x)) + "," + platform::Str(double(s->y)) +
                        " " + std::to_string(s->facing) + " " + std::to_string(s->dead) + " " +
                        platform::Str(double(s->hitPoints())) + " " +
                        platform::Str(double(s->moveTimer())) + " " +
                        platform::Str(double(s->rollTimer())));
      }
    }
    hold({});
    clearTheFight();
    return lines;
  }
};

TEST_F(MonsterFightTest, TheSameFightEndsTheSameWay) {
  platform::ConsoleCapture console;
  const auto first = fight(3000);
  const auto second = fight(3000);
  EXPECT_EQ(first, second);
  // It was a fight: both took blows.
  EXPECT_LT(std::get<0>(first), 179);
  EXPECT_LT(std::get<1>(first), 280);
  EXPECT_TRUE(console.contains("HIT FOR: "));
}

TEST_F(MonsterFightTest, ACrowdedFightGoesTheSameThroughTheNeighbourGrid) {
  platform::ConsoleCapture console;
  const std::vector<std::string> whole = crowd(240, false);
  const std::vector<std::string> grid = crowd(240, true);
  // It was a fight: blows landed, spells and arrows flew.
  EXPECT_TRUE(console.contains("HIT FOR: "));
  int effects = 0;
  for (const auto& line : whole) effects += line.find(" effect ") != std::string::npos;
  EXPECT_GT(effects, 0);
  const std::size_t n = std::min(whole.size(), grid.size());
  for (std::size_t k = 0; k < n; ++k)
    ASSERT_EQ(grid[k], whole[k]) << "line " << k << " of " << whole.size();
  EXPECT_EQ(grid.size(), whole.size());
}

}  // namespace
