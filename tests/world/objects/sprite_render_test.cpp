// World objects on a real display (under a virtual X server): an object's picture is drawn at its
// projected screen position with the frame it shows, it is hidden out of view, a finished spark
// leaves the screen, and an aura is drawn only when nothing pickable stands in front of it.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include "tests/support/png_files.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/world/objects/sprite_test_support.h"
#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "world/program_state.h"
#include "world/shared_assets.h"
#include "world/objects/spark.h"
#include "world/objects/sprite.h"
#include "world/world.h"
#include "tests/support/display_required.h"
#include "tests/support/temp_folder.h"
#include "tests/world/game_view_support.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

constexpr int kWidth = worldtest::kViewWidth, kHeight = worldtest::kViewHeight;

// A 64 x 64 RGBA sheet of four 32 x 32 frames: red, green, blue, yellow (row by row).
bool writeQuadSheet(const std::string& path) {
  constexpr std::array<std::uint32_t, 4> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                                    0xFFFFFF00u};
  return testfiles::WritePixelPng(
      path, 64, 64, [&](int x, int y) { return colours[size_t((y / 32) * 2 + x / 32)]; });
}

std::array<int, 3> pixel(float x, float y) { return worldtest::viewPixel(x, y); }

void expectColour(const std::array<int, 3>& got, const std::array<int, 3>& want, const char* what) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(got[static_cast<std::size_t>(c)], want[static_cast<std::size_t>(c)], 6)
        << what << " channel " << c << ": " << got[0] << "," << got[1] << "," << got[2];
}

class SpriteRender : public FreshState<resetWorldState> {
 protected:
  static void SetUpTestSuite() { worldtest::openGameViewDisplay(); }

  void SetUp() override {
    if (!TGlobal::display_open) GF_NO_DISPLAY("no display");
    FreshState::SetUp();
    dir_.emplace("gf_sprite_render");
    working_.emplace(dir_->path());
    std::filesystem::create_directories("gfx/sprites");
    ASSERT_TRUE(writeQuadSheet("gfx/sprites/Quads.png"));

    worldtest::makeGameCamera();
  }

  void TearDown() override {
    if (!working_) return;
    working_.reset();
    dir_.reset();
    FreshState::TearDown();
  }

  // An object of the quad sheet at the centre of room (50, 50), showing frame `frame`.
  std::shared_ptr<Sprite> quadObject(int frame) {
    auto s = Sprite::New();
    s->readParameterString("TEXTURE=Quads,NAME=");
    s->x = s->startX = 50 * 512 + 256;
    s->y = s->startY = 50 * 512 + 256;
    s->f = frame;
    return s;
  }

  // The window point of the object's entity after the last render.
  static void project(const Sprite& s, float& sx, float& sy) {
    CameraProject(cam, EntityX(s.ent, 1), EntityY(s.ent, 1), EntityZ(s.ent, 1));
    sx = ProjectedX();
    sy = ProjectedY();
  }

  // Made once the display is known to be open.
  std::optional<testsupport::TempFolder> dir_;
  std::optional<testsupport::WorkingFolder> working_;
};

TEST_F(SpriteRender, ObjectShowsItsFrameAtItsProjectedPosition) {
  auto s = quadObject(2);
  ASSERT_EQ(s->frames, 4);  // (64 / 32)^2, learnt from the image
  Sprite::drawAll();
  EXPECT_NEAR(EntityX(s->ent), 16, 1e-4);
  EXPECT_NEAR(EntityZ(s->ent), (33.2 - 16) * 1.3, 1e-3);
  EXPECT_NEAR(EntityY(s->ent), (4 + 1.4) * 0.65, 1e-4);  // on the walking level
  RenderWorld();

  float sx = 0, sy = 0;
  project(*s, sx, sy);
  ASSERT_GT(sx, 60);
  ASSERT_LT(sx, kWidth - 60);
  ASSERT_GT(sy, 60);
  ASSERT_LT(sy, kHeight - 60);
  expectColour(pixel(sx, sy), {0, 0, 255}, "frame 2 at the object");
  expectColour(pixel(sx - 8, sy + 8), {0, 0, 255}, "frame 2 near the object");
  expectColour(pixel(sx + 80, sy), {0, 0, 0}, "beside the object");
  expectColour(pixel(sx, sy - 80), {0, 0, 0}, "above the object");

  // Another frame; then out of view (two rooms east) the entity is hidden.
  s->f = 3;
  Sprite::drawAll();
  RenderWorld();
  expectColour(pixel(sx, sy), {255, 255, 0}, "frame 3 at the object");
  s->x += 2 * 512;
  Sprite::drawAll();
  RenderWorld();
  expectColour(pixel(sx, sy), {0, 0, 0}, "object out of view");
}

// A hit's spark flashes while it runs; once finished the walks skip it, and its last frame must
// not stay on the screen. A new hit that reuses it shows it again.
TEST_F(SpriteRender, FinishedSparkLeavesTheScreenUntilItIsReused) {
  ASSERT_TRUE(testfiles::WritePixelPng("gfx/sprites/Impacts.png", 64, 64,
                                       [](int, int) { return 0xFFFFFFFFu; }));
  const auto spark = Sprite::New<Spark>();
  spark->x = 50 * 512 + 256;
  spark->y = 50 * 512 + 256;
  // One frame of the game's loop as far as world objects go.
  const auto frame = [] {
    Sprite::updateAll();
    Sprite::drawAll();
    RenderWorld();
  };
  frame();
  float sx = 0, sy = 0;
  project(*spark, sx, sy);
  EXPECT_GT(pixel(sx, sy)[0], 150) << "the running spark";

  int updates = 1;
  while (spark->dead == 0 && updates < 100) {
    frame();
    ++updates;
  }
  ASSERT_EQ(updates, 22);
  expectColour(pixel(sx, sy), {0, 0, 0}, "the finished spark");
  frame();
  expectColour(pixel(sx, sy), {0, 0, 0}, "a frame later");

  spark->dead = 0;  // as a new hit starts it
  spark->timer = 0;
  frame();
  EXPECT_GT(pixel(sx, sy)[0], 150) << "the reused spark";
}

TEST_F(SpriteRender, AuraIsDrawnOnlyWhenTheObjectIsPickedAtItsScreenPoint) {
  // A white disc image stands in for the aura picture.
  auto disc = platform::CreatePixmap(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30) disc->WritePixel(x, y, 0xffffffffu);
  auraImage = platform::LoadImage(*disc, platform::MASKEDIMAGE);
  platform::MidHandleImage(auraImage);

  auto s = quadObject(2);
  Sprite::drawAll();
  RenderWorld();
  float sx = 0, sy = 0;
  project(*s, sx, sy);
  BeginTarv2D();
  s->drawAura(255, 255, 255, 1, 1, 0, 0, 0);
  EndTarv2D();
  // Additive white at 66 / 255 over the blue frame.
  expectColour(pixel(sx, sy), {66, 66, 255}, "aura over the object");
  EXPECT_EQ(PickedEntity(), s->ent);
  expectColour(pixel(sx + 100, sy), {0, 0, 0}, "far from the aura");

  // A pickable red block between the camera and the object hides the aura.
  const EntityPtr block = CreateCube();
  EntityColor(block, 255, 0, 0);
  EntityFX(block, 1);
  const float bx = EntityX(s->ent, 1), by = EntityY(s->ent, 1), bz = EntityZ(s->ent, 1);
  PositionEntity(block, bx, by + 3, bz - 6);  // on the line of sight, toward the camera
  EntityPickMode(block, 2);
  Sprite::drawAll();
  RenderWorld();
  project(*s, sx, sy);
  const auto before = pixel(sx, sy);
  ASSERT_GT(before[0], 200) << "the block stands in front";
  BeginTarv2D();
  s->drawAura(255, 255, 255, 1, 1, 0, 0, 0);
  EndTarv2D();
  expectColour(pixel(sx, sy), before, "no aura behind the block");
  EXPECT_EQ(PickedEntity(), block);
  EXPECT_EQ(s->ent->pick_mode, 0);  // the object is unpickable again
}

}  // namespace
