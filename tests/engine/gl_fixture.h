// A display for rendering tests: opened once per test suite at 1024 x 768 through Graphics3D, with
// the engine's state put back as at launch (the display kept) before and after each test. Without
// a display the tests skip (fail under CI).
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/camera.h"
#include "engine/engine_state.h"
#include "engine/render/global.h"
#include "engine/scene/light.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

class GLTest : public FreshState<resetEngineState> {
 protected:
  static constexpr int kWidth = 1024, kHeight = 768;

  static void SetUpTestSuite() {
    if (!TGlobal::display_open) {
      TGlobal::VexelInit();
      TGlobal::Graphics3D(kWidth, kHeight, 32, 0, 60);
    }
  }
  void SetUp() override {
    if (!TGlobal::display_open) GF_NO_DISPLAY("no display");
    FreshState::SetUp();
    while (glGetError() != GL_NO_ERROR) {}
  }
  void TearDown() override {
    if (!TGlobal::display_open) return;
    FreshState::TearDown();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // RGB of the back-buffer pixel at (x, y) from the top-left.
  static std::array<int, 3> Pixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
};
