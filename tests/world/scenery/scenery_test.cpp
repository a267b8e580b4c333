// Scenery without a display: what each kind is made with, the path-grid cells it blocks and frees,
// blows and breaks (sparks, loot, one break however many creatures roll into a pot), foliage that
// never blocks, and the glows of flames and torches kept within 0 to 1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/objects/particle.h"
#include "world/objects/spark.h"
#include "world/scenery/large_scenery.h"
#include "world/scenery/medium_scenery.h"
#include "world/scenery/small_destructible_foliage.h"
#include "world/scenery/small_destructible_scenery.h"
#include "world/scenery/small_tall_destructible_scenery.h"
#include "world/scenery/small_wide_destructible_scenery.h"
#include "world/scenery/wall_torch.h"
#include "world/world.h"
#include "world/world_hooks.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

using worldtest::FakeCreature;

constexpr int ROOM = 50;
// World pixel of the centre of local cell (cx, cy) with the current room (50, 50).
float cellX(int cx) { return float(((ROOM - 1) * 32 + cx) * 16 + 8); }
float cellY(int cy) { return float(((ROOM - 1) * 32 + cy) * 16 + 8); }

struct Box {
  Sprite* loot;
  Sprite* box;
};

struct DroppedLoot : Sprite {
  std::vector<Box>* boxes = nullptr;
  void setBox(const std::shared_ptr<Sprite>& box) override { boxes->push_back({this, box.get()}); }
};

class SceneryTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    worldHooks().reset();
    platform::ResetRandom();
    World::wX = World::wY = ROOM;
    World::playHeight = 4;
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
    // Sparks as the creatures make them: one new spark at the creature for every call.
    worldHooks().makeSpark = [this](Sprite& creature) {
      auto spark = Sprite::New<Spark>();
      spark->x = creature.x;
      spark->y = creature.y;
      sparks.push_back(spark);
      return spark;
    };
    // Loot as the world sees it: a plain object that records the box it was dropped by.
    Sprite::registerKind("Loot", [this] {
      auto loot = Sprite::New<DroppedLoot>();
      loot->boxes = &boxes;
      return loot;
    });
  }
  void TearDown() override {
    Sprite::registerKind("Loot", nullptr);
    worldHooks().reset();
    FreshState::TearDown();
  }

  template <class T>
  std::shared_ptr<T> make(const char* kind) {
    auto s = std::dynamic_pointer_cast<T>(Sprite::Create(kind));
    EXPECT_NE(s, nullptr) << kind;
    return s;
  }

  // A creature at (x, y) rolling (roll 0.8) and facing the pot, or not.
  std::shared_ptr<FakeCreature> roller(float x, float y, bool faces = true) {
    auto c = Sprite::New<FakeCreature>();
    c->x = x;
    c->y = y;
    c->roll = 0.8f;
    c->facing = faces;
    c->solid = 0;  // out of the way of the pot's own cell
    return c;
  }

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& s : Sprite::sprites.items())
      if (s->kind == kind && s->dead != 1) ++n;
    return n;
  }

  std::vector<std::shared_ptr<Spark>> sparks;
  std::vector<Box> boxes;
};

}  // namespace

TEST_F(SceneryTest, EachKindIsMadeWithItsSizesAndFlags) {
  struct Case {
    const char* kind;
    int texWidth, width, height, navW, navExtra;
    float navShiftX, zshift, yshift;
    int solid, destructibleType;
  };
  const std::vector<Case> cases = {
      {"Large Scenery", 128, 18, 4, 1, 0, 0, 0.8f, -0.1f, 1, 0},
      {"Medium Scenery", 64, 6, 2, 0, 0, 0, 0.4f, -0.05f, 1, 0},
      {"Small Dest. Scenery", 16, 3, 2, 0, 0, 0, -0.4f, -0.025f, 1, 1},
      {"Tall Dest. Scenery", 32, 3, 2, 0, 0, 0, 0, 0, 1, 1},
      {"Wide Dest. Scenery", 32, 11, 2, 0, 1, -8, 0, 0, 1, 1},
      // Foliage is passable from the moment it is made, not only after the first reset.
      {"Small Dest. Foliage", 16, 3, 2, 0, 0, 0, -0.4f, -0.025f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto s = make<Scenery>(c.kind);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, c.kind);
    EXPECT_EQ(s->texWidth, c.texWidth);
    EXPECT_EQ(s->texHeight, c.texWidth);
    EXPECT_EQ(s->width, c.width);
    EXPECT_EQ(s->height, c.height);
    EXPECT_EQ(s->navHoleWidth, c.navW);
    EXPECT_EQ(s->navHoleHeight, 0);
    EXPECT_EQ(s->navHoleExtraTile, c.navExtra);
    EXPECT_FLOAT_EQ(s->navHoleShiftX, c.navShiftX);
    EXPECT_FLOAT_EQ(s->zshift, c.zshift);
    EXPECT_FLOAT_EQ(s->yshift, c.yshift);
    EXPECT_EQ(s->solid, c.solid);
    EXPECT_EQ(s->store, 1);
    EXPECT_EQ(s->fixed, 1);
    EXPECT_EQ(s->collidable, 0);
    EXPECT_EQ(dynamic_cast<SmallDestructibleScenery*>(s.get()) != nullptr, c.destructibleType != 0);
  }

  auto torch = make<WallTorch>("Wall Torch");
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->frameOffset, 5);
  EXPECT_EQ(torch->viewMode, 2);
  EXPECT_FLOAT_EQ(torch->vertical, 2.4f);
  EXPECT_EQ(torch->store, 1);
  EXPECT_EQ(torch->lit, 1);
  torch->update();
  EXPECT_GE(torch->f, 0);
  EXPECT_LE(torch->f, 3);

  // A foliage reset keeps it passable; a pot's reset makes it solid.
  auto bush = make<Scenery>("Small Dest. Foliage");
  bush->reset();
  EXPECT_EQ(bush->solid, 0);
  EXPECT_EQ(bush->destructible, 1);
}

TEST_F(SceneryTest, FrameRoundTripsThroughTheParameters) {
  auto pot = make<Scenery>("Small Dest. Scenery");
  pot->readParameterString("TEXTURE=SmallDestructibleScenery,NAME=,FRAME=4,LOOT=dagger");
  EXPECT_EQ(pot->f, 4);
  pot->f = 5;
  pot->writeParams();
  EXPECT_EQ(pot->writeParameterString(),
            "TEXTURE=SmallDestructibleScenery,NAME=,FRAME=5,LOOT=dagger");
  auto tree = make<Scenery>("Large Scenery");
  tree->readParameterString("TEXTURE=Trees");
  EXPECT_EQ(tree->f, 0);  // no FRAME
}

TEST_F(SceneryTest, LargeSceneryBlocksARectangleClippedAtTheGridEdges) {
  struct Case {
    int cx, cy;
    std::vector<std::pair<int, int>> blocked;
  };
  const std::vector<Case> cases = {
      {40, 40, {{39, 40}, {40, 40}, {41, 40}}},
      // Past the low edge the missing cells fall on cell 0; past the high edge nothing is blocked.
      {0, 10, {{0, 10}, {1, 10}}},
      {95, 10, {{94, 10}, {95, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy);
    World::astarmap.assign(97, std::vector<int>(97, 0));
    forgetWorldObjects();
    auto tree = make<LargeScenery>("Large Scenery");
    tree->x = cellX(c.cx);
    tree->y = cellY(c.cy);
    tree->update();
    int blocked = 0;
    for (int x = 0; x < 97; ++x)
      for (int y = 0; y < 97; ++y) blocked += World::astarmap[size_t(x)][size_t(y)];
    EXPECT_EQ(blocked, int(c.blocked.size()));
    for (auto [x, y] : c.blocked)
      EXPECT_EQ(World::astarmap[size_t(x)][size_t(y)], 1) << x << "," << y;
    EXPECT_EQ(World::astarmap[96][size_t(c.cy)], 0);
  }
}

TEST_F(SceneryTest, WideSceneryBlocksTwoCellsWhileWholeAndFreesThemWhenBroken) {
  auto crate = make<SmallWideDestructibleScenery>("Wide Dest. Scenery");
  crate->x = crate->startX = cellX(40) + 4;  // 8 pixels left is still cell 40
  crate->y = crate->startY = cellY(40);
  crate->reset();
  crate->update();
  EXPECT_EQ(World::astarmap[40][40], 1);
  EXPECT_EQ(World::astarmap[41][40], 1);
  EXPECT_EQ(World::astarmap[39][40], 0);

  // A wall cell under the crate gets its wall back when the crate frees it.
  World::localmap[41][40] = 9;
  crate->hurt(nullptr, 1, 0, 0, 0, 0);
  EXPECT_EQ(World::astarmap[40][40], 0);
  EXPECT_EQ(World::astarmap[41][40], 1);
  World::localmap[41][40] = 4;
  crate->update();
  EXPECT_EQ(World::astarmap[41][40], 0);
  EXPECT_EQ(crate->solid, 0);
}

TEST_F(SceneryTest, MediumPropShakesOncePerShakeWithOneSpark) {
  auto prop = make<MediumScenery>("Medium Scenery");
  prop->x = cellX(40);
  prop->y = cellY(40);
  auto creature = Sprite::New<FakeCreature>();
  creature->x = prop->x;
  creature->y = prop->y + 20;
  EXPECT_EQ(prop->hurt(creature.get(), 10, 0, 0, 0, 0), 0);
  EXPECT_GE(prop->quake, 1);
  EXPECT_LE(prop->quake, 1.5f);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->emitted, 1);
  EXPECT_FLOAT_EQ(sparks[0]->y, prop->y + 8);
  EXPECT_LE(std::abs(sparks[0]->x - prop->x), 7);
  prop->hurt(creature.get(), 10, 0, 0, 0, 0);
  EXPECT_EQ(sparks.size(), 1u);

  // A tree takes every blow with a spark at the attacker, and without an attacker none.
  auto tree = make<LargeScenery>("Large Scenery");
  tree->hurt(creature.get(), 1, 0, 0, 0, 0);
  tree->hurt(creature.get(), 1, 0, 0, 0, 0);
  tree->hurt(nullptr, 1, 0, 0, 0, 0);
  ASSERT_EQ(sparks.size(), 3u);
  EXPECT_FLOAT_EQ(sparks[2]->y, creature->y);
  EXPECT_EQ(sparks[2]->emitted, 1);
}

TEST_F(SceneryTest, PotBreaksIntoItsLootOrNothing) {
  struct Case {
    const char* loot;
    int drops;
  };
  for (const Case& c : {Case{"NULL", 0}, Case{"longsword", 1}}) {
    SCOPED_TRACE(c.loot);
    forgetWorldObjects();
    boxes.clear();
    auto pot = make<SmallDestructibleScenery>("Small Dest. Scenery");
    pot->setValue("LOOT", c.loot);
    pot->x = pot->startX = cellX(40);
    pot->y = pot->startY = cellY(40);
    pot->reset();
    pot->update();
    EXPECT_EQ(World::astarmap[40][40], 1);

    pot->hurt(nullptr, 10, 0, 0, 0, 0);
    EXPECT_EQ(pot->f, 1);
    EXPECT_EQ(pot->solid, 0);
    EXPECT_EQ(pot->destructible, 0);
    EXPECT_EQ(World::astarmap[40][40], 0);
    int particles = 0;
    for (const auto& p : Particle::particles)
      if (p->dead != 1 && p->particleKind == "SmallFoliage") ++particles;
    EXPECT_EQ(particles, 8);
    ASSERT_EQ(count("Loot"), c.drops);
    ASSERT_EQ(boxes.size(), size_t(c.drops));
    if (c.drops) {
      EXPECT_EQ(boxes[0].box, pot.get());
      const Sprite* loot = boxes[0].loot;
      EXPECT_EQ(loot->getValue("LOOT"), c.loot);
      EXPECT_EQ(loot->store, 0);
      EXPECT_EQ(loot->x, pot->x);
      EXPECT_EQ(loot->y, pot->y);
    }

    // A broken pot takes no more blows; the reset makes it whole again in its broken frame.
    pot->hurt(nullptr, 10, 0, 0, 0, 0);
    EXPECT_EQ(pot->f, 1);
    EXPECT_EQ(count("Loot"), c.drops);
    pot->reset();
    EXPECT_EQ(pot->solid, 1);
    EXPECT_EQ(pot->destructible, 1);
    EXPECT_EQ(pot->f, 1);
  }
}

TEST_F(SceneryTest, RollingCreaturesBreakAPotOnceWhenTheyFaceIt) {
  auto pot = make<SmallDestructibleScenery>("Small Dest. Scenery");
  pot->setValue("LOOT", "dagger");
  pot->x = pot->startX = cellX(40);
  pot->y = pot->startY = cellY(40);
  pot->reset();

  // Facing away, walking, or too far: nothing breaks.
  auto away = roller(pot->x + 10, pot->y, false);
  auto walker = roller(pot->x - 10, pot->y);
  walker->roll = 0.5f;
  auto far = roller(pot->x + 15, pot->y);  // width 3 + 12 = 15: not within
  pot->update();
  EXPECT_EQ(pot->destructible, 1);

  // Two creatures rolling into it in the same update: one break, one item.
  auto first = roller(pot->x + 10, pot->y);
  auto second = roller(pot->x, pot->y + 13);
  pot->update();
  EXPECT_EQ(pot->destructible, 0);
  EXPECT_EQ(pot->f, 1);
  EXPECT_EQ(count("Loot"), 1);
  EXPECT_EQ(boxes.size(), 1u);
  // The blow came from the first of them in the list.
  ASSERT_EQ(sparks.size(), 1u);
}

TEST_F(SceneryTest, FoliageNeverBlocksAndDropsNothing) {
  auto bush = make<SmallDestructibleFoliage>("Small Dest. Foliage");
  bush->setValue("LOOT", "dagger");  // ignored: foliage drops nothing
  bush->x = bush->startX = cellX(40);
  bush->y = bush->startY = cellY(40);
  bush->update();  // as made, before any reset
  EXPECT_EQ(World::astarmap[40][40], 0);
  bush->reset();
  bush->update();
  EXPECT_EQ(World::astarmap[40][40], 0);

  // A creature walking into it is not stopped.
  auto walker = Sprite::New<FakeCreature>();
  walker->width = walker->height = 4;
  walker->x = bush->x + 8;
  walker->y = bush->y;
  walker->collide();
  EXPECT_EQ(walker->collideL, 0);

  auto creature = Sprite::New<FakeCreature>();
  bush->hurt(creature.get(), 1, 0, 0, 0, 0);
  EXPECT_EQ(bush->f, 1);
  EXPECT_EQ(bush->destructible, 0);
  EXPECT_EQ(count("Loot"), 0);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->emitted, 0);  // placed, not emitted
  int particles = 0;
  for (const auto& p : Particle::particles)
    if (p->dead != 1 && p->particleKind == "SmallFoliage") ++particles;
  EXPECT_EQ(particles, 5);
}

TEST_F(SceneryTest, TallAndWideBreakIntoChipsOfTheirOwnGraphic) {
  for (const char* kind : {"Tall Dest. Scenery", "Wide Dest. Scenery"}) {
    SCOPED_TRACE(kind);
    forgetWorldObjects();
    auto s = make<SmallDestructibleScenery>(kind);
    s->x = cellX(30);
    s->y = cellY(30);
    s->hurt(nullptr, 1, 0, 0, 0, 0);
    int chips = 0;
    for (const auto& p : Particle::particles)
      if (p->dead != 1 && p->particleKind == s->graphic) ++chips;
    EXPECT_EQ(chips, 20);
  }
}

TEST_F(SceneryTest, GlowsStayWithinZeroToOne) {
  // Torches: near the camera the bright core's sum passes 1, far away both fall below 0.
  for (float distance : {0.0f, 10.0f, 16.0f, 30.0f, 58.0f, 80.0f, 500.0f})
    for (int ms : {0, 90, 180, 270, 359, 1234})
      for (float r : {0.0f, 0.5f, 1.0f}) {
        for (const WallTorch::Glow& g : WallTorch::torchGlows(distance, ms, r, r, r, r)) {
          EXPECT_GE(g.alpha, 0) << distance << " " << ms;
          EXPECT_LE(g.alpha, 1) << distance << " " << ms;
        }
      }
  // Close up at the flicker's peak the core's sum is 1.02: it stays at full strength; far away
  // it is out.
  EXPECT_FLOAT_EQ(WallTorch::torchGlows(0, 60, 1, 1, 1, 1)[0].alpha, 1);
  EXPECT_FLOAT_EQ(WallTorch::torchGlows(500, 360, 0, 0, 0, 0)[0].alpha, 0);

  // Sparks fade from 0.4 to 0 and stay out past the end of their fade.
  EXPECT_FLOAT_EQ(Spark::glowAlpha(0), 0.4f);
  EXPECT_FLOAT_EQ(Spark::glowAlpha(0.5f), 0.2f);
  EXPECT_FLOAT_EQ(Spark::glowAlpha(1.2f), 0);

  // The flame of a tall breakable brightens within 64 pixels of a player.
  EXPECT_FLOAT_EQ(SmallTallDestructibleScenery::flameGlow(-1, 0, 0).alpha, 0.1f);
  EXPECT_FLOAT_EQ(SmallTallDestructibleScenery::flameGlow(64, 1, 0).alpha, 0.15f);
  EXPECT_FLOAT_EQ(SmallTallDestructibleScenery::flameGlow(0, 0, 0).alpha, 0.9f);
  EXPECT_FLOAT_EQ(SmallTallDestructibleScenery::flameGlow(32, 0, 0).inner, 2);
}
