// Spell effects without a display: where a cast starts and how it flies, the fade and the life of
// each type, homing, the stat gain, the pool, the ball's split and the arrow's strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "engine/scene/entity.h"
#include "tests/creatures/creatures_test_support.h"
#include "world/edit_state.h"
#include "world/world.h"

namespace {

// A player as a spell sees it: a monster's effects look for players.
struct TargetPlayer : Creature {
  bool isPlayer() const override { return true; }
};

class SpellEffectTest : public creaturestest::OpenRoomTest {
 protected:
  void SetUp() override {
    OpenRoomTest::SetUp();
    EditState::mode = EditState::MODE_PLAY;
    Spell::makeAll();
    caster_ = makeCreature();
    caster_->x = caster_->y = CENTRE;
  }

  std::shared_ptr<SpellEffect> cast(int spell, int facing, float offset = 1.0f) {
    caster_->facing = facing;
    return Spell::get(spell)->cast(*caster_, offset, -1);
  }
  // A living player at (x, y) with a 6 x 6 box.
  static std::shared_ptr<TargetPlayer> playerAt(float x, float y) {
    auto p = Sprite::New<TargetPlayer>();
    p->x = x;
    p->y = y;
    p->width = p->height = 6;
    p->hp = 100;
    return p;
  }
  static int livingEffects() {
    int n = 0;
    for (const auto& s : Sprite::sprites.items())
      if (s->isSpellEffect() && s->dead == 0) ++n;
    return n;
  }

  std::shared_ptr<Creature> caster_;
};

TEST_F(SpellEffectTest, BeamCastUpStartsAheadFliesAndFadesToItsEnd) {
  const auto beam = cast(Spell::NEGATIVE_BEAM, 0);
  EXPECT_FLOAT_EQ(beam->x, CENTRE + 3);
  EXPECT_FLOAT_EQ(beam->y, CENTRE - 6);
  EXPECT_FLOAT_EQ(beam->xv, 0);
  EXPECT_FLOAT_EQ(beam->yv, -2.4f);
  EXPECT_EQ(beam->target.lock(), nullptr);
  // A caster with every stat 0 gives the effect its own damage.
  EXPECT_FLOAT_EQ(beam->negDamage, 100);
  EXPECT_FLOAT_EQ(beam->stnDamage, 0.5f);
  EXPECT_EQ(beam->owner(), caster_.get());
  EXPECT_EQ(beam->store, 0);

  for (int n = 1; n <= 68; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(beam->dead, 0);
    beam->update();
    if (n == 1) {
      EXPECT_FLOAT_EQ(beam->y, CENTRE - 6 - 2.4f);
      EXPECT_EQ(beam->f, 12) << "pointing up";
    }
    if (n == 38) {
      EXPECT_FLOAT_EQ(beam->negDamage, 100) << "no fade yet";
      EXPECT_FLOAT_EQ(beam->ent->brush.alpha, 1);
    }
    if (n == 39) {
      // timer 1150 - 39 x 17 = 487
      EXPECT_NEAR(beam->negDamage, 100 * 487.0f / 500, 1e-3);
      EXPECT_NEAR(beam->ent->brush.alpha, 487.0f / 500, 1e-5);
    }
    if (n < 68) {
      EXPECT_EQ(beam->dead, 0);
    }
  }
  EXPECT_EQ(beam->dead, 1);
  EXPECT_NEAR(beam->y, CENTRE - 6 - 2.4f * 68, 0.1);
  EXPECT_EQ(beam->ent->Hidden(), 1);
}

TEST_F(SpellEffectTest, EachTypeEndsOnItsOwnUpdateAndFacesItsWay) {
  struct Case {
    int spell, facing, lastUpdate;
    float xv, yv;  // the start velocity
    float sx, sy;  // the start, from the caster
  };
  const Case cases[] = {
      {Spell::NEGATIVE_BEAM, 1, 68, 2.4f, 0, 6, 3},
      {Spell::NEGATIVE_BALL, 2, 62, 0, 1.4f, -3, 6},
      {Spell::ARROW, 3, 50, -5.2f, 0, -6, 3},
      {Spell::ARROW, 0, 50, 0, -5.2f, 3, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell * 10 + c.facing);
    const auto e = cast(c.spell, c.facing);
    EXPECT_FLOAT_EQ(e->xv, c.xv);
    EXPECT_FLOAT_EQ(e->yv, c.yv);
    EXPECT_FLOAT_EQ(e->x - CENTRE, c.sx);
    EXPECT_FLOAT_EQ(e->y - CENTRE, c.sy);
    EXPECT_FLOAT_EQ(e->a, float(c.facing * 90));
    int n = 0;
    while (e->dead == 0 && n < 1000) {
      e->update();
      ++n;
    }
    EXPECT_EQ(n, c.lastUpdate);
  }
}

TEST_F(SpellEffectTest, ArrowAndBallTakeTheirLookAndDamage) {
  caster_->st[Creature::STRENGTH] = 10;
  caster_->st[Creature::DEXTERITY] = 10;
  caster_->st[Creature::INTELLIGENCE] = 20;
  const auto arrow = cast(Spell::ARROW, 2);
  EXPECT_EQ(arrow->graphic, "Arrow");
  EXPECT_EQ(arrow->f, 1) << "pointing down";
  EXPECT_EQ(arrow->facing, 2);
  EXPECT_EQ(arrow->homing, 0);
  EXPECT_FLOAT_EQ(arrow->vertical, 0.3f);
  EXPECT_FLOAT_EQ(arrow->physics->zv, 0.1f);
  // Strength 10 at 0.5 % a point, dexterity 10 at 4 %.
  EXPECT_NEAR(arrow->phyDamage, 38 * 1.05f * 1.4f, 1e-3);
  EXPECT_NEAR(arrow->stnDamage, 0.15f * 1.05f * 1.4f, 1e-5);
  EXPECT_FLOAT_EQ(arrow->negDamage, 0);

  const auto ball = cast(Spell::NEGATIVE_BALL, 2);
  EXPECT_EQ(ball->graphic, "NegativeBall");
  EXPECT_EQ(ball->onlyLiving, 1);
  EXPECT_EQ(ball->width, 3);
  EXPECT_NEAR(ball->xs, 0.5f * 1.333f, 1e-6);
  // Intelligence 20 at 1.75 % a point.
  EXPECT_NEAR(ball->negDamage, 90 * 1.35f, 1e-3);
  EXPECT_NEAR(ball->oNegDamage, ball->negDamage, 1e-6) << "the fade starts from the cast's damage";
  // From its second update on it flies at its own speed along its heading.
  ball->update();
  ball->update();
  EXPECT_NEAR(ball->yv, 1, 1e-6);
  EXPECT_NEAR(std::fabs(ball->xv), 0, 1e-6);
}

TEST_F(SpellEffectTest, HomingTurnsOneDegreeAnUpdateTowardItsTargetAndShowsItsBar) {
  // Straight ahead, within the beam's sight range.
  auto ahead = playerAt(CENTRE + 3, CENTRE - 20);
  const auto beam = cast(Spell::NEGATIVE_BEAM, 0);
  ASSERT_EQ(beam->target.lock(), ahead);
  EXPECT_FLOAT_EQ(ahead->showHP, 1);
  EXPECT_FLOAT_EQ(beam->a, 0);
  beam->update();
  // A target at bearing 0 turns it by -1 degree; the velocity follows the heading at 2.5.
  EXPECT_FLOAT_EQ(beam->a, -1);
  EXPECT_NEAR(std::hypot(beam->xv, beam->yv), 2.5f, 1e-5);
  EXPECT_LT(beam->xv, 0);

  // A target off to the right: the cast already heads at it, and each update turns by one.
  Sprite::sprites.remove(*ahead);
  auto right = playerAt(CENTRE + 13, CENTRE - 16);
  const auto second = cast(Spell::NEGATIVE_BEAM, 0);
  ASSERT_EQ(second->target.lock(), right);
  EXPECT_NEAR(second->a, 45, 1e-3);
  const float before = second->a;
  second->update();
  EXPECT_NEAR(std::fabs(second->a - before), 1, 1e-4);

  // The arrow never steers.
  const auto arrow = cast(Spell::ARROW, 0);
  EXPECT_FLOAT_EQ(arrow->a, 0);
  arrow->update();
  EXPECT_FLOAT_EQ(arrow->a, 0);
  EXPECT_FLOAT_EQ(arrow->xv, 0);
}

TEST_F(SpellEffectTest, SpentEffectsAreReusedAndAWorldResetDropsThem) {
  const auto beam = cast(Spell::NEGATIVE_BEAM, 0);
  while (beam->dead == 0) beam->update();
  const int count = Sprite::sprites.count();

  const auto again = cast(Spell::NEGATIVE_BEAM, 1);
  EXPECT_EQ(again, beam) << "the spent beam is taken again";
  EXPECT_EQ(again->dead, 0);
  EXPECT_FLOAT_EQ(again->timer, 1150);
  EXPECT_FLOAT_EQ(again->ent->brush.alpha, 1);
  EXPECT_EQ(Sprite::sprites.count(), count);

  while (again->dead == 0) again->update();
  const auto ball = cast(Spell::NEGATIVE_BALL, 1);
  EXPECT_EQ(ball, beam) << "a spent effect serves any type";
  EXPECT_EQ(ball->graphic, "NegativeBall");
  EXPECT_EQ(ball->spellType, Spell::NEGATIVE_BALL);

  testing::internal::CaptureStdout();
  Sprite::resetAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ball->link.linked(), false);
  EXPECT_EQ(ball->owner(), nullptr);
  EXPECT_EQ(ball->ent, nullptr);
}

TEST_F(SpellEffectTest, EarlyBallStrikeSplitsIntoTwoWeakerBallsThatPassTheStruckCreature) {
  // Close on the right: the cast heads at it and the first update strikes it.
  auto victim = playerAt(CENTRE + 16, CENTRE);
  const auto ball = cast(Spell::NEGATIVE_BALL, 1, 0);
  ASSERT_EQ(ball->target.lock(), victim);
  ball->update();
  EXPECT_EQ(ball->collideR, 1);
  EXPECT_EQ(ball->dead, 1);

  std::vector<std::shared_ptr<SpellEffect>> children;
  for (const auto& s : Sprite::sprites.items())
    if (auto e = std::dynamic_pointer_cast<SpellEffect>(s); e && e->dead == 0)
      children.push_back(e);
  ASSERT_EQ(children.size(), 2u);
  const float factors[] = {0.7f, 0.6f};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const auto& child = children[size_t(n)];
    EXPECT_NEAR(child->negDamage, 90 * factors[n], 1e-3);
    EXPECT_NEAR(child->stnDamage, 0.9f * factors[n], 1e-5);
    EXPECT_EQ(child->cantHurt, victim.get());
    EXPECT_EQ(child->owner(), caster_.get());
    EXPECT_NEAR(child->xs, 0.5f * 1.333f * 0.7f, 1e-5);
    // The ball's heading (about right) at the ball's speed, eight steps on.
    const float bxv = std::sin(ball->a * 3.14159265f / 180),
                byv = -std::cos(ball->a * 3.14159265f / 180);
    EXPECT_NEAR(child->xv, bxv, 1e-4);
    EXPECT_NEAR(child->yv, byv, 1e-4);
    EXPECT_NEAR(child->x, ball->x + 8 * bxv, 1e-2);
    EXPECT_NEAR(child->y, ball->y + 8 * byv, 1e-2);
  }
  EXPECT_NEAR(children[1]->a - children[0]->a, 50, 1e-3);

  // The weaker children strike without splitting again (the victim is struck afresh each time,
  // not knocked out of reach by the previous blow).
  for (const auto& child : children) {
    victim->recoil = 0;
    victim->stun = 0;
    child->cantHurt = nullptr;
    child->x = victim->x - 10;
    child->y = victim->y;
    child->update();
    EXPECT_EQ(child->dead, 1);
  }
  EXPECT_EQ(livingEffects(), 0);
}

TEST_F(SpellEffectTest, LateOrWeakBallStrikesDoNotSplitAndStrongChildrenSplitAgain) {
  auto victim = playerAt(CENTRE + 16, CENTRE);
  const auto late = cast(Spell::NEGATIVE_BALL, 1, 0);
  late->timer = 500 + SpellEffect::TIMER_STEP;  // 500 after the update's step: no longer early
  late->update();
  EXPECT_EQ(late->dead, 1);
  EXPECT_EQ(livingEffects(), 0);

  // Intelligence 20: 121.5, so the first child keeps 85 and splits again; the second 72.9 does not.
  caster_->st[Creature::INTELLIGENCE] = 20;
  victim->recoil = 0;
  const auto strong = cast(Spell::NEGATIVE_BALL, 1, 0);
  strong->update();
  ASSERT_EQ(livingEffects(), 2);
  std::vector<std::shared_ptr<SpellEffect>> children;
  for (const auto& s : Sprite::sprites.items())
    if (auto e = std::dynamic_pointer_cast<SpellEffect>(s); e && e->dead == 0)
      children.push_back(e);
  ASSERT_EQ(children.size(), 2u);
  std::sort(children.begin(), children.end(),
            [](const auto& p, const auto& q) { return p->negDamage > q->negDamage; });
  EXPECT_NEAR(children[0]->negDamage, 121.5f * 0.7f, 1e-3);
  for (const auto& child : children) {
    child->cantHurt = nullptr;
    child->x = victim->x - 10;
    child->y = victim->y;
  }
  victim->recoil = 0;
  children[0]->update();
  EXPECT_EQ(livingEffects(), 3) << "the strong child became two";
  victim->recoil = 0;
  children[1]->update();
  EXPECT_EQ(livingEffects(), 2) << "the weak one only ended";
}

TEST_F(SpellEffectTest, ArrowStrikesAWallQuiversDropsAndEnds) {
  // A wall two tiles right of the caster's tile.
  const int wallColumn = Sprite::x2DToMap(CENTRE) + 2;
  for (auto& cell : World::localmap[size_t(wallColumn)]) cell = 6;
  const auto arrow = cast(Spell::ARROW, 1);
  int n = 0;
  while (arrow->speed > 0 && n < 50) {
    arrow->update();
    ++n;
  }
  ASSERT_LT(n, 50) << "it reached the wall";
  EXPECT_EQ(arrow->collidable, 0);
  // The wall throws one spark from the archer, where the arrow stuck.
  const auto sparks = creaturestest::liveSparks();
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_FLOAT_EQ(sparks[0]->x, arrow->x);
  EXPECT_FLOAT_EQ(sparks[0]->y, arrow->y);
  // Drawn back 2.3 steps out of the wall; its last step, taken at the next update, leaves it 1.3
  // steps back from where it struck.
  const float drawnBack = arrow->x;
  arrow->update();
  EXPECT_NEAR(arrow->x, drawnBack + 5.2f, 1e-3);
  EXPECT_LT(arrow->x, Sprite::xMapTo2D(wallColumn) - 1);
  const float struckX = arrow->x, struckAt = arrow->collideZ;

  // It quivers in place for 20 updates (0.01 of speed each), its timer held, then drops.
  int quiver = 1;
  for (arrow->update(); arrow->physics->heavy == 0 && quiver < 40; arrow->update()) {
    ++quiver;
    EXPECT_EQ(arrow->dead, 0);
    EXPECT_FLOAT_EQ(arrow->x, struckX);
    EXPECT_NEAR(arrow->vertical, struckAt, 0.05f);
    EXPECT_FLOAT_EQ(arrow->timer, 1000);
  }
  EXPECT_GE(quiver, 19);
  EXPECT_LE(quiver, 21);
  EXPECT_FLOAT_EQ(arrow->physics->heavy, 0.017f);
  EXPECT_LT(arrow->physics->xv, 0);
  EXPECT_FLOAT_EQ(arrow->x, struckX - 1) << "knocked back against its flight";
  EXPECT_FLOAT_EQ(arrow->x, struckX - 1) << "knocked back against its flight";
  int left = 0;
  while (arrow->dead == 0 && left < 200) {
    arrow->update();
    ++left;
  }
  EXPECT_EQ(arrow->dead, 1);
  EXPECT_LT(left, 200);
}

TEST_F(SpellEffectTest, AnArrowStrikingAnObjectMakesNoSpark) {
  // A solid post (no creature, nothing to hurt) 24 pixels right of the caster.
  auto post = Sprite::New<CollidableObject>();
  post->x = CENTRE + 24;
  post->y = CENTRE;
  post->width = post->height = 4;
  post->solid = 1;
  const auto arrow = cast(Spell::ARROW, 1);
  for (int n = 0; arrow->speed > 0 && n < 50; ++n) arrow->update();
  ASSERT_LE(arrow->speed, 0) << "it struck the post";
  EXPECT_EQ(arrow->collideSprite, post.get());
  EXPECT_EQ(arrow->collidable, 0);
  EXPECT_TRUE(creaturestest::liveSparks().empty());
}

// An effect keeps its caster until the effect itself goes: after the caster has left the world an
// arrow striking a wall still throws the caster's spark, and a ball striking early still splits
// into two balls of the caster's. A world reset then lets the caster go.
TEST_F(SpellEffectTest, EffectsKeepTheirCasterAfterItLeavesTheWorld) {
  // A wall two tiles above the caster's tile; a creature close on its right.
  const int wallRow = Sprite::y2DToMap(CENTRE) - 2;
  for (auto& column : World::localmap) column[size_t(wallRow)] = 6;
  auto victim = playerAt(CENTRE + 16, CENTRE);
  const auto ball = cast(Spell::NEGATIVE_BALL, 1, 0);
  const auto arrow = cast(Spell::ARROW, 0);

  const std::weak_ptr<Creature> gone = caster_;
  Sprite::sprites.remove(*caster_);
  caster_->destroy();
  caster_.reset();

  for (int n = 0; arrow->speed > 0 && n < 50; ++n) arrow->update();
  ASSERT_LE(arrow->speed, 0) << "it struck the wall";
  EXPECT_EQ(creaturestest::liveSparks().size(), 1u);

  ball->update();
  ASSERT_EQ(ball->dead, 1);
  int children = 0;
  for (const auto& s : Sprite::sprites.items())
    if (auto e = std::dynamic_pointer_cast<SpellEffect>(s); e && e != arrow && e->dead == 0) {
      ++children;
      EXPECT_NE(e->owner(), nullptr);
      EXPECT_EQ(e->owner(), gone.lock().get());
    }
  EXPECT_EQ(children, 2);

  testing::internal::CaptureStdout();
  Sprite::resetAll();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(gone.expired());
}

TEST_F(SpellEffectTest, NoSpellsBeforeTheTableAndTheTableIsBuiltOnce) {
  const auto beam = Spell::get(0);
  Spell::makeAll();
  EXPECT_EQ(Spell::get(0), beam);
  EXPECT_EQ(Spell::get(-1), nullptr);
  EXPECT_EQ(Spell::get(3), nullptr);
  spellTable.clear();
  EXPECT_EQ(Spell::get(0), nullptr);
}

}  // namespace
