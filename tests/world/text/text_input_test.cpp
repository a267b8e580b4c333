// Text entry and shadowed text: the editing rules, real key and text events through the platform,
// and the pixels drawn.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "tests/platform/display_test_support.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "tests/support/fresh_state.h"
#include "world/text/confirm_keys.h"
#include "world/program_state.h"
#include "world/text/shadow_text.h"
#include "world/text/text_input.h"
#include "world/world_state.h"

namespace {

// edit appends this mark when apply reports that Enter ended the entry, so results show whether
// Enter ended them.
const std::string END = std::string(1, TInput::END_MARK);

// Keys of one frame of editing: arrow hits and the typed character.
struct Frame {
  int left = 0, right = 0, c = 0;
};
// Character codes that apply treats as editing keys rather than text.
constexpr int BACKSPACE = 8, ENTER = 13;

// Runs frames of editing from a text and cursor; answers the text (with the end mark when Enter
// ended it).
std::string edit(const std::string& text, int cursor, const std::vector<Frame>& frames) {
  // The input state is global, so each call sets both text and cursor before any frame runs.
  TInput::_text = text;
  TInput::cursor = cursor;
  for (const Frame& f : frames)
    if (TInput::apply(f.left, f.right, f.c)) return TInput::_text + END;
  return TInput::_text;
}

}  // namespace

TEST(TextInput, EditingRules) {
  struct Case {
    const char* what;
    std::string text;
    int cursor;
    std::vector<Frame> frames;
    std::string result;
    int cursorAfter;
  };
  // For the first case: typing "abc" leaves the cursor at 3, two lefts bring it to 1, and
  // backspace removes the 'a', giving "bc" with the cursor at 0.
  const Case cases[] = {
      {"type, left twice, backspace, enter",
       "",
       0,
       {{0, 0, 'a'},
        {0, 0, 'b'},
        {0, 0, 'c'},
        {1, 0, 0},
        {1, 0, 0},
        {0, 0, BACKSPACE},
        {0, 0, ENTER}},
       "bc" + END,
       0},
      {"insert at the front", "bc", 0, {{0, 0, 'a'}}, "abc", 1},
      {"insert in the middle", "ac", 1, {{0, 0, 'b'}}, "abc", 2},
      {"left stops at 0, right at the end",
       "ab",
       0,
       {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
       "ab",
       2},
      {"backspace at the end removes the last", "abc", 3, {{0, 0, BACKSPACE}}, "ab", 2},
      {"character 4 deletes like backspace", "abc", 1, {{0, 0, 4}}, "bc", 0},
      {"backspace at 0 does nothing", "abc", 0, {{0, 0, BACKSPACE}}, "abc", 0},
      {"cursor beyond a shorter text: insert appends", "ab", 5, {{0, 0, 'x'}}, "abx", 6},
      {"cursor beyond a shorter text: delete only moves back",
       "ab",
       4,
       {{0, 0, BACKSPACE}, {0, 0, BACKSPACE}, {0, 0, BACKSPACE}},
       "a",
       1},
      {"8-bit characters", "", 0, {{0, 0, 0xE9}}, "\xE9", 1},
  };
  // The cursor is checked after each case, because every case starts from its own text and cursor.
  for (const auto& c : cases) {
    EXPECT_EQ(edit(c.text, c.cursor, c.frames), c.result) << c.what;
    EXPECT_EQ(TInput::cursor, c.cursorAfter) << c.what;
  }
}

// The cursor shows when ms % 1000 is above 500. For example, 1501 gives 501 (shown), 1000 gives 0
// (hidden), and 123456700 gives 700 (shown).
TEST(TextInput, CursorShowsInTheSecondHalfOfEverySecond) {
  for (const auto& [ms, shown] : {std::pair{0, false},
                                  {500, false},
                                  {501, true},
                                  {999, true},
                                  {1000, false},
                                  {1501, true},
                                  {123456700, true}}) {
    EXPECT_EQ(TInput::cursorVisible(ms), shown) << ms;
  }
}

class TextInputEvents : public FreshState<resetWorldState> {
 protected:
  static void SetUpTestSuite() {
    // The events subsystem is needed for SDL_PushEvent. It is started once for the whole suite.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    // Polling and flushing here drain any events and key hits left over from an earlier test.
    FreshState::SetUp();
    platform::PollEvents();
    platform::FlushKeys();
  }
  static void key(SDL_Scancode sc) {
    // A press is pushed followed by its release, as a real keystroke would be.
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = sc;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  static void typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The copy leaves the last byte untouched. Because e was zero-initialised, the text stays
    // null-terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // One frame: the events so far are taken in, then the input box runs.
  static std::string frame(const std::string& text) {
    platform::PollEvents();
    return InputText(text, 10, 10);
  }
};

TEST_F(TextInputEvents, TypingArrowsBackspaceAndEnter) {
  std::string text;
  for (const char* letter : {"a", "b", "c"}) {
    typed(letter);
    text = frame(text);
  }
  EXPECT_EQ(text, "abc");
  key(SDL_SCANCODE_LEFT);
  text = frame(text);
  key(SDL_SCANCODE_LEFT);
  text = frame(text);
  EXPECT_EQ(text, "abc") << "the arrows' codes in the typed-character queue are not typed";
  EXPECT_EQ(TInput::cursor, 1);
  key(SDL_SCANCODE_BACKSPACE);
  text = frame(text);
  EXPECT_EQ(text, "bc");
  // apply takes one character per frame, so the two characters of this event need two frames. Both
  // are inserted at cursor 0.
  typed("%(");  // the same codes as Left and Down, typed as text
  text = frame(text);
  text = frame(text);
  EXPECT_EQ(text, "%(bc");
  key(SDL_SCANCODE_RETURN);
  typed("z");  // flushed with the keys when Enter ends the entry
  // Enter ends the entry and the end mark is appended. The "z" pushed after it is expected never
  // to reach the text.
  EXPECT_EQ(frame(text), "%(bc" + END);
  // On the next frame, with the mark stripped off by the caller, the text comes back unchanged, so
  // "z" was discarded.
  EXPECT_EQ(frame("%(bc"), "%(bc");
}

TEST(ShadowText, ShadowUnderTheTextAndStateRestored) {
  GF_OPEN_TEST_DISPLAY(160, 100);
  platform::ResetDrawState();
  platform::SetClsColor(0, 0, 200);
  platform::Cls();
  // With retina at 1, the draw scale must read 2 afterwards.
  retina = 1;
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1);
  drawShadowText("H", 20, 20);

  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  // 3 × 255 = 765 can only be reached if every channel is back to white.
  EXPECT_EQ(r + g + b, 3 * 255) << "colour restored";
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  float sx = 0, sy = 0;
  platform::GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 2.0f) << "the scale stays 2 x retina";

  int white = 0, black = 0, blackBelowRight = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) {
      const auto p = testdisplay::Pixel(x, y);
      if (testdisplay::Near(p, {255, 255, 255}, 8)) ++white;
      if (testdisplay::Near(p, {0, 0, 0}, 8)) {
        ++black;
        // The text is drawn at (20, 20), so black pixels beyond x and y of 22 can only come from a
        // shadow offset down and right.
        if (x > 22 && y > 22) ++blackBelowRight;
      }
    }
  EXPECT_GT(white, 10) << "the text itself";
  EXPECT_GT(black, 10) << "the shadow";
  EXPECT_GT(blackBelowRight, 0) << "the shadow reaches down and right of the text";
  platform::ResetDrawState();
  platform::CloseDisplay();
}

TEST_F(TextInputEvents, AnyConfirmKeyStopsAtTheFirstHit) {
  // With no keys pending, the call finds nothing.
  EXPECT_EQ(anyConfirmKeyHit(), 0);
  key(SDL_SCANCODE_X);
  key(SDL_SCANCODE_RETURN);
  platform::PollEvents();
  // The X hit is expected to be found first and the search stops there, leaving Enter's hit
  // pending. KeyHit then takes that hit, so the next call finds nothing.
  EXPECT_EQ(anyConfirmKeyHit(), 1);
  EXPECT_EQ(platform::KeyHit(platform::KEY_ENTER), 1)
      << "the keys after the first hit stay pending";
  EXPECT_EQ(anyConfirmKeyHit(), 0);
  key(SDL_SCANCODE_SPACE);
  platform::PollEvents();
  EXPECT_EQ(anyConfirmKeyHit(), 1);
}
