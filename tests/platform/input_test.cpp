/*
 * Drives the input layer with events the tests push into SDL's queue and PollEvents then consumes.
 * It checks held keys and buttons, hit counts, the typed-character queue, mouse position and
 * wheel, and the rule for events that name a window. Held state, hits and typed characters outlast
 * a test, so SetUp drains and flushes them and TearDown releases whatever was pressed.
 */
#include "platform/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/display.h"

namespace {

using namespace platform;

class InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    // Drains leftover events before flushing, so none of them counts as a press in the new test.
    PollEvents();
    FlushKeys();
    FlushMouse();
  }
  // Lets go of every key and button the test pressed, for the tests after it.
  void TearDown() override {
    // The sets only grow, so a key already released gets a second release here.
    for (SDL_Scancode sc : keys_) Key(sc, false);
    for (Uint8 b : buttons_) Button(b, false, 0, 0);
    PollEvents();
    FlushKeys();
    FlushMouse();
  }
  void Key(SDL_Scancode sc, bool down, bool repeat = false) {
    if (down) keys_.insert(sc);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A repeat is still a key-down event with key.repeat set: KeyHit ignores it, while GetChar
    // queues the key again.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte fewer than the buffer, so the zeroed last byte always ends the
    // string.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Button(Uint8 sdlButton, bool down, int x, int y) {
    if (down) buttons_.insert(sdlButton);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  std::set<SDL_Scancode> keys_;
  std::set<Uint8> buttons_;
};

TEST_F(InputTest, KeyCodeTableUsesVirtualKeyNumbers) {
  // Return and keypad Enter share 13, and scancodes without a number, such as UNKNOWN and
  // AUDIOPLAY, give 0.
  const struct {
    SDL_Scancode sc;
    int vk;
  } table[] = {
      {SDL_SCANCODE_BACKSPACE, 8},    {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_RETURN, 13},      {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},       {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_0, 48},           {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},           {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_C, 67},           {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_1, 97},
      {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_PLUS, 107},    {SDL_SCANCODE_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_LSHIFT, 160},     {SDL_SCANCODE_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, 162},      {SDL_SCANCODE_RCTRL, 163},
      {SDL_SCANCODE_LALT, 164},       {SDL_SCANCODE_RALT, 165},
      {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_SEMICOLON, 186},  {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_PERIOD, 190},     {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},  {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_UNKNOWN, 0},
      {SDL_SCANCODE_AUDIOPLAY, 0},
  };
  for (const auto& t : table)
    EXPECT_EQ(KeyCodeFromScancode(t.sc), t.vk) << SDL_GetScancodeName(t.sc);
  // Values outside the scancode range, below 0 or equal to SDL_NUM_SCANCODES, also read 0.
  EXPECT_EQ(KeyCodeFromScancode(-1), 0);
  EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST_F(InputTest, KeyDownFollowsPressAndRelease) {
  Key(SDL_SCANCODE_Z, true);
  Key(SDL_SCANCODE_LEFT, true);
  PollEvents();
  EXPECT_TRUE(KeyDown(90));
  EXPECT_TRUE(KeyDown(37));
  EXPECT_FALSE(KeyDown(39));
  Key(SDL_SCANCODE_Z, false);
  PollEvents();
  EXPECT_FALSE(KeyDown(90));
  EXPECT_TRUE(KeyDown(37));
  Key(SDL_SCANCODE_LEFT, false);
  PollEvents();
  EXPECT_FALSE(KeyDown(37));
  EXPECT_FALSE(KeyDown(-1));
  EXPECT_FALSE(KeyDown(256));
}

// The held state changes only with presses and releases: when the window loses the keyboard
// focus, SDL itself sends a release for each key really held, so a focus change alone (another
// window mapping over ours) must not drop a key or button that is still down.
TEST_F(InputTest, HeldKeysAndButtonsOutlastAFocusChange) {
  Key(SDL_SCANCODE_Z, true);
  Button(SDL_BUTTON_LEFT, true, 5, 5);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
  PollEvents();
  EXPECT_TRUE(KeyDown(90));
  EXPECT_TRUE(MouseDown(1));
  Key(SDL_SCANCODE_Z, false);
  Button(SDL_BUTTON_LEFT, false, 5, 5);
  PollEvents();
  EXPECT_FALSE(KeyDown(90));
  EXPECT_FALSE(MouseDown(1));
}

TEST_F(InputTest, KeyHitCountsPressesAndClears) {
  for (int i = 0; i < 3; ++i) {
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
  }
  Key(SDL_SCANCODE_SPACE, true);
  // The repeats keep Space held but leave its hit count at 1.
  Key(SDL_SCANCODE_SPACE, true, true);  // auto-repeat: held, not a new press
  Key(SDL_SCANCODE_SPACE, true, true);
  PollEvents();
  // Three press-release pairs give 3, and reading clears the count, so the next read gives 0.
  EXPECT_EQ(KeyHit(27), 3);
  EXPECT_EQ(KeyHit(27), 0);
  EXPECT_EQ(KeyHit(32), 1);
  EXPECT_TRUE(KeyDown(32));
  Key(SDL_SCANCODE_SPACE, false);
  PollEvents();
  EXPECT_EQ(KeyHit(32), 0);
  EXPECT_EQ(KeyHit(999), 0);
}

TEST_F(InputTest, TypedCharactersQueueInOrderWithEditingKeys) {
  Text("ab");
  Key(SDL_SCANCODE_LEFT, true);
  Key(SDL_SCANCODE_LEFT, false);
  Key(SDL_SCANCODE_BACKSPACE, true);
  Key(SDL_SCANCODE_BACKSPACE, true, true);  // held Backspace repeats
  Text("\xc3\xa9");                         // e acute, code point 233
  Key(SDL_SCANCODE_RETURN, true);
  Key(SDL_SCANCODE_A, true);  // a letter key alone types nothing: its text event does
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_UP, true);
  Key(SDL_SCANCODE_DOWN, true);
  PollEvents();
  // Text events give their code points (the two UTF-8 bytes become 233). Left, Backspace (twice,
  // once from the repeat), Return and the arrows queue their key codes, the A key adds nothing,
  // and an empty queue reads 0.
  const int expected[] = {'a', 'b', 37, 8, 8, 233, 13, 39, 38, 40, 0, 0};
  for (int c : expected) EXPECT_EQ(GetChar(), c);
}

TEST_F(InputTest, UnreadTypedCharactersStopAt256) {
  // All 300 characters arrive before any read: the first 256 'a' are kept and the 44 'b' after
  // them are dropped.
  for (int i = 0; i < 300; ++i) Text(i < 256 ? "a" : "b");
  PollEvents();
  int count = 0;
  for (int c = GetChar(); c != 0; c = GetChar()) {
    EXPECT_EQ(c, 'a');
    ++count;
  }
  EXPECT_EQ(count, 256);
}

TEST_F(InputTest, FlushKeysForgetsHitsAndTypedButNotHeld) {
  Key(SDL_SCANCODE_X, true);
  Text("x");
  PollEvents();
  // Flushing clears X's hit and the queued 'x', but KeyDown still sees X held until the release
  // below.
  FlushKeys();
  EXPECT_EQ(KeyHit(88), 0);
  EXPECT_EQ(GetChar(), 0);
  EXPECT_TRUE(KeyDown(88));
  Key(SDL_SCANCODE_X, false);
  PollEvents();
}

// An event from the window system names its window; one the program pushed names none. The test
// programs leave out the first kind (and this test leaves it so); the game takes both.
TEST_F(InputTest, WindowSystemEventsCountOnlyWhileTakenIn) {
  struct Case {
    bool counts;
    Uint32 window;
    bool taken;
  };
  // Only events naming a window while window-system input is off are dropped: (on, 7), (on, 0) and
  // (off, 0) are taken, (off, 7) is not.
  for (const Case c :
       {Case{true, 7, true}, Case{true, 0, true}, Case{false, 7, false}, Case{false, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << "counts " << c.counts << ", window " << c.window);
    SetWindowSystemInput(c.counts);
    // This motion names no window and carries x 0, so it is always taken and resets MouseX from
    // the previous case's 99. Without it, the dropped case would still read 99.
    SDL_Event start{};
    start.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&start);
    SDL_Event move = start;
    move.motion.windowID = c.window;
    move.motion.x = 99;
    SDL_PushEvent(&move);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.windowID = c.window;
    press.key.keysym.scancode = SDL_SCANCODE_K;
    SDL_PushEvent(&press);
    PollEvents();
    EXPECT_EQ(MouseX() == 99, c.taken);
    // KeyHit clears the count as it reads, and the windowless release below clears the held K in
    // every case.
    EXPECT_EQ(KeyHit(KEY_K) == 1, c.taken);
    Key(SDL_SCANCODE_K, false);
    PollEvents();
  }
  // Restores the setting the test programs run with.
  SetWindowSystemInput(false);
}

TEST_F(InputTest, MousePositionButtonsAndWheel) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 123;
  move.motion.y = 45;
  SDL_PushEvent(&move);
  // Each button event carries its own position, and the last, (131,51), is what MouseX and MouseY
  // report after polling.
  Button(SDL_BUTTON_LEFT, true, 130, 50);
  Button(SDL_BUTTON_LEFT, false, 130, 50);
  Button(SDL_BUTTON_LEFT, true, 131, 51);
  Button(SDL_BUTTON_RIGHT, true, 131, 51);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  SDL_PushEvent(&wheel);
  wheel.wheel.y = -3;
  SDL_PushEvent(&wheel);
  // The wheel total outlasts tests, so only the change is checked: +2 then -3 gives -1.
  const int zBefore = MouseZ();
  PollEvents();
  EXPECT_EQ(MouseX(), 131);
  EXPECT_EQ(MouseY(), 51);
  EXPECT_EQ(MouseZ() - zBefore, -1);
  EXPECT_TRUE(MouseDown(1));
  // Button 2 here is SDL's right button, and 3 is its middle one, pressed below.
  EXPECT_TRUE(MouseDown(2));
  EXPECT_FALSE(MouseDown(3));
  // The two left presses count 2 and the release between them adds nothing; reading clears the
  // count.
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseHit(1), 0);
  Button(SDL_BUTTON_MIDDLE, true, 0, 0);
  PollEvents();
  EXPECT_TRUE(MouseDown(3));
  // FlushMouse clears hits. Button 0 and button 7 lie outside the buttons and read false and 0.
  FlushMouse();
  EXPECT_EQ(MouseHit(2), 0);
  EXPECT_EQ(MouseHit(3), 0);
  EXPECT_FALSE(MouseDown(0));
  EXPECT_EQ(MouseHit(7), 0);
  Button(SDL_BUTTON_LEFT, false, 0, 0);
  Button(SDL_BUTTON_RIGHT, false, 0, 0);
  Button(SDL_BUTTON_MIDDLE, false, 0, 0);
  PollEvents();
  EXPECT_FALSE(MouseDown(1));
}

}  // namespace
