// Line picks into a room of the starter world, as the game picks: the engine's LinePick against
// the room mesh that the room builder makes from "map/x50y50.map" (its tree built by the first
// pick), and Bullet's btBvhTriangleMeshShape over the same triangles in the same space, side by
// side (side_by_side.h); same_answers as in collision_vs_bullet.cpp.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bullet/bullet_side.h"
#include "bench/bullet/side_by_side.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/collide/pick.h"
#include "engine/resources/surface.h"
#include "platform/bank.h"
#include "platform/console.h"
#include "world/rooms/map.h"

namespace {

struct Segment {
  float from[3], to[3];
};

struct Room {
  std::shared_ptr<Map> map;
  std::vector<int> tris;
  std::vector<float> verts;  // public space, the entity's scale applied
  std::vector<Segment> segments;
};

// The room built once; its mesh stays the only pickable entity while the benchmarks run.
Room& room() {
  static Room r = [] {
    Room out;
    TGlobal::ClearWorld(1, 0, 0);
    out.map = std::make_shared<Map>();
    const auto file = platform::LoadBank(std::string(GF_DATA_DIR) + "/map/x50y50.map");
    if (!file) return out;
    platform::ConsoleCapture quiet;
    out.map->decode(*file, false);
    out.map->regen(1, 0);
    const auto& mesh = out.map->worldMesh;
    if (!mesh) return out;
    mesh->EntityPickMode(2);
    // The same triangles for Bullet: corners in the given order, public space, scaled as the
    // room's entity is (it has no rotation and sits at the origin).
    const float scale[3] = {1.0f, 0.65f, 1.3f};
    for (const auto& surf : *mesh->surf_list) {
      const int base = static_cast<int>(out.verts.size() / 3);
      for (int v = 0; v < surf->CountVertices(); ++v) {
        out.verts.insert(out.verts.end(), {surf->VertexX(v) * scale[0], surf->VertexY(v) * scale[1],
                                           surf->VertexZ(v) * scale[2]});
      }
      for (int t = 0; t < surf->CountTriangles(); ++t)
        for (int c = 0; c < 3; ++c) out.tris.push_back(base + surf->TriangleVertex(t, c));
    }
    // Picks from above and behind, as the game's tilted camera looks into the room.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int n = 0; n < 4096; ++n) {
      const float to[3] = {33 * unit(rng), 5 * unit(rng), 1.3f * 33 * unit(rng)};
      float d[3] = {unit(rng) - 0.5f, 0.6f + unit(rng), -0.3f - unit(rng)};
      const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      const float reach = 30.0f * (0.5f + 0.5f * unit(rng));
      out.segments.push_back(
          {{to[0] + d[0] / len * reach, to[1] + d[1] / len * reach, to[2] + d[2] / len * reach},
           {to[0], to[1], to[2]}});
    }
    return out;
  }();
  return r;
}

bullet_side::Hit ourPick(const Segment& s) {
  const auto hit = TPick::LinePick(s.from[0], s.from[1], s.from[2], s.to[0] - s.from[0],
                                   s.to[1] - s.from[1], s.to[2] - s.from[2], 0);
  bullet_side::Hit out;
  out.hit = hit != nullptr;
  if (out.hit) out.fraction = TPick::picked_time, out.triangle = TPick::picked_triangle;
  return out;
}

bullet_side::Hit bulletPick(const bullet_side::Mesh& mesh, const Segment& s) {
  return mesh.ray(btVector3(s.from[0], s.from[1], s.from[2]), btVector3(s.to[0], s.to[1], s.to[2]));
}

void LinePick(benchmark::State& state) {
  Room& r = room();
  if (r.tris.empty()) return state.SkipWithError("the starter world's room x50y50 did not load");
  const bullet_side::Mesh bullet(r.tris, r.verts);
  int same = 0;
  for (const Segment& s : r.segments) {
    const bullet_side::Hit a = ourPick(s), b = bulletPick(bullet, s);
    if (a.hit == b.hit && (!a.hit || std::fabs(a.fraction - b.fraction) <= 0.0001f)) ++same;
  }
  state.counters["same_answers"] = double(same) / double(r.segments.size());
  state.counters["triangles"] = double(r.tris.size() / 3);
  const size_t count = r.segments.size();
  bullet_side::sideBySide(
      state, [&](size_t i) { return ourPick(r.segments[i % count]); },
      [&](size_t i) { return bulletPick(bullet, r.segments[i % count]); });
}
BENCHMARK(LinePick)->Name("LinePick/room");

}  // namespace
