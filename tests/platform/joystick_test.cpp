/*
 * Tests the game-controller layer against virtual pads. Each test changes a pad's buttons or axes,
 * calls PollEvents, and reads the result through the Joy functions by port number. Connected pads
 * take ports from 0 upward, and absent or out-of-range ports and buttons read neutral. SDL's
 * game-controller subsystem is started once per suite, and SetUp clears hits so counts begin at
 * zero.
 */
#include "platform/joystick.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "tests/support/test_input.h"

namespace {

using namespace platform;
using testinput::VirtualPad;

class JoystickTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void SetUp() override {
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pad.Rest();
    PollEvents();
    // Clears any hits produced by the setup events, so each test's counts start at zero.
    FlushJoy();
  }
  VirtualPad pad;
};

// Each of our buttons is the pad's control of that name (the names of SDL's controller mappings),
// and no other control of the pad (the D-pad, the guide button, the extra ones) is any of them.
TEST_F(JoystickTest, EachButtonIsThePadsControlOfItsName) {
  ASSERT_EQ(JoyCount(), 1);
  const struct {
    int button;
    const char* control;
  } cases[] = {
      {JOY_A, "a"},
      {JOY_B, "b"},
      {JOY_X, "x"},
      {JOY_Y, "y"},
      {JOY_LB, "leftshoulder"},
      {JOY_RB, "rightshoulder"},
      {JOY_BACK, "back"},
      {JOY_START, "start"},
      {JOY_LS, "leftstick"},
      {JOY_RS, "rightstick"},
  };
  auto press = [&](SDL_GameControllerButton control, bool down) {
    pad.Button(control, down);
    PollEvents();
  };
  // Marks which SDL controls the table covers, so the second loop presses only the rest.
  std::vector<bool> named(SDL_CONTROLLER_BUTTON_MAX);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const SDL_GameControllerButton control = SDL_GameControllerGetButtonFromString(c.control);
    ASSERT_NE(control, SDL_CONTROLLER_BUTTON_INVALID);
    named[control] = true;
    press(control, true);
    // Exactly one of our buttons, the named one, may read down.
    for (int b = 0; b < JOY_BUTTONS; ++b) EXPECT_EQ(JoyDown(b, 0), b == c.button) << "button " << b;
    EXPECT_EQ(JoyHit(c.button, 0), 1);
    EXPECT_EQ(JoyHit(c.button, 0), 0);
    press(control, false);
    EXPECT_FALSE(JoyDown(c.button, 0));
  }
  // Every control left unnamed (D-pad, guide and the rest) must hold no button and add no hit.
  for (int control = 0; control < SDL_CONTROLLER_BUTTON_MAX; ++control) {
    if (named[control]) continue;
    const auto other = SDL_GameControllerButton(control);
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(other));
    press(other, true);
    for (int b = 0; b < JOY_BUTTONS; ++b) {
      EXPECT_FALSE(JoyDown(b, 0)) << "button " << b;
      EXPECT_EQ(JoyHit(b, 0), 0) << "button " << b;
    }
    press(other, false);
  }
}

TEST_F(JoystickTest, JoyHitCountsEveryPress) {
  for (int i = 0; i < 3; ++i) {
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    PollEvents();
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    PollEvents();
  }
  EXPECT_EQ(JoyHit(JOY_A, 0), 3);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  PollEvents();
  // FlushJoy drops B's pending hit but keeps it held.
  FlushJoy();
  EXPECT_EQ(JoyHit(JOY_B, 0), 0);
  EXPECT_TRUE(JoyDown(JOY_B, 0));
}

TEST_F(JoystickTest, SticksReadMinusOneToOne) {
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -16384);
  PollEvents();
  // Both ends of the uneven raw range, -32768 and 32767, must read exactly -1 and 1.
  EXPECT_FLOAT_EQ(JoyX(0), -1.0f);
  EXPECT_FLOAT_EQ(JoyY(0), 1.0f);
  // Half travel is exactly half: the game's thresholds compare against 0.5.
  EXPECT_EQ(JoyU(0), 0.5f);
  EXPECT_EQ(JoyR(0), -0.5f);
}

TEST_F(JoystickTest, TriggersRestAtZeroAndGiveLeftMinusRight) {
  // Raw triggers resting at the bottom of their range must read as released.
  EXPECT_NEAR(JoyZ(0), 0.0f, 0.001f);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  PollEvents();
  // Left full and right at rest: 1 - 0 = 1; after that, both full give 1 - 1 = 0.
  EXPECT_NEAR(JoyZ(0), 1.0f, 0.001f);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  PollEvents();
  EXPECT_NEAR(JoyZ(0), 0.0f, 0.001f);
  // Left back at rest with right full: 0 - 1 = -1.
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  PollEvents();
  EXPECT_NEAR(JoyZ(0), -1.0f, 0.001f);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);  // half pressed
  PollEvents();
  // Raw 0 is the middle of -32768..32767, so right reads about 0.5 and left minus right about
  // -0.5.
  EXPECT_NEAR(JoyZ(0), -0.5f, 0.01f);
}

TEST_F(JoystickTest, HatIsTheDpadAsATurnClockwiseFromUp) {
  using B = SDL_GameControllerButton;
  const B U = SDL_CONTROLLER_BUTTON_DPAD_UP, D = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  const B L = SDL_CONTROLLER_BUTTON_DPAD_LEFT, R = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  // Each eighth of a turn clockwise from up adds 0.125. Nothing held, or up and down together,
  // reads -1.
  const struct {
    std::vector<B> held;
    float hat;
  } cases[] = {
      {{}, -1.0f}, {{U}, 0.0f},      {{U, R}, 0.125f}, {{R}, 0.25f},     {{D, R}, 0.375f},
      {{D}, 0.5f}, {{D, L}, 0.625f}, {{L}, 0.75f},     {{U, L}, 0.875f}, {{U, D}, -1.0f},
  };
  for (const auto& c : cases) {
    // Releases all four directions first, so each case starts with none held.
    for (B b : {U, D, L, R}) pad.Button(b, false);
    for (B b : c.held) pad.Button(b, true);
    PollEvents();
    EXPECT_FLOAT_EQ(JoyHat(0), c.hat) << c.held.size() << " held";
  }
}

TEST_F(JoystickTest, AbsentPortsReadNeutralAndUnplugFreesThePort) {
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  PollEvents();
  // Ports 1 and 3 hold no pad, and -1 and JOY_PORTS lie outside the range. All of them read
  // neutral, with the hat at -1, even though port 0 has A and the stick pressed.
  for (int port : {1, 3, -1, JOY_PORTS}) {
    EXPECT_FALSE(JoyDown(JOY_A, port));
    EXPECT_EQ(JoyHit(JOY_A, port), 0);
    EXPECT_EQ(JoyX(port), 0.0f);
    EXPECT_EQ(JoyY(port), 0.0f);
    EXPECT_EQ(JoyU(port), 0.0f);
    EXPECT_EQ(JoyR(port), 0.0f);
    EXPECT_EQ(JoyZ(port), 0.0f);
    EXPECT_EQ(JoyHat(port), -1.0f);
  }
  EXPECT_FALSE(JoyDown(-1, 0));
  // Button numbers -1 and JOY_BUTTONS read not held.
  EXPECT_FALSE(JoyDown(JOY_BUTTONS, 0));
  EXPECT_EQ(JoyCount(), 1);
  pad.Unplug();
  PollEvents();
  // Unplugging frees port 0: the count drops to 0, and A and the stick read neutral though they
  // were left pressed.
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_FALSE(JoyDown(JOY_A, 0));
  EXPECT_EQ(JoyX(0), 0.0f);
}

// A plain test without the fixture, so it starts the subsystem and makes both pads itself.
TEST(JoystickPorts, SecondPadTakesTheNextPort) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
  VirtualPad first;
  VirtualPad second;
  ASSERT_TRUE(first.ok() && second.ok());
  first.Rest();
  second.Rest();
  PollEvents();
  ASSERT_EQ(JoyCount(), 2);
  second.Button(SDL_CONTROLLER_BUTTON_Y, true);
  PollEvents();
  EXPECT_FALSE(JoyDown(JOY_Y, 0));
  EXPECT_TRUE(JoyDown(JOY_Y, 1));
  // The first pad leaves port 0, while the second, still holding Y, stays on port 1.
  first.Unplug();
  PollEvents();
  EXPECT_EQ(JoyCount(), 1);
  EXPECT_TRUE(JoyDown(JOY_Y, 1));  // a pad keeps its port when another leaves
}

}  // namespace
