// The game's own loaders read every generated picture and sound: pixmaps with the expected sizes
// and transparency, sounds decoded by the mixer (WAV and Ogg Vorbis).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixmap.h"
#include "platform/sound.h"

namespace {

// Joins a path relative to the data folder. It uses GF_DATA_DIR from the environment when that is
// set and non-empty, else the folder built in, so "sfx/heal.wav" becomes that folder followed by
// "/sfx/heal.wav".
std::string DataPath(const std::string& relative) {
  const char* env = std::getenv("GF_DATA_DIR");
  return std::string(env && *env ? env : GF_DATA_DIR) + "/" + relative;
}

TEST(DataFilesLoad, PixmapLoaderReadsEverySheet) {
  // Each entry pairs a sheet with the width and height, in pixels, that the loader must report.
  const std::vector<std::pair<std::string, std::pair<int, int>>> sheets = {
      {"gfx/tiles/tiles1.png", {1024, 1024}},
      {"gfx/tiles/tiles2.png", {256, 256}},
      {"gfx/tiles/tiles3.png", {256, 256}},
      {"gfx/tiles/tiles4.png", {256, 256}},
      {"gfx/sprites/BaseHumanMaleWestern.png", {512, 512}},
      {"gfx/sprites/BaseHumanMaleEastern.png", {512, 512}},
      {"gfx/sprites/BaseHumanMaleStone.png", {512, 512}},
      {"gfx/sprites/BaseHumanMaleSouthern.png", {512, 512}},
      {"gfx/sprites/KnightArmour.png", {512, 512}},
      {"gfx/sprites/MageRobe.png", {512, 512}},
      {"gfx/sprites/BrownLeatherArmour.png", {512, 512}},
      {"gfx/sprites/loincloth.png", {512, 512}},
      {"gfx/sprites/longsword.png", {256, 256}},
      {"gfx/sprites/Loot.png", {512, 512}},
      {"gfx/sprites/Trees.png", {512, 512}},
      {"gfx/sprites/SmallInteractiveScenery.png", {256, 256}},
      {"gfx/sprites/Blank.png", {64, 32}},
      {"gfx/sprites/shadow1.png", {96, 96}},
      {"gfx/sprites/Aura.png", {128, 128}},
      {"gfx/gui/tools.png", {96, 96}},
  };
  // SCOPED_TRACE names the sheet in any failure inside the loop. ASSERT_NE ends the test at the
  // first sheet that fails to load, before width() or ReadPixel is called on a null pointer.
  for (const auto& [file, size] : sheets) {
    SCOPED_TRACE(file);
    const std::shared_ptr<platform::TPixmap> p = platform::LoadPixmap(DataPath(file));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), size.first);
    EXPECT_EQ(p->height(), size.second);
    // Every sheet's top-left pixel is background: black and fully transparent (0xAARRGGBB).
    EXPECT_EQ(p->ReadPixel(0, 0), 0u);
  }
  // The GUI pictures have no size fixed here: each must load and report a positive width.
  for (const char* file : {"gfx/gui/auto.png", "gfx/gui/titlescreen.png", "gfx/gui/youdied.png",
                           "gfx/gui/victory.png"}) {
    const std::shared_ptr<platform::TPixmap> p = platform::LoadPixmap(DataPath(file));
    ASSERT_NE(p, nullptr) << file;
    EXPECT_GT(p->width(), 0) << file;
  }
}

// A non-null result from LoadSound is what this test takes as decoded; the list covers the WAV
// effects and both Ogg Vorbis tunes.
TEST(DataFilesLoad, MixerDecodesEverySoundAndMusic) {
  for (const char* file : {"sfx/Ambience1.wav", "sfx/HeavyAttack1.wav", "sfx/HeavyImpact1.wav",
                           "sfx/HeavyImpactPlayer1.wav", "sfx/ShieldImpact1.wav", "sfx/Roll1.wav",
                           "sfx/castnegativebeam.wav", "sfx/cuttree.wav", "sfx/cutgrass.wav",
                           "sfx/heal.wav", "sfx/themetune.ogg", "sfx/battletheme.ogg"}) {
    EXPECT_NE(platform::LoadSound(DataPath(file)), nullptr) << file;
  }
}

}  // namespace
