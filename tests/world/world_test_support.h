#pragma once
// Shared helpers of the world tests: a temporary working folder laid out like the game's data
// folder, with the world's program-wide state as at launch (FreshState<resetWorldState>), and PNG
// tile sheets of chosen sizes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fresh_state.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/tile_props.h"
#include "world/world_state.h"

namespace worldtest {

// Writes a w by h PNG (opaque black) at path. Only the size matters to the code under test.
inline bool writePng(const std::string& path, int w, int h) {
  return testfiles::WritePixelPng(
      path, w, h, [](int, int) { return 0xFF000000u; }, false);
}

// A fresh temporary folder with "map" and "gfx/tiles", made the working folder for the test; the
// world's program-wide state is reset before and after.
class WorkFolder : public FreshState<resetWorldState> {
 protected:
  // The shipped sheet sizes: tiles1.png 1024 wide (4096 tiles), tiles2-4.png 256 wide (256 tiles).
  // The height is not looked at, so the sheets are one tile high to keep the tests quick.
  void writeStandardSheets() {
    ASSERT_TRUE(writePng("gfx/tiles/tiles1.png", 1024, 16));
    for (int n = 2; n <= 4; ++n)
      ASSERT_TRUE(writePng("gfx/tiles/tiles" + std::to_string(n) + ".png", 256, 16));
  }

  testsupport::TempFolder dir_{"gf_world", {"map", "gfx/tiles"}};
  testsupport::WorkingFolder working_{dir_.path()};
};

}  // namespace worldtest
