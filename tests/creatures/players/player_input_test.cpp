/*
 * Tests PlayerInput against real SDL events: key presses pushed into the event queue and a virtual
 * game controller whose buttons and axes are set, each followed by a poll so the platform layer
 * sees the change. A test drives the devices, starts a frame with renewCache, then reads every
 * query through ask into one Answers record, so a single comparison checks all fourteen answers at
 * once. The fixture keeps one PlayerInput on the keyboard set and one on the Xbox 360 set reading
 * pad 0. TearDown releases the keys a test pressed so the next test starts with nothing held.
 */
#include "creatures/players/player_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "tests/support/test_input.h"

namespace {

using testinput::PushKey;
using testinput::VirtualPad;

// Every answer of one input at once, in a fixed order, so a case can state all of them.
struct Answers {
  // All default to false, so a case written as {.b = true} means that one control is held and
  // every other one is released. Designated initializers must follow this member order.
  bool heavy = false, left = false, right = false, up = false, down = false;
  bool a = false, b = false, c = false, d = false, e = false;
  bool stickLeft = false, stickRight = false, stickUp = false, stickDown = false;
  bool operator==(const Answers&) const = default;
};

// Prints only the held answers and then "held", so a failing comparison reads like "left stickLeft
// held". v and names must list the members in the same order.
std::ostream& operator<<(std::ostream& os, const Answers& x) {
  const bool v[] = {x.heavy, x.left, x.right, x.up,        x.down,       x.a,       x.b,
                    x.c,     x.d,    x.e,     x.stickLeft, x.stickRight, x.stickUp, x.stickDown};
  const char* names[] = {"heavy",     "left",       "right",   "up",       "down",
                         "A",         "B",          "C",       "D",        "E",
                         "stickLeft", "stickRight", "stickUp", "stickDown"};
  for (size_t i = 0; i < std::size(v); ++i)
    if (v[i]) os << names[i] << " ";
  return os << "held";
}

// Does not renew the cache, so calls between two renewCache calls show what that frame cached.
// Only the heavy-attack query takes the facing.
Answers ask(PlayerInput& in, int facing = 0) {
  return {in.pressingHeavyAttack(facing),
          in.pressingLeft(),
          in.pressingRight(),
          in.pressingUp(),
          in.pressingDown(),
          in.pressingA(),
          in.pressingB(),
          in.pressingC(),
          in.pressingD(),
          in.pressingE(),
          in.pressingStickLeft(),
          in.pressingStickRight(),
          in.pressingStickUp(),
          in.pressingStickDown()};
}

// A fresh frame's answers.
Answers askFresh(PlayerInput& in, int facing = 0) {
  // Without the renewal the queries would give the previous frame's answers, as
  // AnswersHoldForTheWholeFrame shows.
  in.renewCache();
  return ask(in, facing);
}

// Every control released.
constexpr Answers kNothing{};

class PlayerInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The controller and event subsystems are initialised once for the whole suite, before any
    // fixture builds its virtual pad.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    // The pad is built with the fixture, so each test starts with exactly one attached pad. The
    // poll lets the platform register it before JoyCount is checked.
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pad.Rest();
    platform::PollEvents();
    ASSERT_EQ(platform::JoyCount(), 1);
    keyboard.controlSet = PlayerInput::CONTROL_KEYBOARD;
    xbox.controlSet = PlayerInput::CONTROL_XBOX360;
    xbox.joyPad = 0;
  }
  void TearDown() override {
    // held_ records presses only, so a key already let go gets a second key-up, which leaves it
    // released.
    for (SDL_Scancode sc : held_) PushKey(sc, false);
    platform::PollEvents();
  }
  void Key(SDL_Scancode sc, bool down) {
    // Each helper polls right after changing a device, so the next query sees the change.
    PushKey(sc, down);
    if (down) held_.push_back(sc);
    platform::PollEvents();
  }
  void Dpad(bool up, bool right, bool down, bool left) {
    // All four D-pad buttons are set on every call, so a case states the whole D-pad rather than
    // adding to the last one.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, up);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, left);
    platform::PollEvents();
  }
  void Axis(SDL_GameControllerAxis axis, int raw) {
    pad.Axis(axis, raw);
    platform::PollEvents();
  }

  VirtualPad pad;
  PlayerInput keyboard, xbox;
  std::vector<SDL_Scancode> held_;
};

TEST_F(PlayerInputTest, KeyboardKeysAnswerTheirQueries) {
  const struct {
    SDL_Scancode key;
    Answers expected;
  } cases[] = {
      {SDL_SCANCODE_Z, {.a = true}},
      {SDL_SCANCODE_C, {.b = true}},
      {SDL_SCANCODE_X, {.c = true}},
      {SDL_SCANCODE_SPACE, {.d = true}},
      {SDL_SCANCODE_V, {.e = true}},
      {SDL_SCANCODE_LEFT, {.left = true, .stickLeft = true}},
      {SDL_SCANCODE_RIGHT, {.right = true, .stickRight = true}},
      {SDL_SCANCODE_UP, {.up = true, .stickUp = true}},
      {SDL_SCANCODE_DOWN, {.down = true, .stickDown = true}},
  };
  // Each arrow answers both the walking query and the second-stick query of its direction.
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    Key(c.key, true);
    // Facing 1 is right, so the right-arrow case shows that the arrow of the facing is not a heavy
    // attack without C.
    EXPECT_EQ(askFresh(keyboard, 1), c.expected);
    Key(c.key, false);
    EXPECT_EQ(askFresh(keyboard, 1), kNothing);
  }
  // A pad player does not read the keyboard, nor a keyboard player the pad.
  Key(SDL_SCANCODE_Z, true);
  EXPECT_EQ(askFresh(xbox), kNothing);
  // The pad's B is held while the keyboard player is asked, and Z is already let go, so neither
  // device may count for it.
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  Key(SDL_SCANCODE_Z, false);
  EXPECT_EQ(askFresh(keyboard), kNothing);
}

// C answers B, and with the arrow of the facing it is the heavy attack: up matches facing 0 only.
TEST_F(PlayerInputTest, KeyboardHeavyAttackIsBWithTheArrowOfTheFacing) {
  Key(SDL_SCANCODE_C, true);
  Key(SDL_SCANCODE_UP, true);
  keyboard.renewCache();
  EXPECT_TRUE(keyboard.pressingHeavyAttack(0));
  keyboard.renewCache();
  EXPECT_FALSE(keyboard.pressingHeavyAttack(1)) << "C with up while facing right is a plain B";
  EXPECT_TRUE(keyboard.pressingB());
  // Down and left are facings 2 and 3; -1 and 4 lie outside the four facings, and none of them
  // matches up.
  for (int facing : {2, 3, -1, 4}) EXPECT_FALSE(askFresh(keyboard, facing).heavy) << facing;
  Key(SDL_SCANCODE_C, false);
  EXPECT_FALSE(askFresh(keyboard, 0).heavy);
}

TEST_F(PlayerInputTest, PadButtonsAnswerTheirQueries) {
  const struct {
    SDL_GameControllerButton button;
    Answers expected;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_B, {.a = true}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {.b = true}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {.c = true}},
      {SDL_CONTROLLER_BUTTON_A, {.d = true}},
      {SDL_CONTROLLER_BUTTON_Y, {.e = true}},
      {SDL_CONTROLLER_BUTTON_X, {}},
      {SDL_CONTROLLER_BUTTON_START, {}},
  };
  // X and START are not mapped on this set, so they answer nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    pad.Button(c.button, true);
    platform::PollEvents();
    EXPECT_EQ(askFresh(xbox), c.expected);
    pad.Button(c.button, false);
    platform::PollEvents();
  }
}

// The hat reads in eighths of a turn clockwise from up, and -1 means centred. A diagonal answers
// both of its directions.
TEST_F(PlayerInputTest, HatDiagonalsCountForBothDirectionsAndCentreForNone) {
  const struct {
    bool up, right, down, left;  // D-pad buttons held
    float hat;                   // what the platform reads from them
    Answers expected;
  } cases[] = {
      {false, false, false, false, -1.0f, {}},
      {true, false, false, false, 0.0f, {.up = true}},
      {true, true, false, false, 0.125f, {.right = true, .up = true}},
      {false, true, false, false, 0.25f, {.right = true}},
      {false, true, true, false, 0.375f, {.right = true, .down = true}},
      {false, false, true, false, 0.5f, {.down = true}},
      {false, false, true, true, 0.625f, {.left = true, .down = true}},
      {false, false, false, true, 0.75f, {.left = true}},
      {true, false, false, true, 0.875f, {.left = true, .up = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hat);
    Dpad(c.up, c.right, c.down, c.left);
    // Checks the platform's reading first, so a failure here points at the hat mapping rather than
    // at PlayerInput.
    ASSERT_EQ(platform::JoyHat(0), c.hat);
    EXPECT_EQ(askFresh(xbox), c.expected);
  }
  // A centred hat leaves the stick to decide.
  Dpad(false, false, false, false);
  // With the hat centred, the left stick fully left answers the walking query.
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  EXPECT_EQ(askFresh(xbox), (Answers{.left = true}));
}

TEST_F(PlayerInputTest, SticksAndTriggerCountOnlyStrictlyPastTheirThresholds) {
  // Raw values one step either side of the threshold; the platform reads exactly the threshold
  // at `exact`.
  const struct {
    const char* what;
    SDL_GameControllerAxis axis;
    int exact, past;
    float reads;
    // Names the answer that must turn on once the axis is past its threshold. expected.*c.query
    // sets that member.
    bool Answers::*query;
  } cases[] = {
      {"left stick left", SDL_CONTROLLER_AXIS_LEFTX, -16384, -16385, -0.5f, &Answers::left},
      {"left stick right", SDL_CONTROLLER_AXIS_LEFTX, 16384, 16385, 0.5f, &Answers::right},
      {"left stick up", SDL_CONTROLLER_AXIS_LEFTY, -16384, -16385, -0.5f, &Answers::up},
      {"left stick down", SDL_CONTROLLER_AXIS_LEFTY, 16384, 16385, 0.5f, &Answers::down},
      {"right stick left", SDL_CONTROLLER_AXIS_RIGHTX, -16384, -16385, -0.5f, &Answers::stickLeft},
      {"right stick right", SDL_CONTROLLER_AXIS_RIGHTX, 16384, 16385, 0.5f, &Answers::stickRight},
      {"right stick up", SDL_CONTROLLER_AXIS_RIGHTY, -16384, -16385, -0.5f, &Answers::stickUp},
      {"right stick down", SDL_CONTROLLER_AXIS_RIGHTY, 16384, 16385, 0.5f, &Answers::stickDown},
  };
  using AxisRead = float (*)(int);
  // Indexed by SDL's axis order, left X, left Y, right X, right Y: reads[c.axis] takes the
  // matching platform reader.
  const AxisRead reads[] = {platform::JoyX, platform::JoyY, platform::JoyU, platform::JoyR};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Axis(c.axis, c.exact);
    // At `exact` the reading equals the threshold and must count for nothing; one raw step further
    // counts.
    ASSERT_EQ(reads[c.axis](0), c.reads);
    EXPECT_EQ(askFresh(xbox), kNothing);
    Axis(c.axis, c.past);
    Answers expected{};
    expected.*c.query = true;
    EXPECT_EQ(askFresh(xbox), expected);
    // Re-centring the axis keeps one case from leaking into the next.
    Axis(c.axis, 0);
  }

  // The trigger axis (left minus right trigger) at exactly -0.25 is not a heavy attack. SDL maps
  // the raw trigger range onto 0 to 32767: find the raw value that reads a quarter pull.
  int quarter = -16400;
  // Steps upward until JoyZ reads exactly -0.25. If no value in the range does, the loop runs out
  // and the following assert fails.
  for (; quarter < -16300; ++quarter) {
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, quarter);
    if (platform::JoyZ(0) == -0.25f) break;
  }
  ASSERT_EQ(platform::JoyZ(0), -0.25f);
  EXPECT_EQ(askFresh(xbox), kNothing);
  // Two raw steps further the reading is past the quarter, which counts as a heavy attack.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, quarter + 2);
  ASSERT_LT(platform::JoyZ(0), -0.25f);
  EXPECT_EQ(askFresh(xbox), (Answers{.heavy = true}));
  // The left trigger pulls the other way.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  EXPECT_EQ(askFresh(xbox), kNothing);
}

TEST_F(PlayerInputTest, UnknownControlSetsReadNothing) {
  for (SDL_Scancode sc : {SDL_SCANCODE_Z, SDL_SCANCODE_C, SDL_SCANCODE_X, SDL_SCANCODE_SPACE,
                          SDL_SCANCODE_V, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT})
    Key(sc, true);
  // Every pad button, a stick and a trigger are held as well as the keys, so an unknown set has
  // every device input it could misread.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pad.Button(SDL_GameControllerButton(b), true);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // 3, -1 and 100 are not known control sets. Each must answer nothing and must leave the facing
  // at 2.
  for (int set : {3, -1, 100}) {
    PlayerInput in;
    in.controlSet = set;
    int facing = 2;
    EXPECT_EQ(askFresh(in, 0), kNothing) << "control set " << set;
    in.faceStickDirection(facing);
    EXPECT_EQ(facing, 2);
  }
  // The same devices are live for the known sets.
  EXPECT_NE(askFresh(keyboard), kNothing);
  EXPECT_NE(askFresh(xbox), kNothing);
}

TEST_F(PlayerInputTest, AnswersHoldForTheWholeFrame) {
  Key(SDL_SCANCODE_Z, true);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  platform::PollEvents();
  const Answers keys = askFresh(keyboard);
  const Answers buttons = askFresh(xbox);
  ASSERT_TRUE(keys.a);
  ASSERT_TRUE(buttons.b);
  // Everything changes on the devices mid-frame: the cached answers do not.
  Key(SDL_SCANCODE_Z, false);
  Key(SDL_SCANCODE_LEFT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  Dpad(true, false, false, false);
  for (int i = 0; i < 3; ++i) {
    const Answers k = ask(keyboard), x = ask(xbox);
    // The stick answers are left out of this comparison because the second stick is read live.
    EXPECT_EQ(std::tie(k.a, k.b, k.c, k.d, k.e, k.heavy, k.left, k.right, k.up, k.down),
              std::tie(keys.a, keys.b, keys.c, keys.d, keys.e, keys.heavy, keys.left, keys.right,
                       keys.up, keys.down));
    EXPECT_EQ(std::tie(x.a, x.b, x.c, x.d, x.e, x.heavy, x.left, x.right, x.up, x.down),
              std::tie(buttons.a, buttons.b, buttons.c, buttons.d, buttons.e, buttons.heavy,
                       buttons.left, buttons.right, buttons.up, buttons.down));
  }
  // The second stick is never cached.
  EXPECT_TRUE(keyboard.pressingStickLeft());
  // The next frame reads the devices again.
  EXPECT_EQ(askFresh(keyboard), (Answers{.left = true, .stickLeft = true}));
  EXPECT_EQ(askFresh(xbox), (Answers{.up = true}));
}

// Left wins over right, right over up, and up over down. Left with right held gives 3, right with
// up gives 1.
TEST_F(PlayerInputTest, FaceStickDirectionPrefersLeftThenRightThenUpThenDown) {
  const struct {
    std::vector<SDL_Scancode> held;
    int facing;
  } cases[] = {
      {{}, 2},  // nothing held: the facing stays
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 3},
      {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, 1},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 0},
      {{SDL_SCANCODE_DOWN}, 2},
      {{SDL_SCANCODE_UP}, 0},
  };
  for (const auto& c : cases) {
    for (SDL_Scancode sc : c.held) Key(sc, true);
    // The cache must hold this case's keys before faceStickDirection reads them.
    keyboard.renewCache();
    int facing = 2;
    keyboard.faceStickDirection(facing);
    EXPECT_EQ(facing, c.facing) << c.held.size() << " held";
    for (SDL_Scancode sc : c.held) Key(sc, false);
  }
}

// A pad unplugged during play reads as released, so its player stands still; plugged back in, it
// takes its port again and plays on.
TEST_F(PlayerInputTest, UnpluggedPadStandsStillAndPlaysAgainWhenBack) {
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  platform::PollEvents();
  EXPECT_EQ(askFresh(xbox), (Answers{.left = true, .d = true}));
  // After Unplug no pad is attached, so the stick and button held before read as released.
  pad.Unplug();
  platform::PollEvents();
  ASSERT_EQ(platform::JoyCount(), 0);
  int facing = 1;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(askFresh(xbox), kNothing);
    xbox.faceStickDirection(facing);
  }
  // Facing 1 survives three frames with nothing read.
  EXPECT_EQ(facing, 1);

  // The new pad is the only one attached, so it takes index 0, which is the joyPad the xbox player
  // reads.
  VirtualPad again;
  ASSERT_TRUE(again.ok()) << SDL_GetError();
  again.Rest();
  again.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  platform::PollEvents();
  ASSERT_EQ(platform::JoyCount(), 1);
  EXPECT_EQ(askFresh(xbox), (Answers{.down = true}));
}

// The PS3 set reads cross as D and triangle as E, the same physical buttons the Xbox set uses.
TEST_F(PlayerInputTest, Ps3LayoutReadsTheSamePhysicalControls) {
  PlayerInput ps3;
  ps3.controlSet = PlayerInput::CONTROL_PS3;
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);  // cross
  pad.Button(SDL_CONTROLLER_BUTTON_Y, true);  // triangle
  Dpad(false, true, false, false);
  EXPECT_EQ(askFresh(ps3), (Answers{.right = true, .d = true, .e = true}));
  // R2 counts as a button once pulled past half its travel.
  pad.Rest();
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_EQ(askFresh(ps3), (Answers{.heavy = true}));
}

}  // namespace
