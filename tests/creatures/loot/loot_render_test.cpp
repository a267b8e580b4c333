// The glows of loot and spell effects on a real display (under a virtual X server): a loot lying
// still twinkles in gold over its picture, a flying one does not; a beam glows blue.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "creatures/loot/loot.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "engine/commands.h"
#include "engine/scene/camera.h"
#include "engine/render/global.h"
#include "engine/handles.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/display_required.h"
#include "tests/support/png_files.h"
#include "world/program_state.h"
#include "world/shared_assets.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float CENTRE = 50 * 512 + 256;

std::array<int, 3> pixel(float x, float y) {
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(int(x), kHeight - 1 - int(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

class GlowRender : public creaturestest::CreatureFolderTest {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") || TGlobal::display_open) return;
    TGlobal::VexelInit();
    Graphics3D(kWidth, kHeight, 32, 0, 60);
  }
  void SetUp() override {
    if (!TGlobal::display_open) GF_NO_DISPLAY("no display");
    CreatureFolderTest::SetUp();
    // Dark blue pictures, so an additive glow shows in red and green.
    const auto darkBlue = [](int, int) { return 0xFF000040u; };
    ASSERT_TRUE(testfiles::WritePixelPng("gfx/sprites/Loot.png", 512, 512, darkBlue));
    ASSERT_TRUE(testfiles::WritePixelPng("gfx/sprites/NegativeBeam.png", 64, 64, darkBlue));
    World::wX = World::wY = 50;
    World::localmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 4));
    DW = kWidth;
    DH = kHeight;
    cam = CreateCamera();
    CameraClsColor(cam, 0, 0, 0);
    CameraRange(cam, 1, 200);
    CameraZoom(cam, 1 / std::tan(35.0f / 2 * std::numbers::pi_v<float> / 180));
    PositionEntity(cam, 16, 18, -7);
    RotateEntity(cam, 26, 0, 0);
    // A white disc stands in for the aura picture.
    auto disc = platform::CreatePixmap(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30)
          disc->WritePixel(x, y, 0xffffffffu);
    auraImage = platform::LoadImage(*disc, platform::MASKEDIMAGE);
    platform::MidHandleImage(auraImage);
    Loot::registerKind();
    Spell::makeAll();
  }
  void TearDown() override {
    if (!TGlobal::display_open) return;
    Sprite::registerKind("Loot", nullptr);
    CreatureFolderTest::TearDown();
  }

  // Renders the objects, then runs the 2D pass over them; answers the object's screen point.
  static std::array<float, 2> renderWithGlow(Sprite& s) {
    Sprite::drawAll();
    RenderWorld();
    // The loot glows 0.3 below its picture's centre.
    CameraProject(cam, EntityX(s.ent, 1), EntityY(s.ent, 1) - 0.3f, EntityZ(s.ent, 1));
    const std::array<float, 2> at = {ProjectedX(), ProjectedY()};
    BeginTarv2D();
    Sprite::drawAll2D();
    EndTarv2D();
    return at;
  }
};

TEST_F(GlowRender, LootLyingStillGlowsGoldAndFlyingLootDoesNot) {
  auto loot = std::dynamic_pointer_cast<Loot>(Sprite::Create("Loot"));
  ASSERT_TRUE(loot);
  loot->setValue("LOOT", "longsword");
  loot->x = loot->startX = CENTRE;
  loot->y = loot->startY = CENTRE;

  const auto at = renderWithGlow(*loot);
  ASSERT_GT(at[0], 60);
  ASSERT_LT(at[0], kWidth - 60);
  // Gold (255, 225, 100) at 66 / 255, at an alpha between 0.25 and 0.5 by its twinkle.
  const auto lit = pixel(at[0], at[1]);
  EXPECT_GE(lit[0], 14) << lit[0] << "," << lit[1] << "," << lit[2];
  EXPECT_LE(lit[0], 36);
  EXPECT_GE(lit[1], 12);
  EXPECT_LT(lit[1], lit[0]);

  loot->physics->xv = 1;
  const auto flying = renderWithGlow(*loot);
  const auto dark = pixel(flying[0], flying[1]);
  EXPECT_LE(dark[0], 3) << "no glow in flight";
  EXPECT_LE(dark[1], 3);
}

TEST_F(GlowRender, ABeamGlowsBlue) {
  auto caster = makeCreature();
  caster->x = CENTRE;
  caster->y = CENTRE + 6;
  caster->facing = 0;
  const auto beam = Spell::get(Spell::NEGATIVE_BEAM)->cast(*caster, 0, -1);
  ASSERT_TRUE(beam);
  const auto at = renderWithGlow(*beam);
  const auto lit = pixel(at[0], at[1]);
  // Blue (0, 50, 255) at 66 / 255 and full strength over the dark blue beam.
  EXPECT_LE(lit[0], 3) << lit[0] << "," << lit[1] << "," << lit[2];
  EXPECT_GE(lit[1], 8);
  EXPECT_GE(lit[2], 0x40 + 50);
}

}  // namespace
