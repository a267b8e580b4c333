// Creatures on a real display (under a virtual X server): a creature facing left shows the mirror
// of its right-facing frame, body and armour alike, its hand item keeps its own table row
// (mirrored), and an item marked behind is covered by the body while one in front covers it.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/png_files.h"
#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/render/global.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "tests/support/display_required.h"
#include "tests/world/game_view_support.h"
#include "creatures/creatures_state.h"

namespace {

constexpr int kWidth = worldtest::kViewWidth, kHeight = worldtest::kViewHeight;
constexpr std::uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu,
                        GREY = 0xFF808080u, YELLOW = 0xFFFFFF00u, BLACK = 0xFF000000u;

// Body sheet: four 32 x 32 frames (up, right, down, left). The right-facing frame is red on its
// left half and green on its right half above its middle, grey below; the others grey.
bool writeBody(const std::string& path) {
  return testfiles::WritePixelPng(path, 64, 64, [](int x, int y) {
    const int frame = (y / 32) * 2 + x / 32, fx = x % 32, fy = y % 32;
    if (frame == 1 && fy < 16) return fx < 16 ? RED : GREEN;
    return GREY;
  });
}

// Armour sheet: the right-facing frame has a yellow square at (4..11, 4..11), black elsewhere.
bool writeArmour(const std::string& path) {
  return testfiles::WritePixelPng(path, 64, 64, [](int x, int y) {
    const int frame = (y / 32) * 2 + x / 32, fx = x % 32, fy = y % 32;
    return frame == 1 && fx >= 4 && fx < 12 && fy >= 4 && fy < 12 ? YELLOW : BLACK;
  });
}

std::array<int, 3> pixel(float x, float y) { return worldtest::viewPixel(x, y); }

void expectColour(const std::array<int, 3>& got, std::uint32_t argb, const std::string& what) {
  const std::array<int, 3> want = {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
  for (size_t c = 0; c < 3; ++c)
    EXPECT_NEAR(got[c], want[c], 8) << what << ": " << got[0] << "," << got[1] << "," << got[2];
}

// A table for a four-frame body: every record (xOffset, 0, item frame 0, behind).
void writeTable(const std::string& path, int xOffset, int behind) {
  AttachmentTable t;
  t.setDefaults(4);
  for (int k = 0; k < 4; ++k) t.setRecord(k, {xOffset, 0, 0, behind});
  const std::vector<uint8_t> bytes = t.encode(4);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class CreatureRender : public creaturestest::CreatureFolderTest {
 protected:
  static void SetUpTestSuite() { worldtest::openGameViewDisplay(); }

  void SetUp() override {
    if (!TGlobal::display_open) GF_NO_DISPLAY("no display");
    CreatureFolderTest::SetUp();
    ASSERT_TRUE(writeBody("gfx/sprites/Body.png"));
    ASSERT_TRUE(writeArmour("gfx/sprites/Plate.png"));
    ASSERT_TRUE(
        testfiles::WritePixelPng("gfx/sprites/Blade.png", 32, 32, [](int, int) { return BLUE; }));
    ASSERT_TRUE(testfiles::WritePixelPng("gfx/sprites/shadow1.png", 128, 64,
                                         [](int, int) { return BLACK; }));
    EditState::mode = EditState::MODE_EDIT;  // nothing falls
    worldtest::makeGameCamera();
  }

  void TearDown() override {
    if (TGlobal::display_open) CreatureFolderTest::TearDown();
  }

  // A creature of the body sheet at the centre of room (50, 50), in plate armour, holding the
  // blade (an item of the melee class) in its right hand.
  std::shared_ptr<Creature> creature(int facing) {
    auto c = makeCreature();
    c->readParameterString("TEXTURE=Body,ARMOUR=Plate");
    EXPECT_EQ(c->frames, 4);
    c->x = c->startX = 50 * 512 + 256;
    c->y = c->startY = 50 * 512 + 256;
    c->reset();
    c->equip("Blade", 0);
    c->facing = facing;
    return c;
  }

  // Renders and answers the screen point of sheet pixel (px, py) of the body's frame (0..31, the
  // frame's top left at 0, 0), as seen facing right.
  std::array<float, 2> render(const Creature& c, float px, float py) {
    Sprite::drawAll();
    RenderWorld();
    const float x = EntityX(c.ent, 1), y = EntityY(c.ent, 1), z = EntityZ(c.ent, 1);
    CameraProject(cam, x, y, z);
    const float sx = ProjectedX(), sy = ProjectedY();
    CameraProject(cam, x + 1, y, z);
    const float unit = ProjectedX() - sx;  // screen pixels per engine unit (16 sheet pixels)
    return {sx + (px - 16) * unit / 16, sy + (py - 16) * unit / 16};
  }
};

TEST_F(CreatureRender, FacingLeftMirrorsTheRightFrameAndTheHandItem) {
  writeTable("gfx/sprites/melee.att", 6, 0);
  auto c = creature(1);
  struct Probe {
    float px, py;
    std::uint32_t right, left;  // colour facing right, and facing left (the mirror)
    const char* what;
  };
  const Probe probes[] = {
      {8, 8, YELLOW, GREEN, "armour square / body's right half"},
      {24, 8, GREEN, YELLOW, "body's right half / mirrored armour"},
      {13, 13, RED, GREEN, "body's left half"},
      {19, 13, GREEN, RED, "body's right half"},
      // The item: its bottom centre at the body's, 6 sheet pixels toward the facing.
      {27, 24, BLUE, GREY, "item moved right"},
      {5, 24, GREY, BLUE, "item mirrored to the left"},
  };
  for (int facing : {1, 3}) {
    c->facing = facing;
    for (const Probe& p : probes) {
      const auto at = render(*c, p.px, p.py);
      expectColour(pixel(at[0], at[1]), facing == 1 ? p.right : p.left,
                   std::string(p.what) + (facing == 1 ? " facing right" : " facing left"));
    }
    // Drawing restores the creature's own facing.
    EXPECT_EQ(c->facing, facing);
  }
}

TEST_F(CreatureRender, ItemBehindIsCoveredAndItemInFrontCovers) {
  for (int behind : {0, 1}) {
    resetCreaturesState();
    worldtest::makeGameCamera();
    writeTable("gfx/sprites/melee.att", 0, behind);
    auto c = creature(2);
    const auto at = render(*c, 16, 24);
    expectColour(pixel(at[0], at[1]), behind ? GREY : BLUE,
                 behind ? "item behind the body" : "item in front of the body");
  }
}

}  // namespace
