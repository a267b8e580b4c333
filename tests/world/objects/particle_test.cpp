// Particles and sparks without a display: the pool, the set-up by kind, the life, motion and
// fading of an update, trails, the casting cylinder, and the spark's frames and burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/scene/entity.h"
#include "engine/scene/sprite.h"
#include "platform/random.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/edit_state.h"
#include "world/objects/particle.h"
#include "world/objects/spark.h"
#include "world/world.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

constexpr float CENTRE = 50 * 512 + 256;  // the middle of the current room (50, 50)

class ParticleTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    platform::ResetRandom();
    World::wX = World::wY = 50;
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
    EditState::mode = EditState::MODE_EDIT;  // resetAll leaves the rooms alone
  }

  static std::shared_ptr<Particle> one(const std::string& kind, int frame = 0, int last = -1) {
    return Particle::make(kind, 1, CENTRE, CENTRE, 0, frame, last, nullptr);
  }
  // Updates until the particle is finished; answers the number of updates.
  static int lifeOf(Particle& p) {
    int n = 0;
    while (p.dead == 0 && n < 10000) {
      p.update();
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(ParticleTest, MakeAnswersTheLastOfCountAndSetsFrames) {
  EXPECT_EQ(Particle::make("Dust", 0, 1, 2, 0, 0, -1, nullptr), nullptr);
  EXPECT_EQ(Sprite::sprites.count(), 0);

  const auto third = Particle::make("Dust", 3, CENTRE, CENTRE + 5, 3, 7, -1, nullptr);
  ASSERT_EQ(Particle::particles.size(), 3u);
  EXPECT_EQ(Sprite::sprites.count(), 3);
  EXPECT_EQ(third, Particle::particles.back());
  EXPECT_EQ(third->f, 7);
  EXPECT_EQ(third->startFrame, 7);
  EXPECT_EQ(third->endFrame, 7);
  EXPECT_EQ(third->vertical, 3);
  EXPECT_EQ(third->y, CENTRE + 5);
  EXPECT_EQ(third->store, 0);

  for (int k = 0; k < 20; ++k) {
    const auto p = one("Dust", 0, 3);
    EXPECT_GE(p->f, 0);
    EXPECT_LE(p->f, 3);
    EXPECT_EQ(p->endFrame, 3);
  }
  // Mirrored with even odds: both signs turn up, at full size.
  bool plus = false, minus = false;
  for (const auto& p : Particle::particles) {
    plus |= p->xs == 0.5f;
    minus |= p->xs == -0.5f;
  }
  EXPECT_TRUE(plus && minus);
}

TEST_F(ParticleTest, FinishedParticlesOfTheSameKindAreReused) {
  const auto dust = one("Dust");
  const auto sparkle = one("PhysicalSparkle");
  const auto entity = dust->ent;
  const int entities = CountEntities();
  dust->dead = 1;
  sparkle->dead = 1;

  EXPECT_EQ(one("Dust"), dust);  // the same object, its entity kept
  EXPECT_EQ(dust->ent, entity);
  EXPECT_EQ(dust->dead, 0);
  EXPECT_EQ(CountEntities(), entities);
  EXPECT_NE(one("Dust"), dust);  // a live one is not taken
  EXPECT_EQ(Particle::particles.size(), 3u);

  // Another kind's finished particle is not taken, nor one marked kill or taken out of the world
  // object list; the first in pool order is.
  sparkle->kill = 1;
  EXPECT_NE(one("PhysicalSparkle"), sparkle);
  const auto removed = one("NegativeSparkle");
  removed->dead = 1;
  Sprite::sprites.remove(*removed);
  EXPECT_NE(one("NegativeSparkle"), removed);
  for (const auto& p : Particle::particles) p->dead = 1;
  const auto first = Particle::make("Dust", 2, CENTRE, CENTRE, 0, 0, -1, nullptr);
  EXPECT_EQ(first, *std::next(Particle::particles.begin(), 2));  // the second Dust in the pool
  EXPECT_EQ(dust->dead, 0);
  EXPECT_EQ(Particle::particles.size(), 6u);
}

TEST_F(ParticleTest, ResetsKeepWhatWasUsedAndDropTheRest) {
  const auto used = one("Dust");
  const auto idle = one("Dust");
  Sprite::resetAll();  // both were made since the last reset: both stay, finished
  EXPECT_EQ(Particle::particles.size(), 2u);
  EXPECT_EQ(used->dead, 1);
  EXPECT_EQ(used->ent->hide, 1);

  EXPECT_EQ(one("Dust"), used);  // reused: kept at the next reset
  Sprite::resetAll();
  EXPECT_EQ(Particle::particles.size(), 1u);
  EXPECT_EQ(Particle::particles.front(), used);
  EXPECT_EQ(Sprite::sprites.count(), 1);
  EXPECT_EQ(idle->ent, nullptr);  // its entity freed

  Sprite::resetAll();  // not used since: gone too
  EXPECT_TRUE(Particle::particles.empty());
  EXPECT_EQ(Sprite::sprites.count(), 0);
}

TEST_F(ParticleTest, EachKindStartsWithItsLook) {
  struct Case {
    std::string kind, graphic;
    int fx;
    float alphaLo, alphaHi, lifetimeLo, lifetimeHi, friction;
    int heavy, collidable, width;
  };
  const std::vector<Case> cases = {
      {"SmallFoliage", "SmallDestructibleScenery", 17, 1, 1, 3.5f, 5, 0.96f, 1, 1, 4},
      {"NegativeCross", "NegativeBall", 9, 0.07f, 0.17f, 3.7f, 3.7f, 0.99f, 0, 1, 1},
      {"NegativeSparkle", "Sparkles", 9, 0.7f, 0.9f, 0.7f, 0.7f, 0.9f, 0, 1, 1},
      {"PhysicalSparkle", "Sparkles", 9, 0.75f, 0.75f, 0.3f, 0.35f, 0.97f, 0, 0, 1},
      {"Dust", "Sparkles", 17, 0.9f, 0.9f, 0.55f, 0.55f, 0.93f, 0, 0, 1},
      {"HealingSparkle", "Sparkles", 9, 0.7f, 0.7f, 0.6f, 0.6f, 0.9f, 0, 1, 1},
      {"SmallWideDestructibleScenery", "SmallWideDestructibleScenery", 17, 1, 1, 5, 9.5f, 0.97f, 1,
       1, 4},
      {"SmallTallDestructibleScenery", "SmallTallDestructibleScenery", 17, 1, 1, 5, 9.5f, 0.97f, 1,
       1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (int k = 0; k < 8; ++k) {
      const auto p = one(c.kind);
      EXPECT_EQ(p->graphic, c.graphic);
      EXPECT_EQ(p->fx, c.fx);
      EXPECT_EQ(p->ent->brush.fx, c.fx);
      EXPECT_GE(p->alpha, c.alphaLo);
      EXPECT_LE(p->alpha, c.alphaHi);
      EXPECT_GE(p->lifetime, c.lifetimeLo);
      EXPECT_LE(p->lifetime, c.lifetimeHi);
      EXPECT_FLOAT_EQ(p->friction, c.friction);
      EXPECT_EQ(p->heavy, c.heavy);
      EXPECT_EQ(p->collidable, c.collidable);
      EXPECT_EQ(p->solid, 0);
      EXPECT_EQ(p->width, c.width);
      EXPECT_EQ(p->timer, 1);
      EXPECT_EQ(p->ent->brush.blend, p->blend);
    }
  }
  // Motion ranges: sparkles of a hit fly off at 1.5 to 3 both ways; healing rises straight up.
  const auto hit = one("PhysicalSparkle");
  EXPECT_GE(std::abs(hit->xv), 1.5f);
  EXPECT_LE(std::abs(hit->yv), 3.0f);
  const auto healing = one("HealingSparkle");
  EXPECT_EQ(healing->xv, 0);
  EXPECT_GE(healing->vv, 0.16f / 8);
  // The cylinder is an open mesh with the cylinder sheet, invisible until its caster drives it.
  const auto cylinder = one("NegativeCylinder");
  EXPECT_EQ(EntityClass(cylinder->ent), "Mesh");
  EXPECT_EQ(cylinder->graphic, "MagicCylinders");
  EXPECT_EQ(cylinder->alpha, 0);
  EXPECT_EQ(cylinder->lifetime, 10);
  // A kind of no row still gets an entity and a graphic.
  const auto unknown = one("Confetti");
  ASSERT_NE(unknown->ent, nullptr);
  EXPECT_EQ(unknown->graphic, "Sparkles");
  EXPECT_GT(lifeOf(*unknown), 0);
}

TEST_F(ParticleTest, LivesFadesAndShowsItsFrames) {
  const auto dust = one("Dust", 20);
  EXPECT_EQ(lifeOf(*dust), 28);  // lifetime 0.55
  EXPECT_EQ(dust->ent->hide, 1);

  // Dust frames: startFrame + min(3, 4 x (1 - timer)); healing frames 4 to 7.
  const auto d = one("Dust", 20);
  std::vector<int> frames;
  while (d->dead == 0) {
    d->update();
    if (d->dead == 0) frames.push_back(d->f);
  }
  EXPECT_EQ(frames.front(), 20);
  EXPECT_EQ(frames.back(), 23);
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));

  const auto healing = one("HealingSparkle");
  struct Step {
    float timer;
    int frame;
  };
  for (const Step s : {Step{1, 4}, Step{0.75f, 5}, Step{0.5f, 6}, Step{0.25f, 7}, Step{0.1f, 7}}) {
    healing->timer = s.timer + 0.02f / healing->lifetime;  // the update takes one step off
    healing->update();
    EXPECT_EQ(healing->f, s.frame) << s.timer;
  }

  // Fading: at timer 0.25 the entity shows half its alpha, and a shrinking particle halves.
  const auto spark = one("HealingSparkle");
  spark->timer = 0.25f + 0.02f / spark->lifetime;
  const float xs = spark->xs;
  spark->update();
  EXPECT_NEAR(spark->ent->brush.alpha, 0.5f * spark->alpha, 1e-5);
  EXPECT_NEAR(spark->xs, xs * 0.5f, 1e-5);
}

TEST_F(ParticleTest, MovesBouncesOffWallsAndSettlesOnTheGround) {
  // Heavy particles: landing at -0.5 bounces up at 0.15, at -0.2 stops.
  struct Case {
    float vv, after;
  };
  for (const Case c : {Case{-0.5f, 0.15f}, Case{-0.2f, 0}}) {
    const auto p = one("SmallFoliage");
    p->vertical = 0.01f;
    p->xv = p->yv = 0;
    // vv before the update such that it reaches the ground moving at c.vv: the update adds vv to
    // vertical first, then applies friction and gravity.
    p->vv = c.vv;
    p->friction = 2;  // no damping, to see the bounce alone
    p->heavy = 0;
    p->update();
    EXPECT_EQ(p->vertical, 0);
    EXPECT_NEAR(p->vv, c.after, 1e-5) << c.vv;
  }

  // Made at height 3, a heavy particle falls and settles at 0.
  const auto falling = Particle::make("SmallFoliage", 1, CENTRE, CENTRE, 3, 0, -1, nullptr);
  EXPECT_EQ(falling->vertical, 3);
  falling->lifetime = 1000;
  for (int k = 0; k < 400; ++k) falling->update();
  EXPECT_EQ(falling->vertical, 0);
  EXPECT_GE(falling->vv, -0.02f);  // gravity's step, cancelled at the next ground test

  // A wall on the right: thrown back by twice its step, then moving left at 0.95 of its speed.
  World::localmap[48][48] = 9;
  const auto p = one("NegativeSparkle");
  p->x = float(50 * 512 + 16 * 16 - 1);  // local cell 47, its right probe in cell 48
  p->y = float(50 * 512 + 16 * 16 + 8);
  p->xv = 2;
  p->yv = 0;
  p->vv = 0;
  const float x0 = p->x;
  p->update();
  EXPECT_EQ(p->collideR, 1);
  EXPECT_NEAR(p->x, x0 + 1.6f - 2 * 1.8f, 1e-3);
  EXPECT_NEAR(p->xv, -1.8f * 0.95f, 1e-5);
}

TEST_F(ParticleTest, HitSparklesTrailFainterCopies) {
  const auto p = one("PhysicalSparkle");
  p->alpha = 0.75f;
  const int before = int(Particle::particles.size());
  p->trail(0.8f);
  ASSERT_EQ(int(Particle::particles.size()), before + 3);
  const float expected[] = {0.6f, 0.48f, 0.384f}, steps[] = {0.5f, 1, 2};
  auto it = std::next(Particle::particles.begin(), before);
  for (int k = 0; k < 3; ++k, ++it) {
    const auto& q = *it;
    EXPECT_NEAR(q->alpha, expected[k], 1e-5);
    EXPECT_EQ(q->ent->brush.blend, 1);
    EXPECT_EQ(q->blend, 3);
    EXPECT_NEAR(q->x, p->x - p->xv * steps[k], 1e-3);
    EXPECT_EQ(q->timer, p->timer);
    EXPECT_EQ(q->f, p->f);
  }

  // A fresh hit sparkle trails on its first update (timer above 0.85), not once it is older.
  const auto fresh = one("PhysicalSparkle");
  const int n = int(Particle::particles.size());
  fresh->update();
  EXPECT_EQ(int(Particle::particles.size()), n + 3);
  fresh->timer = 0.8f;
  fresh->update();
  EXPECT_EQ(int(Particle::particles.size()), n + 3);
}

TEST_F(ParticleTest, TheCylinderFollowsItsCastAndEndsWithoutACaster) {
  auto caster = Sprite::New<worldtest::FakeCreature>();
  caster->x = CENTRE + 20;
  caster->y = CENTRE;
  caster->vertical = 1;
  caster->attack = 0.8f;  // v = 0.6
  const auto cylinder = Particle::make("NegativeCylinder", 1, CENTRE, CENTRE, 0, 0, -1, caster);
  const int before = int(Particle::particles.size());
  cylinder->update();
  EXPECT_EQ(int(Particle::particles.size()), before + 3);
  const auto sparkle = Particle::particles.back();
  EXPECT_EQ(sparkle->particleKind, "NegativeSparkle");
  EXPECT_FLOAT_EQ(sparkle->timer, 0.6f);
  EXPECT_EQ(sparkle->vv, 0.07f);
  EXPECT_NEAR(std::hypot(sparkle->x - CENTRE, sparkle->y - CENTRE), 16, 1e-3);
  EXPECT_NEAR(cylinder->alpha, 0.6f, 1e-5);
  EXPECT_NEAR(cylinder->ent->sx, 1.12f, 1e-4);
  EXPECT_NEAR(cylinder->ent->sy, 0.5f, 1e-4);
  EXPECT_EQ(cylinder->x, caster->x);  // it sits on its caster
  EXPECT_EQ(cylinder->vertical, 1);

  caster->attack = 0.3f;  // the cast is over
  cylinder->update();
  EXPECT_EQ(cylinder->alpha, 0);
  EXPECT_EQ(cylinder->dead, 0);
  cylinder->update();
  EXPECT_EQ(cylinder->dead, 1);

  // Without a creature under it a cylinder ends at its next update.
  const auto lone = Particle::make("NegativeCylinder", 1, CENTRE, CENTRE, 0, 0, -1, nullptr);
  lone->update();
  lone->update();
  EXPECT_EQ(lone->dead, 1);
}

// The roll a particle's update gives its sprite holds through the frame's draw walk, so leaves
// and crosses turn; an object whose shake has ended still rolls back upright.
TEST_F(ParticleTest, SpinningParticleKeepsItsRollThroughTheDraw) {
  const auto leaf = one("SmallFoliage");
  ASSERT_EQ(EntityClass(leaf->ent), "Sprite");
  leaf->r = 10;
  leaf->rv = 7;
  const auto pot = Sprite::New();
  pot->setGraphic("Pot", 16, 16, 1, 0, 1);
  pot->x = pot->y = CENTRE;
  pot->quake = 0.05f;  // the last step of a shake
  std::vector<float> rolls;
  for (int k = 0; k < 3; ++k) {
    Sprite::updateAll();
    Sprite::drawAll();
    rolls.push_back(static_cast<TSprite&>(*leaf->ent).angle);
  }
  EXPECT_EQ(rolls, (std::vector<float>{17, 24, 31}));
  EXPECT_FLOAT_EQ(static_cast<TSprite&>(*pot->ent).angle, 0);
}

TEST_F(ParticleTest, SparksShowSixFramesAndBurstIntoSparkles) {
  const auto spark = Sprite::New<Spark>();
  EXPECT_EQ(spark->graphic, "Impacts");
  EXPECT_EQ(spark->ent->brush.fx, 25);
  EXPECT_FLOAT_EQ(spark->ent->brush.alpha, 0.9f);
  spark->startFrame = 8;
  std::vector<int> frames;
  int updates = 0;
  while (spark->dead == 0 && updates < 100) {
    spark->update();
    ++updates;
    if (spark->dead == 0) frames.push_back(spark->f);
  }
  EXPECT_EQ(updates, 22);
  EXPECT_EQ(frames.front(), 8);
  EXPECT_EQ(frames.back(), 13);
  EXPECT_EQ(std::set<int>(frames.begin(), frames.end()), (std::set<int>{8, 9, 10, 11, 12, 13}));

  spark->x = CENTRE;
  spark->y = CENTRE;
  spark->vertical = 1.6f;
  spark->sparkEmit();
  EXPECT_EQ(spark->emitted, 1);
  ASSERT_EQ(Particle::particles.size(), 6u);
  for (const auto& p : Particle::particles) {
    EXPECT_EQ(p->particleKind, "PhysicalSparkle");
    EXPECT_GE(p->f, 17);
    EXPECT_LE(p->f, 19);
    EXPECT_EQ(p->vertical, 2);
  }
}
