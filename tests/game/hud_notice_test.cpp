// The HUD's notice in play, through real key events and the frame loop, judged by the pixels of
// the frames shown: Left Shift with 1 or 2 when the hand's attachment table cannot be saved names
// the file and why at the top of the display (and on the console) for three seconds, on as many
// lines as the display needs; a visit to the editor counts it off; a table that is saved is written
// and shows nothing.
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
#include "world/edit_state.h"

namespace {

namespace fs = std::filesystem;

// The notice's lines as the frame last shown has them: the runs of rows with amber pixels near
// the top of the display (the shadow is black), each with its leftmost and rightmost amber pixel.
// Read by the flip just after it showed the frame: from the back buffer, which the software
// renderer's swap copies to the window and keeps (the front buffer of the virtual display reads
// black).
struct ShownLine {
  int top = -1, bottom = -1, left = -1, right = -1;
};
std::vector<ShownLine> shownLines;
int amberPixels = 0;

void readNoticeOfShownFrame() {
  const int rows = platform::GraphicsHeight() / 3;
  const testdisplay::Rows top = testdisplay::ReadRows(0, rows);
  const std::array<int, 3> amber = {HudNotice::RED, HudNotice::GREEN, HudNotice::BLUE};
  shownLines.clear();
  amberPixels = 0;
  int lastAmberRow = -100;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < top.width; ++x) {
      if (!testdisplay::NearColour(top.at(x, y), amber)) continue;
      ++amberPixels;
      // A gap of a few rows inside a line's glyphs, as the line step leaves more.
      if (y > lastAmberRow + 3 * int(retina)) shownLines.push_back({y, y, x, x});
      lastAmberRow = y;
      ShownLine& line = shownLines.back();
      line.bottom = y;
      line.left = std::min(line.left, x);
      line.right = std::max(line.right, x);
    }
}

// Every line of the notice is drawn whole, centred, inside the display's margins, one under the
// other, and together they hold the whole message.
void expectTheWholeNoticeFits(const std::string& text) {
  const HudNotice& notice = hudNotice();
  ASSERT_EQ(notice.text, text);
  std::string joined;
  for (const std::string& line : notice.lines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, text);
  ASSERT_EQ(shownLines.size(), notice.lines.size());
  const int width = platform::GraphicsWidth(), r = int(retina);
  for (size_t i = 0; i < shownLines.size(); ++i) {
    SCOPED_TRACE(notice.lines[i]);
    const ShownLine& shown = shownLines[i];
    EXPECT_GE(shown.left, HudNotice::MARGIN * r);
    EXPECT_LT(shown.right, width - HudNotice::MARGIN * r);
    EXPECT_NEAR(shown.left + shown.right, width, 8 * r);
    EXPECT_NEAR(shown.right - shown.left, platform::TextWidth(notice.lines[i]) * 2 * r, 6 * r)
        << "the whole line, at the HUD's text scale";
    if (i > 0) {
      EXPECT_GT(shown.top, shownLines[i - 1].bottom);
    }
  }
}

class HudNotices : public gametest::GameSession {
 protected:
  // The game in play with the display that `setup` asks for (full screen at the desktop's size
  // when empty), one warrior of the given build in cooperation, with the data folder's sprite
  // sheets (so bodies have their frames) and no attachment table.
  void start(int build, const std::string& setup = "width=640\nheight=480\n") {
    if (!setup.empty()) std::ofstream("setup.ini") << setup;
    fs::create_directories("gfx/sprites");
    for (const auto& sheet : fs::directory_iterator(fs::path(GF_DATA_DIR) / "gfx/sprites"))
      if (sheet.path().extension() == ".png")
        fs::copy_file(sheet.path(), "gfx/sprites" / sheet.path().filename());
    fs::create_directory("map");
    ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(World::playHeight), "map/template.map"));
    startGame({build}, 1);
    ASSERT_NE(player1, nullptr);
    platform::SetFlipObserver(readNoticeOfShownFrame);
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
  EXPECT_EQ(amberPixels, 0) << "no notice before";

  const std::string console = saveWith(SDL_SCANCODE_1);

  const std::string line = "gfx/sprites/melee.att was NOT saved: Is a directory";
  EXPECT_NE(console.find("ATTACHMENTS: [gfx/sprites/melee.att] was NOT saved: Is a directory\n"),
            std::string::npos)
      << console;
  // Shown in the frame of the key.
  expectTheWholeNoticeFits(line);
  EXPECT_TRUE(fs::is_directory("gfx/sprites/melee.att/kept"));

  // 180 frames in all, then gone.
  frames(HudNotice::NOTICE_FRAMES - 2);
  EXPECT_EQ(hudNotice().text, line);
  frame();
  EXPECT_GT(amberPixels, 200) << "still shown on its 180th frame";
  frame();
  EXPECT_EQ(amberPixels, 0);
  EXPECT_EQ(hudNotice().text, "");
}

// The notice breaks between words onto as many lines as the display needs, each centred with a
// margin on both sides, so the file and the reason show whole at every size the game opens: a
// small window, a high-density one, and full screen at the desktop's size (1280 x 1024 here).
// Before, a line wider than the display lost its end, the reason.
struct NoticeDisplay {
  std::string setup;  // setup.ini; none for full screen
  int width;
};
class HudNoticeSizes : public HudNotices, public testing::WithParamInterface<NoticeDisplay> {};

TEST_P(HudNoticeSizes, TheWholeNoticeFitsTheDisplay) {
  start(0, GetParam().setup);
  ASSERT_EQ(platform::GraphicsWidth(), GetParam().width);
  fs::create_directories("gfx/sprites/melee.att/kept");

  saveWith(SDL_SCANCODE_1);
  expectTheWholeNoticeFits("gfx/sprites/melee.att was NOT saved: Is a directory");
  if (GetParam().width < 1280 || retina > 1) {
    EXPECT_GT(hudNotice().lines.size(), 1u) << "a display too narrow for one line";
  }

  const std::string longer = "gfx/sprites/melee.att was NOT saved: No space left on device";
  showHudNotice(longer);
  frame();
  expectTheWholeNoticeFits(longer);
}

INSTANTIATE_TEST_SUITE_P(Displays, HudNoticeSizes,
                         testing::Values(NoticeDisplay{"width=560\nheight=420\n", 560},
                                         NoticeDisplay{"width=640\nheight=480\nHIdpi=2\n", 1280},
                                         NoticeDisplay{"", 1280}));

// A notice belongs to the play it appeared in: a visit to edit mode longer than its three seconds
// counts it off, and play after it shows none. Before, it counted only in play and came back for
// its remaining frames.
TEST_F(HudNotices, AVisitToTheEditorLongerThanTheNoticeEndsIt) {
  start(0);
  fs::create_directories("gfx/sprites/melee.att/kept");
  saveWith(SDL_SCANCODE_1);
  ASSERT_GT(amberPixels, 200);

  tap(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  frames(HudNotice::NOTICE_FRAMES);
  tap(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  frame();
  EXPECT_EQ(hudNotice().text, "");
  EXPECT_EQ(amberPixels, 0);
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
  EXPECT_EQ(amberPixels, 0);
  const auto saved = platform::LoadFile("gfx/sprites/shield.att");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 16u * size_t(player1->frames));
  // Record 2: x offset 4, y offset -3, item frame 9, behind 1, little-endian.
  EXPECT_EQ(std::vector<uint8_t>(saved->begin() + 32, saved->begin() + 48),
            (std::vector<uint8_t>{4, 0, 0, 0, 0xfd, 0xff, 0xff, 0xff, 9, 0, 0, 0, 1, 0, 0, 0}));
}

}  // namespace
