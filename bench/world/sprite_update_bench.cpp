// One update walk of the world objects (Sprite::updateAll) with a mixed scene in view of the
// current room: solid scenery, thrown objects in motion, torches made by their kind name, sparks
// and pooled particles, at 300, 500, 1,000 and 2,000 objects. Every collidable object tests its
// collisions against the objects near it (through the neighbour grid), so the walk grows with the
// objects in view, not with their square.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "world/objects/destructible_object.h"
#include "world/objects/particle.h"
#include "world/objects/spark.h"
#include "world/objects/sprite.h"
#include "world/world.h"

namespace {

constexpr int ROOM = 50;
constexpr float CORNER = ROOM * 512;

void clearObjects() {
  for (const auto& s : Sprite::sprites.items()) s->destroy();
  Sprite::sprites.clear();
  Particle::particles.clear();
}

// The mixed scene of count objects inside the current room, seeded.
struct Scene {
  std::vector<std::shared_ptr<Spark>> sparks;
  std::vector<std::shared_ptr<CollidableObject>> movers;
  std::mt19937 rng{11};

  float place() { return CORNER + 32 + float(rng() % 448); }

  explicit Scene(int count) {
    World::wX = World::wY = ROOM;
    // Flat ground at the walking level with a ring of wall around the current room.
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
    for (int k = 32; k < 64; ++k)
      World::localmap[32][size_t(k)] = World::localmap[63][size_t(k)] =
          World::localmap[size_t(k)][32] = World::localmap[size_t(k)][63] = 8;

    const char* particleKinds[] = {"Dust", "SmallFoliage", "HealingSparkle", "NegativeSparkle"};
    for (int k = 0; k < count; ++k) {
      const float x = place(), y = place();
      switch (k % 10) {
        case 0:
        case 1: {  // solid scenery
          auto o = Sprite::New<DestructibleObject>();
          o->x = x, o->y = y, o->width = o->height = 6;
          o->setGraphic("Loot", 16, 16, 1024, 3, 1);
          break;
        }
        case 2: {  // a thrown object sliding and bouncing
          auto o = Sprite::New<CollidableObject>();
          o->x = x, o->y = y, o->width = o->height = 4;
          o->setGraphic("Loot", 16, 16, 1024, 3, 1);
          o->addPhysics();
          movers.push_back(o);
          break;
        }
        case 3: {  // a torch, made by its kind name as the object file's are
          auto o = Sprite::Create("Wall Torch");
          o->x = x, o->y = y;
          break;
        }
        case 4: {
          auto s = Sprite::New<Spark>();
          s->x = x, s->y = y;
          sparks.push_back(s);
          break;
        }
        default: {  // particles that live through the whole run
          auto p = Particle::make(particleKinds[k % 4], 1, x, y, 0, 0, -1, nullptr);
          p->lifetime = 1e9f;
        }
      }
    }
    kick();
  }

  // Sets the sparks going again and the thrown objects moving (between timed walks every so often).
  void kick() {
    for (const auto& s : sparks) s->timer = 0, s->dead = 0;
    for (const auto& o : movers) {
      o->physics->xv = float(int(rng() % 5) - 2);
      o->physics->yv = float(int(rng() % 5) - 2);
      o->physics->zv = 0.3f;
    }
  }
};

void SpriteUpdateAll(benchmark::State& state) {
  // The pictures from the game's data folder, so that no missing file is reported.
  const testsupport::WorkingFolder working(GF_DATA_DIR);
  // The grid's check set as the game sets it: it costs a walk of the whole list at every search
  // in a build that compiles it in, and nothing in one that leaves it out.
  Sprite::neighbours.setChecking([](const std::string&) {});
  {
    Scene scene(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
      Sprite::updateAll();
      if (++n % 20 == 0) scene.kick();
    }
    state.counters["objects"] = double(Sprite::sprites.count());
  }
  clearObjects();
  Sprite::neighbours.setChecking(nullptr);
}
BENCHMARK(SpriteUpdateAll)->Arg(300)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
