// The game's view for rendering tests of world objects and creatures: a 640 x 480 display opened
// once per test suite, the game's camera over room (50, 50) as one player sees it, and pixels read
// back from the frame drawn.
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdlib>

#include "engine/commands.h"
#include "engine/render/global.h"
#include "engine/handles.h"
#include "platform/degrees.h"
#include "world/program_state.h"
#include "world/world.h"

namespace worldtest {

constexpr int kViewWidth = 640, kViewHeight = 480;

// Opens the display for a test suite (FreshState closes it when the suite ends); does nothing
// without an X display (the test then finds TGlobal::display_open false).
inline void openGameViewDisplay() {
  if (!std::getenv("DISPLAY") || TGlobal::display_open) return;
  TGlobal::VexelInit();
  Graphics3D(kViewWidth, kViewHeight, 32, 0, 60);
}

// The game's camera: 18 units up, tilted 26 degrees down, the field of view of one player, over
// room (50, 50) on a black clear; DW and DH the display's size.
inline void makeGameCamera() {
  World::wX = World::wY = 50;
  DW = kViewWidth;
  DH = kViewHeight;
  cam = CreateCamera();
  CameraClsColor(cam, 0, 0, 0);
  CameraRange(cam, 1, 200);
  CameraZoom(cam, 1 / platform::degTan(35.0f / 2));
  PositionEntity(cam, 16, 18, -7);
  RotateEntity(cam, 26, 0, 0);
}

// RGB of the back-buffer pixel at window point (x, y), y counted downward.
inline std::array<int, 3> viewPixel(float x, float y) {
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(int(x), kViewHeight - 1 - int(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

}  // namespace worldtest
