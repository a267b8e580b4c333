// The HUD's notice in play, through real key events and the frame loop, judged by the pixels of
// the frames shown: Left Shift with 1 or 2 when the hand's attachment table cannot be saved names
// the file and why at the top of the display (and on the console) for three seconds; a table that
// is saved is written and shows nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "game/hud_notice.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "tests/game/game_session.h"
#include "tests/platform/display_test_support.h"
#include "tests/world/streaming_support.h"

namespace {

namespace fs = std::filesystem;

// Where the notice's text lies on a display of 640 x 480 at retina 1: its rows of the built-in
// font at scale 2, the shadow included.
constexpr int kBandTop = 8, kBandHeight = 36;

// The amber pixels of the notice's band in the frame last shown, read by the flip just after it
// showed the frame: from the back buffer, which the software renderer's swap copies to the window
// and keeps (the front buffer of the virtual display reads black).
struct Band {
  int count = 0, left = -1, right = -1;
};
Band shownBand;

void readBandOfShownFrame() {
  const testdisplay::Rows band = testdisplay::ReadRows(kBandTop, kBandHeight);
  const std::array<int, 3> amber = {HudNotice::RED, HudNotice::GREEN, HudNotice::BLUE};
  shownBand = {};
  for (int y = kBandTop; y < kBandTop + kBandHeight; ++y)
    for (int x = 0; x < band.width; ++x) {
      if (!testdisplay::NearColour(band.at(x, y), amber)) continue;
      ++shownBand.count;
      shownBand.left = shownBand.left < 0 ? x : std::min(shownBand.left, x);
      shownBand.right = std::max(shownBand.right, x);
    }
}

class HudNotices : public gametest::GameSession {
 protected:
  // The game in play on a display of 640 x 480, one warrior of the given build in cooperation,
  // with the data folder's sprite sheets (so bodies have their frames) and no attachment table.
  void start(int build) {
    std::ofstream("setup.ini") << "width=640\nheight=480\n";
    fs::create_directories("gfx/sprites");
    for (const auto& sheet : fs::directory_iterator(fs::path(GF_DATA_DIR) / "gfx/sprites"))
      if (sheet.path().extension() == ".png")
        fs::copy_file(sheet.path(), "gfx/sprites" / sheet.path().filename());
    fs::create_directory("map");
    ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(World::playHeight), "map/template.map"));
    startGame({build}, 1);
    ASSERT_EQ(platform::GraphicsWidth(), 640);
    ASSERT_NE(player1, nullptr);
    platform::SetFlipObserver(readBandOfShownFrame);
    frames(3);
  }
  void TearDown() override {
    platform::SetFlipObserver(nullptr);
    GameSession::TearDown();
  }

  // Left Shift with the key of a hand, held for one frame, then let go: what the console said.
  std::string saveWith(SDL_Scancode hand) {
    testing::internal::CaptureStdout();
    key(SDL_SCANCODE_LSHIFT, true);
    key(hand, true);
    frame();
    key(hand, false);
    key(SDL_SCANCODE_LSHIFT, false);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(HudNotices, ATableThatCannotBeSavedIsNamedAtTheTopForThreeSeconds) {
  start(0);  // the Barbarian: a club of class "melee" in the right hand
  ASSERT_TRUE(player1->rHand && player1->rEquip);
  ASSERT_EQ(player1->rEquip->attachmentFile, "melee");
  fs::create_directories("gfx/sprites/melee.att/kept");  // a folder in the table's place
  EXPECT_EQ(shownBand.count, 0) << "no notice before";

  const std::string console = saveWith(SDL_SCANCODE_1);

  const std::string line = "gfx/sprites/melee.att was NOT saved: Is a directory";
  EXPECT_NE(console.find("ATTACHMENTS: [gfx/sprites/melee.att] was NOT saved: Is a directory\n"),
            std::string::npos)
      << console;
  EXPECT_EQ(hudNotice().text, line);
  // Shown in the frame of the key, centred across the display.
  EXPECT_GT(shownBand.count, 200);
  EXPECT_NEAR(shownBand.left + shownBand.right, 640, 16);
  EXPECT_NEAR(shownBand.right - shownBand.left, platform::TextWidth(line) * 2, 12)
      << "the whole line, at the HUD's text scale";
  EXPECT_TRUE(fs::is_directory("gfx/sprites/melee.att/kept"));

  // 180 frames in all, then gone.
  frames(HudNotice::NOTICE_FRAMES - 2);
  EXPECT_EQ(hudNotice().text, line);
  frame();
  EXPECT_GT(shownBand.count, 200) << "still shown on its 180th frame";
  frame();
  EXPECT_EQ(shownBand.count, 0);
  EXPECT_EQ(hudNotice().text, "");
}

TEST_F(HudNotices, ATableThatIsSavedIsWrittenAndShowsNothing) {
  start(1);  // the Knight: a shield of class "shield" in the left hand
  ASSERT_TRUE(player1->lHand && player1->lEquip);
  ASSERT_EQ(player1->lEquip->attachmentFile, "shield");
  ASSERT_GT(player1->frames, 2);
  player1->lHand->setRecord(2, {4, -3, 9, 1});

  const std::string console = saveWith(SDL_SCANCODE_2);

  EXPECT_EQ(console.find("ATTACHMENTS"), std::string::npos) << console;
  EXPECT_EQ(hudNotice().text, "");
  EXPECT_EQ(shownBand.count, 0);
  const auto saved = platform::LoadFile("gfx/sprites/shield.att");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 16u * size_t(player1->frames));
  // Record 2: x offset 4, y offset -3, item frame 9, behind 1, little-endian.
  EXPECT_EQ(std::vector<uint8_t>(saved->begin() + 32, saved->begin() + 48),
            (std::vector<uint8_t>{4, 0, 0, 0, 0xfd, 0xff, 0xff, 0xff, 9, 0, 0, 0, 1, 0, 0, 0}));
}

}  // namespace
