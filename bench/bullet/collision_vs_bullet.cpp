// Ray and swept-sphere picks through the collision library's tree (C_Pick, as the engine calls
// it) and through Bullet's btBvhTriangleMeshShape, on the same meshes and the same segments:
// a noisy 50 x 50 height grid (5,000 triangles) and a room of 32 x 32 raised columns (10,240
// triangles), each side by side (side_by_side.h). The counter same_answers is the share of
// segments on which both sides agree (hit or miss, and the time within 0.0001 for rays, 0.002 for
// spheres, whose Bullet cast converges only that far).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/bullet/bullet_side.h"
#include "bench/bullet/side_by_side.h"
#include "collision/collision.h"
#include "collision/interface.h"
#include "collision/results.h"
#include "tests/collision/test_meshes.h"

namespace {

using collision::Vector;
using collision_test::Owned;
using collision_test::Surface;

Surface heightGrid(int cells) {
  Surface s;
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) s.addVertex(float(x), 1.5f * unit(rng), float(z));
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const int v = z * (cells + 1) + x;
      s.addQuad(v, v + cells + 1, v + cells + 2, v + 1);
    }
  return s;
}

struct Segment {
  Vector from, to;
};

// Segments from above and around the mesh down into it (its x and z run from 0 to extent).
std::vector<Segment> segments(float extent) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Segment> out;
  for (int n = 0; n < 4096; ++n) {
    const Vector to(extent * unit(rng), 3 * unit(rng), extent * unit(rng));
    Vector dir(unit(rng) - 0.5f, 0.2f + unit(rng), unit(rng) - 0.5f);
    dir = dir.normalized() * (20.0f * (0.2f + 0.8f * unit(rng)));
    out.push_back({to + dir, to});
  }
  return out;
}

struct Case {
  std::string name;
  Surface surface;
  float extent;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {{"grid5000", heightGrid(50), 50.0f},
                                        {"room10240", collision_test::roomSurface(32), 32.0f}};
  return all;
}

// Our side: one tree, one reused collision, the identity transform.
struct Ours {
  Owned<C_MeshCollider> tree;
  Owned<C_CollisionInfo> info;
  Owned<C_Line> line;
  Owned<C_Collision> coll;
  collision::Transform identity;

  explicit Ours(const Surface& s)
      : tree(collision_test::makeTree({s})),
        info(C_CreateCollisionInfoObject(nullptr, nullptr, nullptr)),
        line(C_CreateLineObject(0, 0, 0, 0, 0, 0)),
        coll(C_CreateCollisionObject()) {}

  bullet_side::Hit pick(const Segment& s, float radius) {
    const Vector d = s.to - s.from;
    C_UpdateLineObject(line.get(), s.from.x, s.from.y, s.from.z, d.x, d.y, d.z);
    C_ResetCollisionObject(coll.get());
    bullet_side::Hit hit;
    hit.hit = C_Pick(info.get(), line.get(), radius, coll.get(), &identity, tree.get(),
                     C_METHOD_POLYGON) == 1;
    if (hit.hit) {
      hit.fraction = C_CollisionTime();
      hit.triangle = C_CollisionTriangle();
    }
    return hit;
  }
};

bullet_side::Mesh bulletMesh(const Surface& s) {
  return bullet_side::Mesh(std::vector<int>(s.tris.begin(), s.tris.end()), s.verts);
}

btVector3 bt(const Vector& v) { return btVector3(v.x, v.y, v.z); }

// The share of segments on which both sides agree.
double sameAnswers(Ours& ours, const bullet_side::Mesh& bullet, const std::vector<Segment>& segs,
                   float radius) {
  const btSphereShape ball(radius);
  const float tolerance = radius > 0 ? 0.002f : 0.0001f;
  int same = 0;
  for (const Segment& s : segs) {
    const bullet_side::Hit a = ours.pick(s, radius);
    const bullet_side::Hit b =
        radius > 0 ? bullet.sphere(ball, bt(s.from), bt(s.to)) : bullet.ray(bt(s.from), bt(s.to));
    if (a.hit == b.hit && (!a.hit || std::fabs(a.fraction - b.fraction) <= tolerance)) ++same;
  }
  return double(same) / double(segs.size());
}

void Run(benchmark::State& state, const Case& c, float radius) {
  Ours ours(c.surface);
  const std::vector<Segment> segs = segments(c.extent);
  const bullet_side::Mesh bullet = bulletMesh(c.surface);
  const btSphereShape ball(radius);
  state.counters["same_answers"] = sameAnswers(ours, bullet, segs, radius);
  state.counters["triangles"] = c.surface.triangleCount();
  bullet_side::sideBySide(
      state, [&](size_t i) { return ours.pick(segs[i % segs.size()], radius); },
      [&](size_t i) {
        const Segment& s = segs[i % segs.size()];
        return radius > 0 ? bullet.sphere(ball, bt(s.from), bt(s.to))
                          : bullet.ray(bt(s.from), bt(s.to));
      });
}

const bool registered = [] {
  for (const Case& c : cases()) {
    for (const auto& [query, radius] : {std::pair{"Ray", 0.0f}, std::pair{"Sphere", 0.5f}}) {
      const float r = radius;
      benchmark::RegisterBenchmark((std::string(query) + "/" + c.name).c_str(),
                                   [&c, r](benchmark::State& s) { Run(s, c, r); });
    }
  }
  return true;
}();

}  // namespace
