// The neighbour grid against walks over the whole list: the objects it finds under a rectangle,
// in list order, in a seeded scene with objects on cell borders and far outside the grid; update
// walks of a busy seeded scene (objects moving across cells, jumping out of the grid and back,
// moved by others, appended and removed during the walk and during a search) answering every
// collision, hurt, creature search and rolling test exactly as the walks over the whole list; and
// the check that reports an object moved outside its own update.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/fresh_state.h"
#include "tests/support/missing.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/objects/collidable_object.h"
#include "world/objects/destructible_object.h"
#include "world/objects/particle.h"
#include "world/objects/spark.h"
#include "world/objects/sprite.h"
#include "world/scenery/small_destructible_scenery.h"
#include "world/world.h"
#include "world/world_state.h"

namespace {

constexpr int ROOM = 50;
constexpr float GRID_X = (ROOM - 2) * 512;  // the grid's corner while room (50, 50) is current
constexpr float ROOM_X = ROOM * 512;        // the current room's corner
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

class NeighbourGridTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    platform::ResetRandom();
    World::wX = World::wY = ROOM;
    World::playHeight = 4;
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
  }
  void TearDown() override {
    Sprite::neighbours.end();
    FreshState::TearDown();
  }
};

// Objects of the list, in list order, whose position lies inside the rectangle (bounds included)
// and which the grid holds.
std::vector<Sprite*> insideByWholeWalk(float x0, float y0, float x1, float y1) {
  std::vector<Sprite*> out;
  for (const auto& s : Sprite::sprites.items())
    if (s->inNeighbourGrid() && s->x >= x0 && s->x <= x1 && s->y >= y0 && s->y <= y1)
      out.push_back(s.get());
  return out;
}

// Checks one search of the grid against the whole walk: the objects it visits come in list order,
// and those of them inside the rectangle are exactly the whole walk's.
void expectSameAsWholeWalk(float x0, float y0, float x1, float y1) {
  std::vector<int> order;
  for (const auto& s : Sprite::sprites.items()) s->i = int(order.size()), order.push_back(0);
  std::vector<Sprite*> inside;
  int last = -1;
  Sprite::neighbours.forEachNear(x0, y0, x1, y1, [&](Sprite& s) {
    EXPECT_GT(s.i, last) << "out of list order";
    last = s.i;
    if (s.inNeighbourGrid() && s.x >= x0 && s.x <= x1 && s.y >= y0 && s.y <= y1)
      inside.push_back(&s);
  });
  EXPECT_EQ(inside, insideByWholeWalk(x0, y0, x1, y1))
      << "rectangle (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ")";
}

}  // namespace

TEST_F(NeighbourGridTest, ASearchFindsWhatTheWholeWalkFindsInListOrder) {
  std::mt19937 rng(5);
  const auto anywhere = [&] { return GRID_X - 300 + float(rng() % 3200); };
  // Collidable objects spread over the grid and beyond it, many on cell borders and corners, some
  // far outside or at no position at all; sparks and particles, which the grid leaves out.
  const float odd[] = {1e30f, -1e30f, INF, -INF, NaN, GRID_X, GRID_X + 2560, GRID_X - 0.001f};
  for (int k = 0; k < 600; ++k) {
    std::shared_ptr<Sprite> s;
    if (k % 7 == 5)
      s = Sprite::New<Spark>();
    else if (k % 7 == 6)
      s = Particle::make("Dust", 1, 0, 0, 0, 0, -1, nullptr);
    else
      s = Sprite::New<CollidableObject>();
    s->x = anywhere(), s->y = anywhere();
    if (k % 3 == 0) s->x = GRID_X + float(32 * int(rng() % 90) - 160);  // on a cell border
    if (k % 4 == 0) s->y = GRID_X + float(32 * int(rng() % 90) - 160);
    if (k % 50 == 7) s->x = odd[rng() % 8];
    if (k % 50 == 9) s->y = odd[rng() % 8];
  }
  Sprite::neighbours.begin(ROOM, ROOM);

  std::vector<std::array<float, 4>> rects = {
      {GRID_X, GRID_X, GRID_X + 32, GRID_X + 32},               // one cell, borders included
      {GRID_X + 64, GRID_X + 64, GRID_X + 64, GRID_X + 64},     // a point on a corner
      {GRID_X - 100, GRID_X + 200, GRID_X + 40, GRID_X + 300},  // across the grid's edge
      {GRID_X + 2500, GRID_X + 2500, GRID_X + 2700, GRID_X + 2700},
      {-INF, -INF, INF, INF},                                    // everything
      {1e29f, 1e29f, 1e31f, 1e31f},                              // far outside only
      {GRID_X + 300, GRID_X + 300, GRID_X + 200, GRID_X + 400},  // empty: corners swapped
  };
  for (int k = 0; k < 200; ++k) {
    const float x = anywhere(), y = anywhere(), w = float(rng() % 200), h = float(rng() % 200);
    rects.push_back({x, y, x + w, y + h});
  }
  for (const auto& r : rects) expectSameAsWholeWalk(r[0], r[1], r[2], r[3]);

  // Objects moved the sanctioned way: loosened, moved anywhere (out of the grid and back), then
  // some placed again.
  const auto objects = Sprite::sprites.items();
  for (int k = 0; k < 300; ++k) {
    Sprite& s = *objects[rng() % objects.size()];
    Sprite::neighbours.loosen(s);
    s.x = k % 10 == 0 ? odd[rng() % 8] : anywhere();
    s.y = anywhere();
    if (k % 2 == 0) Sprite::neighbours.place(s);
  }
  for (const auto& r : rects) expectSameAsWholeWalk(r[0], r[1], r[2], r[3]);
}

namespace {

// ---- A busy scene for update walks ----

// Everything the scene's objects draw and write: one generator, so that two runs that update the
// same objects in the same order draw the same numbers, and one log of what they saw.
struct Run {
  std::mt19937 rng{17};
  std::vector<std::string> log;
  int made = 0;
  // Every object made, so that one taken out of the list stays alive for the objects that still
  // point at it (collideSprite).
  std::vector<std::shared_ptr<Sprite>> kept;

  float uniform(float lo, float hi) { return lo + (hi - lo) * float(rng() % 100001) / 100000.0f; }
  bool oneIn(unsigned n) { return rng() % n == 0; }
  // Somewhere in the current room and around it, now and then on a cell border.
  float coordinate() {
    const float c = uniform(ROOM_X - 200, ROOM_X + 700);
    return oneIn(4) ? GRID_X + 32 * std::floor((c - GRID_X) / 32) : c;
  }
  template <class T>
  std::shared_ptr<T> make(float x, float y, int w, int h) {
    auto o = Sprite::New<T>();
    o->name = std::to_string(made++);
    o->x = o->startX = x;
    o->y = o->startY = y;
    o->width = w;
    o->height = h;
    kept.push_back(o);
    return o;
  }
  void note(const std::string& line) { log.push_back(line); }
};
Run* run = nullptr;

std::string nameOf(const Sprite* s) { return s ? s->name : "-"; }

// What a collision test found.
void noteContacts(const CollidableObject& o) {
  run->note("collide " + o.name + " " + std::to_string(o.collideL) + std::to_string(o.collideR) +
            std::to_string(o.collideU) + std::to_string(o.collideD) + " " +
            nameOf(o.collideSprite) + " at " + platform::Str(double(o.x)) + "," +
            platform::Str(double(o.y)));
}

// A box sliding, bouncing off walls and objects, and hurting what it touches now and then.
struct Mover : CollidableObject {
  void update() override {
    CollidableObject::update();
    if (isInView()) noteContacts(*this);
  }
};

// A box that jumps somewhere else before its collision test: across cells, out of the grid and
// back, onto cell borders.
struct Jumper : CollidableObject {
  void update() override {
    if (run->oneIn(3)) {
      x = run->oneIn(8) ? ROOM_X + 5000 : run->coordinate();
      y = run->coordinate();
    }
    CollidableObject::update();
    if (isInView()) noteContacts(*this);
  }
};

// Something to hit: it notes every blow and, now and then, leaves the list, moves away (loosened
// first), dies, brings a new object into the list, or tests its own contacts at once (a search
// inside a search).
struct Target : DestructibleObject {
  int hurt(Sprite* attacker, float physical, float, float, float, int unblockable) override {
    run->note("hurt " + name + " by " + nameOf(attacker) + " " + platform::Str(double(physical)) +
              " " + std::to_string(unblockable));
    switch (run->rng() % 8) {
      case 0: {
        const std::shared_ptr<Sprite> keep = shared_from_this();
        sprites.remove(*this);
        break;
      }
      case 1:
        neighbours.loosen(*this);
        x = run->coordinate();
        y = run->coordinate();
        break;
      case 2:
        dead = 1;
        break;
      case 3:
        run->make<Target>(x + run->uniform(-20, 20), y + run->uniform(-20, 20), 5, 5);
        break;
      case 4:
        collide();
        noteContacts(*this);
        break;
      default:
        break;
    }
    return 0;
  }
};

// Moves another object of the scene (loosening it first), and now and then brings objects into the
// list or takes one out.
struct Shover : CollidableObject {
  void update() override {
    CollidableObject::update();
    const auto all = sprites.items();
    Sprite& other = *all[run->rng() % all.size()];
    neighbours.loosen(other);
    other.x += run->uniform(-48, 48);
    other.y += run->uniform(-48, 48);
    if (run->oneIn(3)) {
      auto m = run->make<Mover>(run->coordinate(), run->coordinate(), 4, 4);
      m->addPhysics();
      m->physics->xv = run->uniform(-3, 3);
      m->physics->yv = run->uniform(-3, 3);
    }
    if (run->oneIn(4)) {
      Sprite& gone = *all[run->rng() % all.size()];
      if (&gone != this) {
        const std::shared_ptr<Sprite> keep = gone.shared_from_this();
        sprites.remove(gone);
      }
    }
  }
};

// A creature that looks for the nearest creature ahead and rolls into pots.
struct Looker : worldtest::FakeCreature {
  void update() override {
    CollidableObject::update();
    x += run->uniform(-6, 6);
    y += run->uniform(-6, 6);
    a = run->uniform(-180, 180);
    roll = run->oneIn(2) ? 0.8f : -1;
    const auto ahead = getNearestCreatureAhead(int(run->rng() % 2), run->uniform(0, 200), 75);
    run->note("ahead " + name + " " + nameOf(ahead.get()));
  }
  int hurt(Sprite* attacker, float, float, float, float, int) override {
    run->note("hurt " + name + " by " + nameOf(attacker));
    return 0;
  }
};

// A pot that notes when a rolling creature breaks it.
struct Pot : SmallDestructibleScenery {
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override {
    if (destructible) run->note("pot " + name + " broken by " + nameOf(attacker));
    return SmallDestructibleScenery::hurt(attacker, physical, stun, positive, negative,
                                          unblockable);
  }
};

// The scene: a few hundred objects of every kind above around the current room, plus sparks,
// particles and objects far away; walls on some cells.
void buildScene() {
  for (int cx = 0; cx < 97; ++cx)
    for (int cy = 0; cy < 97; ++cy)
      World::localmap[size_t(cx)][size_t(cy)] = run->oneIn(25) ? 8 : 4;
  for (int k = 0; k < 360; ++k) {
    const float x = run->coordinate(), y = run->coordinate();
    switch (k % 12) {
      case 0:
      case 1:
      case 2: {
        auto m = run->make<Mover>(x, y, 2 + int(run->rng() % 6), 2 + int(run->rng() % 6));
        m->addPhysics();
        m->physics->xv = run->uniform(-3, 3);
        m->physics->yv = run->uniform(-3, 3);
        m->hurtOnCollide = run->oneIn(2) ? 1 : 0;
        m->phyDamage = 1;
        break;
      }
      case 3:
        run->make<Jumper>(x, y, 4, 4)->hurtOnCollide = 1;
        break;
      case 4:
      case 5:
      case 6:
        run->make<Target>(x, y, 3 + int(run->rng() % 12), 3 + int(run->rng() % 4));
        break;
      case 7:
        if (run->oneIn(3))
          run->make<Shover>(x, y, 4, 4);
        else
          Particle::make("Dust", 1, x, y, 0, 0, -1, nullptr)->lifetime = 1e9f;
        break;
      case 8:
        run->make<Looker>(x, y, 6, 6)->facing = true;
        break;
      case 9:
        run->make<Pot>(x, y, 3, 2);
        break;
      case 10:
        Sprite::New<Spark>()->x = x;
        break;
      default:
        run->make<Target>(x + 3000 * float(k % 3), y - 2000, 6, 6);  // out of view, far
        break;
    }
  }
}

// Forty update walks of the scene, through Sprite::updateAll or through the walk it had before
// the grid (every search then walks the whole list); answers what the objects noted.
std::vector<std::string> walkTheScene(bool throughTheGrid) {
  resetWorldState();
  platform::ResetRandom();
  World::wX = World::wY = ROOM;
  World::localmap.assign(97, std::vector<int>(97, 4));
  World::astarmap.assign(97, std::vector<int>(97, 0));
  Run r;
  run = &r;
  buildScene();
  for (int walk = 0; walk < 40; ++walk) {
    r.note("walk " + std::to_string(walk));
    worldtest::updateWalk(throughTheGrid);
  }
  for (const auto& s : Sprite::sprites.items()) {
    const auto* o = s->asCollidable();
    r.note("end " + s->name + " " + platform::Str(double(s->x)) + "," +
           platform::Str(double(s->y)) + " " + std::to_string(s->dead) +
           (o ? " " + std::to_string(o->navHoleX) + "," + std::to_string(o->navHoleY) : ""));
  }
  run = nullptr;
  return r.log;
}

}  // namespace

TEST_F(NeighbourGridTest, UpdateWalksAnswerAsWalksOverTheWholeList) {
  platform::ConsoleCapture quiet;
  const std::vector<std::string> whole = walkTheScene(false);
  const std::vector<std::string> grid = walkTheScene(true);
  // A busy scene: contacts, blows, creatures found ahead and pots broken.
  const auto count = [&](const std::string& start) {
    int n = 0;
    for (const auto& line : whole) n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_GT(count("hurt"), 50);
  EXPECT_GT(count("pot"), 3);
  int found = 0;
  for (const auto& line : whole) found += line.rfind("ahead", 0) == 0 && line.back() != '-';
  EXPECT_GT(found, 20);
  ASSERT_FALSE(HasFailure());

  const std::size_t n = std::min(whole.size(), grid.size());
  for (std::size_t k = 0; k < n; ++k)
    ASSERT_EQ(grid[k], whole[k]) << "line " << k << " of " << whole.size();
  EXPECT_EQ(grid.size(), whole.size());
}

TEST_F(NeighbourGridTest, AnObjectMovedOutsideItsUpdateWithoutLooseningIsReported) {
  if (!NeighbourGrid::checkCompiledIn())
    GF_MISSING(
        "this build leaves the neighbour grid's check out (Debug builds and "
        "-DGF_CHECK_NEIGHBOURS=ON have it)");
  // During the walk a mover shoves a box across cells: loosened first, nothing is reported;
  // without, the check reports the box and still finds it where it now stands.
  for (const bool loosen : {true, false}) {
    resetWorldState();
    World::wX = World::wY = ROOM;
    std::vector<std::string> reports;
    const auto previous = Sprite::neighbours.checking();
    Sprite::neighbours.setChecking([&](const std::string& line) { reports.push_back(line); });

    auto box = Sprite::New<CollidableObject>();
    box->kind = "Shoved Box";
    box->x = ROOM_X + 100, box->y = ROOM_X + 100, box->width = box->height = 4;
    struct Shove : CollidableObject {
      CollidableObject* box = nullptr;
      bool loosen = true;
      void update() override {
        if (loosen) neighbours.loosen(*box);
        box->x = x - 9;  // to this object's left side, three cells away
        box->y = y;
        collide();
      }
    };
    auto shove = Sprite::New<Shove>();
    shove->box = box.get();
    shove->loosen = loosen;
    shove->x = ROOM_X + 200, shove->y = ROOM_X + 100, shove->width = shove->height = 4;
    box->fixed = 1;

    Sprite::updateAll();
    Sprite::neighbours.setChecking(previous);
    EXPECT_EQ(shove->collideL, 1) << loosen;
    EXPECT_EQ(shove->collideSprite, box.get()) << loosen;
    if (loosen) {
      EXPECT_EQ(reports, std::vector<std::string>{});
    } else {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NE(reports[0].find("\"Shoved Box\""), std::string::npos) << reports[0];
      EXPECT_NE(reports[0].find("without being loosened"), std::string::npos) << reports[0];
    }
  }
}
