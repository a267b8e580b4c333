// Collidable objects without a display: the wall probes of the local map, contacts with other
// objects and contact damage, the path-grid cell an object blocks, and the physics step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/random.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/objects/collidable_object.h"
#include "world/objects/destructible_object.h"
#include "world/objects/particle.h"
#include "world/world.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

using worldtest::FakeCreature;
using worldtest::FakeSpell;

constexpr int ROOM = 50;
// World pixel of the corner of local cell (cx, cy) with the current room (50, 50).
float cellX(int cx) { return float(((ROOM - 1) * 32 + cx) * 16); }
float cellY(int cy) { return float(((ROOM - 1) * 32 + cy) * 16); }

class CollidableTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    platform::ResetRandom();
    World::wX = World::wY = ROOM;
    World::playHeight = 4;
    // Flat walking ground everywhere; the path grid open.
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
  }

  // A collidable box of half-size w x h at (x, y).
  template <class T = CollidableObject>
  std::shared_ptr<T> box(float x, float y, int w, int h) {
    auto o = Sprite::New<T>();
    o->x = x;
    o->y = y;
    o->width = w;
    o->height = h;
    return o;
  }
};

}  // namespace

TEST_F(CollidableTest, WallProbesReadTheLocalMapAboveTheWalkingLevel) {
  // A box of width and height 4 in cell (40, 40), placed so that one side's probes reach 2 pixels
  // into the neighbouring cell.
  struct Case {
    float dx, dy;  // position within cell (40, 40)
    int cx, cy, height, offset;
    int l, r, u, d;
  };
  const std::vector<Case> cases = {
      {2, 8, 39, 40, 5, 0, 1, 0, 0, 0},  // left wall one level above the walking level
      {2, 8, 39, 40, 5, 1, 0, 0, 0, 0},  // ... which a higher tileHeightOffset walks over
      {2, 8, 39, 40, 4, 0, 0, 0, 0, 0},  // at the walking level: no wall
      {2, 8, 39, 40, 2, 0, 0, 0, 0, 0},  // a pit does not block
      {6, 8, 39, 40, 9, 0, 0, 0, 0, 0},  // the probe stays in its own cell
      {14, 8, 41, 40, 5, 0, 0, 1, 0, 0}, {8, 2, 40, 39, 9, 0, 0, 0, 1, 0},
      {8, 14, 40, 41, 9, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " h" << c.height);
    forgetWorldObjects();
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::localmap[size_t(c.cx)][size_t(c.cy)] = c.height;
    auto o = box(cellX(40) + c.dx, cellY(40) + c.dy, 4, 4);
    o->tileHeightOffset = c.offset;
    o->collide();
    EXPECT_EQ(o->collideL, c.l);
    EXPECT_EQ(o->collideR, c.r);
    EXPECT_EQ(o->collideU, c.u);
    EXPECT_EQ(o->collideD, c.d);
  }
}

TEST_F(CollidableTest, ProbesPastTheLocalMapReadItsBorderCells) {
  // Objects at the very edge of the three by three rooms (the world's corner room among them):
  // every probe reads a border cell, never memory outside the grid.
  World::localmap[0][10] = 9;
  World::localmap[95][95] = 9;
  for (const int room : {0, 50}) {
    World::wX = World::wY = room;
    const float corner = float((room - 1) * 512);
    auto west = box(corner + 2, corner + 10 * 16 + 8, 6, 6);  // left probes at lx = -4
    west->collide();
    EXPECT_EQ(west->collideL, 1) << room;
    auto far = box(corner + 96 * 16 - 2, corner + 96 * 16 - 2, 6, 6);  // reaches cell 96
    ASSERT_EQ(far->isInView(), 1);
    far->collide();
    EXPECT_EQ(far->collideR, 1) << room;
    EXPECT_EQ(far->collideD, 1) << room;
  }
}

TEST_F(CollidableTest, ObjectContactsLieInABandOutsideTheTouchingEdge) {
  // Two boxes of width and height 4: SX = SY = 12, a contact band 6 pixels deep.
  auto self = box(1000 + cellX(0), cellY(40), 4, 4);
  auto other = box(0, 0, 4, 4);
  struct Case {
    float dx, dy;  // other's offset from self
    int l, r, u, d;
  };
  const std::vector<Case> cases = {
      {-12, 0, 0, 0, 0, 0},  // on the band's outer edge: not yet
      {-11.5f, 0, 1, 0, 0, 0},    {-6.5f, 5, 1, 0, 0, 0}, {-6, 0, 0, 0, 0, 0},  // inner edge
      {-8, 7, 0, 0, 0, 0},                                                      // |dy| < SY - 5
      {8, -3, 0, 1, 0, 0},        {0, -8, 0, 0, 1, 0},    {3, 9, 0, 0, 0, 1},
      {-6.5f, -6.5f, 1, 0, 1, 0},  // a corner touches two sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    other->x = self->x + c.dx;
    other->y = self->y + c.dy;
    self->collide();
    EXPECT_EQ(self->collideL, c.l);
    EXPECT_EQ(self->collideR, c.r);
    EXPECT_EQ(self->collideU, c.u);
    EXPECT_EQ(self->collideD, c.d);
    EXPECT_EQ(self->collideSprite, c.l + c.r + c.u + c.d ? other.get() : nullptr);
  }
  // Not solid, passed over (dead), never-hurt, fixed or switched off: no contact.
  other->x = self->x - 8;
  other->y = self->y;
  other->solid = 0;
  self->collide();
  EXPECT_EQ(self->collideL, 0);
  other->solid = 1;
  other->dead = 1;
  self->collide();
  EXPECT_EQ(self->collideL, 0);
  other->dead = 0;
  self->cantHurt = other.get();
  self->collide();
  EXPECT_EQ(self->collideL, 0);
  self->cantHurt = nullptr;
  self->onlyLiving = 1;
  self->collide();
  EXPECT_EQ(self->collideL, 0);
  self->onlyLiving = 0;
  self->fixed = 1;
  self->collide();
  EXPECT_EQ(self->collideL, 0);
  self->fixed = 0;
  self->collide();
  EXPECT_EQ(self->collideL, 1);
}

TEST_F(CollidableTest, SpellEffectsPassTheirOwnerAndRollingCreaturesAndHurtOncePerSide) {
  const float x = cellX(40), y = cellY(40);
  auto caster = box<FakeCreature>(x - 8, y, 4, 4);
  auto rolling = box<FakeCreature>(x + 8, y, 4, 4);
  auto target = box<FakeCreature>(x, y - 8, 4, 4);
  auto bush = box<DestructibleObject>(x, y + 8, 4, 4);
  auto spell = box<FakeSpell>(x, y, 4, 4);
  spell->ownedBy = caster.get();
  spell->hurtOnCollide = 1;
  spell->phyDamage = 3;
  spell->negDamage = 7;
  rolling->roll = 0.5f;
  target->facing = false;

  spell->collide();
  EXPECT_EQ(spell->collideL, 0);  // its owner
  EXPECT_EQ(spell->collideR, 0);  // in the middle of a roll
  EXPECT_EQ(spell->collideU, 1);
  EXPECT_EQ(spell->collideD, 1);  // scenery takes part too
  ASSERT_EQ(target->hurts.size(), 1u);
  EXPECT_EQ(target->hurts[0].attacker, caster.get());
  EXPECT_EQ(target->hurts[0].physical, 3);
  EXPECT_EQ(target->hurts[0].negative, 7);
  EXPECT_EQ(target->hurts[0].unblockable, 1);  // it does not face the spell
  EXPECT_TRUE(caster->hurts.empty());
  EXPECT_TRUE(rolling->hurts.empty());

  // A roll near its end or start no longer passes; a second object on a side already blocked is
  // not hurt in the same call.
  rolling->roll = 0.97f;
  auto second = box<FakeCreature>(x - 1, y - 9, 4, 4);
  spell->collide();
  EXPECT_EQ(spell->collideR, 1);
  EXPECT_EQ(rolling->hurts.size(), 1u);
  EXPECT_EQ(rolling->hurts[0].unblockable, 0);
  EXPECT_EQ(target->hurts.size() + second->hurts.size(), 2u);

  // An object that is no spell effect collides with every creature; contact damage needs
  // hurtOnCollide.
  auto rock = box(x, y, 4, 4);
  rock->collide();
  EXPECT_EQ(rock->collideL, 1);
  EXPECT_EQ(caster->hurts.size(), 0u);
}

TEST_F(CollidableTest, ObjectsBlockTheirCellAndGiveItsTerrainBackWhenTheyMove) {
  World::localmap[41][40] = 7;  // a wall cell
  World::astarmap[41][40] = 1;
  auto o = box(cellX(40) + 8, cellY(40) + 8, 4, 4);
  o->update();
  EXPECT_EQ(o->navHoleX, 40);
  EXPECT_EQ(o->navHoleY, 40);
  EXPECT_EQ(World::astarmap[40][40], 1);

  o->x += 16;  // onto the wall cell
  o->update();
  EXPECT_EQ(World::astarmap[40][40], 0);  // left behind: open again
  EXPECT_EQ(World::astarmap[41][40], 1);
  o->x -= 32;
  o->update();
  EXPECT_EQ(World::astarmap[41][40], 1);  // left behind: still the wall it is
  EXPECT_EQ(World::astarmap[39][40], 1);

  // navHoleShiftY moves the cell; a non-solid object blocks none; a player never does.
  o->navHoleShiftY = 16;
  o->update();
  EXPECT_EQ(World::astarmap[39][40], 0);
  EXPECT_EQ(World::astarmap[39][41], 1);
  o->solid = 0;
  o->update();
  EXPECT_EQ(World::astarmap[39][41], 0);

  auto player = box<FakeCreature>(cellX(20) + 8, cellY(20) + 8, 4, 4);
  player->player = true;
  player->update();
  EXPECT_EQ(player->navHoleX, 20);
  EXPECT_EQ(World::astarmap[20][20], 0);

  // Near room 0 a position west of the world's edge is still in view but off the grid: nothing
  // is written, and its collision test reads the border cells.
  World::wX = World::wY = 1;
  const auto before = World::astarmap;
  auto outside = box(-100, 100, 4, 4);
  ASSERT_EQ(outside->isInView(), 1);
  outside->update();
  outside->update();
  EXPECT_EQ(outside->navHoleX, -6);
  EXPECT_EQ(World::astarmap, before);
}

TEST_F(CollidableTest, PhysicsSlowsMovesAndStops) {
  auto o = box(cellX(40), cellY(40), 4, 4);
  o->addPhysics();
  ASSERT_TRUE(o->physics);
  EXPECT_EQ(o->physics->parent, o.get());
  o->physics->xv = 1;
  const float x0 = o->x;
  o->update();
  EXPECT_FLOAT_EQ(o->physics->xv, 0.97f);
  EXPECT_NEAR(o->x - x0, 0.97f, 4e-3);  // positions near x = 25000 hold about 3 decimals

  // (0.2, 0.05): one more move, then a stop.
  o->physics->xv = 0.2f;
  o->physics->yv = 0.05f;
  const float x1 = o->x, y1 = o->y;
  o->update();
  EXPECT_NEAR(o->x - x1, 0.194f, 4e-3);
  EXPECT_NEAR(o->y - y1, 0.0485f, 4e-3);
  EXPECT_NE(o->x, x1);
  EXPECT_NE(o->y, y1);
  EXPECT_EQ(o->physics->xv, 0);
  EXPECT_EQ(o->physics->yv, 0);

  // Against a wall on the right: it bounces back and moves away.
  World::localmap[41][40] = 9;
  o->x = cellX(41) - 4;
  o->y = cellY(40) + 8;
  o->physics->xv = 2;
  o->update();
  EXPECT_EQ(o->collideR, 1);
  EXPECT_NEAR(o->physics->xv, -2 * 0.97f * 0.8f, 1e-5);
  EXPECT_NEAR(o->x, cellX(41) - 4 - 2 * 0.97f * 0.8f, 1e-3);
}

TEST_F(CollidableTest, LandingBouncesAndRaisesDustWhenFast) {
  auto o = box(cellX(40), cellY(40), 4, 4);
  o->addPhysics();
  PhysicsComponent& p = *o->physics;
  // zv before the step such that after friction and gravity it is exactly -0.2 (or -0.1).
  const float gravity = p.heavy * (p.weight + 0.5f), damping = p.friction - p.weight * 0.01f;
  struct Case {
    float after;
    float bounce;
    int dust;
  };
  for (const Case c : {Case{-0.2f, 0.12f, 1}, Case{-0.1f, 0, 0}, Case{-0.14f, 0.084f, 0}}) {
    SCOPED_TRACE(c.after);
    forgetWorldObjects();
    o = box(cellX(40), cellY(40), 4, 4);
    o->addPhysics();
    o->vertical = 0.05f;
    o->physics->zv = (c.after + gravity) / damping;
    o->update();
    EXPECT_NEAR(o->physics->zv, c.bounce, 1e-5);
    EXPECT_EQ(o->vertical, 0);
    EXPECT_EQ(int(Particle::particles.size()), c.dust);
    if (c.dust) {
      const auto& dust = Particle::particles.front();
      EXPECT_EQ(dust->particleKind, "Dust");
      EXPECT_EQ(dust->startFrame, 20);
      EXPECT_EQ(dust->x, o->x);
    }
  }
  // At rest above the ground it sinks by 0.1 a step, not below 0.
  o->physics->zv = 0;
  o->vertical = 0.25f;
  o->update();
  EXPECT_FLOAT_EQ(o->vertical, 0.15f);
  o->update();
  o->update();
  EXPECT_EQ(o->vertical, 0);
}

TEST_F(CollidableTest, ResetsMakeObjectsCollidableAndDestructibleAgain) {
  auto o = box<DestructibleObject>(5, 6, 4, 4);
  o->startX = 1;
  o->collidable = 0;
  o->destructible = 0;
  o->reset();
  EXPECT_EQ(o->collidable, 1);
  EXPECT_EQ(o->destructible, 1);
  EXPECT_EQ(o->x, 1);
  EXPECT_EQ(o->hurt(nullptr, 1, 1, 1, 1, 0), 0);
}
