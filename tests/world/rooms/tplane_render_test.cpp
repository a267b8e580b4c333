// The ground plane on screen under the game's camera and sea fog: near the camera it shows its own
// colour, fading into the fog colour with distance. Runs under a virtual X server with software
// OpenGL and reads back real pixels; without a display it skips (fails under CI).

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/commands.h"
#include "engine/render/global.h"
#include "engine/handles.h"
#include "platform/display.h"
#include "world/rooms/tplane.h"
#include "world/world_state.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
using Rgb = std::array<int, 3>;

Rgb pixel(int x, int y) {
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

int distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The display this test opens at its own size is closed after it, for the next test to open its
// own.
class GroundPlaneOnScreen : public FreshState<resetWorldState> {
 protected:
  void TearDown() override {
    platform::CloseDisplay();
    FreshState::TearDown();
  }
};

TEST_F(GroundPlaneOnScreen, ShowsItsColourNearTheCameraAndFadesIntoTheFog) {
  if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
  VexelInit();
  Graphics3D(kWidth, kHeight, 32, 0, 60);
  if (!TGlobal::display_open) GF_NO_DISPLAY("no OpenGL display");

  // The world's camera and the sea: range 15 to 110, a 35-degree view tilted 26 degrees down
  // from 18 units up; fog from 25 to 85 in the sea's colour, the ground full-bright in its own.
  const Rgb fog{182, 233, 255}, ground{102, 153, 255};
  auto camera = CreateCamera();
  MoveEntity(camera, 16, 18, -24);
  CameraRange(camera, 15, 110);
  CameraZoom(camera, 1 / std::tan(17.5f * 3.14159265f / 180));
  RotateEntity(camera, 26, 0, 0);
  CameraFogMode(camera, 1);
  CameraFogRange(camera, 25, 85);
  CameraFogColor(camera, float(fog[0]), float(fog[1]), float(fog[2]));
  CameraClsColor(camera, 0, 0, 0);

  auto plane = TPlane::CreatePlane();
  TPlane::UpdatePlanes(camera);
  EntityFX(plane->mesh, 1);
  EntityColor(plane->mesh, float(ground[0]), float(ground[1]), float(ground[2]));
  RenderWorld();
  glFinish();

  // Near the bottom of the screen the ground is about 28 units away: nearly its own colour.
  const Rgb nearGround = pixel(kWidth / 2, kHeight - 4);
  EXPECT_GT(distance(nearGround, fog), 100) << nearGround[0] << "," << nearGround[1];
  EXPECT_LT(distance(nearGround, ground), 40) << nearGround[0] << "," << nearGround[1];
  // Farther up the screen the ground lies farther away and is paler, toward the fog colour.
  const Rgb middle = pixel(kWidth / 2, kHeight / 2);
  const Rgb far = pixel(kWidth / 2, 4);
  EXPECT_GT(middle[0], nearGround[0] + 10);
  EXPECT_GE(far[0], middle[0]);
  EXPECT_LT(distance(far, fog), distance(nearGround, fog));
}

}  // namespace
