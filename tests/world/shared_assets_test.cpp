// The shared sounds and aura images: every one loads from the game's data folder, and every one
// missing is a console line and a nullptr, never a crash.
#include "world/shared_assets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "tests/support/fresh_state.h"
#include "tests/support/missing.h"
#include "tests/support/temp_folder.h"
#include "world/world_state.h"

namespace {

using SharedAssets = FreshState<resetWorldState>;

// Loads every shared sound and both aura images from the real data folder, then expects no console
// complaint, non-looping sounds and images whose handles sit at their centres.
TEST_F(SharedAssets, LoadFromTheDataFolder) {
  GF_REQUIRE_DATA_FILE(std::filesystem::path(GF_DATA_DIR) / "sfx" / "heal.wav");
  // These are addresses of the shared globals, so the loops below see whatever loadSharedSounds
  // stored into each one.
  const auto sounds = {&sndHeavyAttack,      &sndHeavyImpact,  &sndHeavyImpactPlayer,
                       &sndCutGrass,         &sndShieldImpact, &sndRoll,
                       &sndCastNegativeBeam, &sndCutTree,      &sndHeal};
  // Capture starts before the loads so that any "SOUND:" line they print is seen by the check
  // after the scope.
  platform::ConsoleCapture console;
  {
    // The polling stays inside this scope so every decode finishes while the data folder is still
    // the working folder. A null handle skips the wait and is caught by the assertion after the
    // scope.
    const testsupport::WorkingFolder working(GF_DATA_DIR);
    loadSharedSounds();
    loadAuraImages();
    // The sounds decode on worker threads, from the files of this folder.
    for (const auto* sound : sounds)
      while (*sound && !(*sound)->Ready())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const auto* sound : sounds) {
    ASSERT_NE(*sound, nullptr);
    EXPECT_FALSE((*sound)->Looping()) << (*sound)->Path();
  }
  EXPECT_FALSE(console.contains("SOUND:"));
  ASSERT_NE(auraImage, nullptr);
  ASSERT_NE(auraInnerImage, nullptr);
  // The width is divided as an int before the conversion, so a width of 65 gives a handle of 32.0,
  // not 32.5.
  EXPECT_EQ(auraImage->handleX, float(auraImage->width() / 2));
  EXPECT_EQ(auraImage->handleY, float(auraImage->height() / 2));
  EXPECT_EQ(auraInnerImage->handleX, float(auraInnerImage->width() / 2));
  EXPECT_TRUE(auraImage->flags() & platform::MASKEDIMAGE);
}

TEST_F(SharedAssets, MissingFilesAreConsoleLines) {
  testsupport::TempFolder empty;
  platform::ConsoleCapture console;
  {
    // An empty temporary folder as the working folder makes every file missing. Each name must
    // then appear in the console, and the globals must stay null.
    const testsupport::WorkingFolder working(empty.path());
    loadSharedSounds();
    loadAuraImages();
  }
  for (const char* name : {"HeavyAttack1.wav", "HeavyImpact1.wav", "HeavyImpactPlayer1.wav",
                           "cutgrass.wav", "ShieldImpact1.wav", "Roll1.wav", "castnegativebeam.wav",
                           "cuttree.wav", "heal.wav", "Aura.png", "AuraInner.png"})
    EXPECT_TRUE(console.contains(name)) << name;
  EXPECT_EQ(sndHeal, nullptr);
  EXPECT_EQ(auraImage, nullptr);
  EXPECT_EQ(auraInnerImage, nullptr);
}

}  // namespace
