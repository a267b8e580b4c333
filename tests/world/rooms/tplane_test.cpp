// The ground plane: built once for the camera's range, kept under the camera.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/surface.h"
#include "platform/console.h"
#include "world/rooms/tplane.h"

namespace {

int redrawnLines(const platform::ConsoleCapture& console) {
  const auto lines = console.lines();
  return int(std::count(lines.begin(), lines.end(), std::string("redrawn!")));
}

}  // namespace

TEST(GroundPlane, BuiltOnceForTheRangeAndFollowsTheCameraInXAndZ) {
  TPlane::planeList.clear();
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
  const auto s = plane->surf;
  ASSERT_EQ(s->no_verts, 4);
  ASSERT_EQ(s->no_tris, 2);
  const float corners[4][2] = {{-95, 95}, {95, 95}, {95, -95}, {-95, -95}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_FLOAT_EQ(s->VertexX(v), corners[v][0]);
    EXPECT_FLOAT_EQ(s->VertexY(v), 0);
    EXPECT_FLOAT_EQ(s->VertexZ(v), corners[v][1]);
    EXPECT_FLOAT_EQ(s->VertexU(v), corners[v][0]);
    EXPECT_FLOAT_EQ(s->VertexV(v), corners[v][1]);
    EXPECT_NEAR(s->VertexNY(v), 1, 1e-6) << "smooth normals of a flat quad point up";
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
