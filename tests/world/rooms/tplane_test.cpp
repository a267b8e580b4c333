// The ground plane: built once for the camera's range as a grid of small cells, kept under the
// camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"
#include "platform/console.h"
#include "tests/support/fresh_state.h"
#include "world/rooms/tplane.h"
#include "world/world_state.h"

namespace {

int redrawnLines(const platform::ConsoleCapture& console) {
  const auto lines = console.lines();
  return int(std::count(lines.begin(), lines.end(), std::string("redrawn!")));
}

using GroundPlane = FreshState<resetWorldState>;

}  // namespace

TEST_F(GroundPlane, BuiltOnceForTheRangeAndFollowsTheCameraInXAndZ) {
  auto camera = TCamera::CreateCamera(nullptr);
  camera->CameraRange(15, 110);
  camera->PositionEntity(16, 18, -24);

  platform::ConsoleCapture console;
  auto plane = TPlane::CreatePlane();
  EXPECT_EQ(plane->mesh, nullptr);
  EXPECT_EQ(plane->range, 0);
  TPlane::UpdatePlanes(camera);
  ASSERT_NE(plane->mesh, nullptr);
  EXPECT_FLOAT_EQ(plane->range, 95);
  // A square grid from -95 to 95 in x and z, in cells no wider than the cell size, so that the
  // fog worked out at its vertices can show a gradient.
  const auto s = plane->surf;
  const int cells = int(std::lround(std::sqrt(double(s->no_tris) / 2)));
  ASSERT_EQ(s->no_tris, 2 * cells * cells);
  ASSERT_EQ(s->no_verts, (cells + 1) * (cells + 1));
  EXPECT_LE(190.0f / float(cells), TPlane::kCellSize);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int v = 0; v < s->no_verts; ++v) {
    SCOPED_TRACE(v);
    minX = std::min(minX, s->VertexX(v));
    maxX = std::max(maxX, s->VertexX(v));
    minZ = std::min(minZ, s->VertexZ(v));
    maxZ = std::max(maxZ, s->VertexZ(v));
    EXPECT_FLOAT_EQ(s->VertexY(v), 0);
    // Texture coordinates equal x and z: the texture repeats once per engine unit.
    EXPECT_FLOAT_EQ(s->VertexU(v), s->VertexX(v));
    EXPECT_FLOAT_EQ(s->VertexV(v), s->VertexZ(v));
    EXPECT_NEAR(s->VertexNY(v), 1, 1e-6) << "smooth normals of a flat grid point up";
  }
  EXPECT_FLOAT_EQ(minX, -95);
  EXPECT_FLOAT_EQ(maxX, 95);
  EXPECT_FLOAT_EQ(minZ, -95);
  EXPECT_FLOAT_EQ(maxZ, 95);
  // Every triangle faces up, wound as the single quad's were, and none is degenerate.
  for (int t = 0; t < s->no_tris; ++t) {
    SCOPED_TRACE(t);
    EXPECT_GT(s->TriangleNY(t), 0);
    EXPECT_FLOAT_EQ(s->TriangleNX(t), 0);
    EXPECT_FLOAT_EQ(s->TriangleNZ(t), 0);
  }
  EXPECT_FLOAT_EQ(plane->mesh->EntityX(), 16);
  EXPECT_FLOAT_EQ(plane->mesh->EntityY(), 0);
  EXPECT_FLOAT_EQ(plane->mesh->EntityZ(), -24);

  const auto mesh = plane->mesh;
  camera->PositionEntity(-40, 50, 300);
  camera->CameraRange(15, 110.00005f);  // within 0.0001: the same quad
  TPlane::UpdatePlanes(camera);
  EXPECT_EQ(plane->mesh, mesh);
  EXPECT_FLOAT_EQ(plane->mesh->EntityX(), -40);
  EXPECT_FLOAT_EQ(plane->mesh->EntityY(), 0);
  EXPECT_FLOAT_EQ(plane->mesh->EntityZ(), 300);
  EXPECT_EQ(redrawnLines(console), 1);

  camera->CameraRange(10, 110);  // a real change rebuilds
  TPlane::UpdatePlanes(camera);
  EXPECT_NE(plane->mesh, mesh);
  EXPECT_TRUE(mesh->Freed());
  EXPECT_EQ(redrawnLines(console), 2);

  plane->FreeEntity();
  EXPECT_TRUE(TPlane::planeList.empty());
  EXPECT_EQ(plane->mesh, nullptr);
  camera->FreeEntity();
}
