// A local player's input: the control sets' mappings of keys, buttons, hats and axes, and the
// per-frame cache.
#include "creatures/players/player_input.h"

#include <cstddef>

#include "platform/input.h"
#include "platform/joystick.h"

namespace {

using namespace platform;

// A stick counts as pushed strictly beyond half its travel; the trigger axis strictly beyond a
// quarter.
constexpr float kStickThreshold = 0.5f;
constexpr float kTriggerThreshold = 0.25f;

// The hat's ranges, in turns clockwise from up (-1 centred, which none of them holds). Each
// diagonal belongs to both its directions; the exact sides (0.25 right, 0.75 left) belong to
// neither up nor down.
bool hatLeft(float hat) { return hat > 0.5f && hat < 1.0f; }
bool hatRight(float hat) { return hat > 0.0f && hat < 0.5f; }
bool hatUp(float hat) { return (hat >= 0.0f && hat < 0.25f) || hat > 0.75f; }
bool hatDown(float hat) { return hat > 0.25f && hat < 0.75f; }

}  // namespace

template <typename Read>
bool PlayerInput::cached(int slot, Read read) {
  int& flag = controlFlags[std::size_t(slot)];
  if (flag == HELD) return true;
  if (flag == NOT_HELD) return false;
  const bool held = read();
  flag = held ? HELD : NOT_HELD;
  return held;
}

bool PlayerInput::padLayout() const {
  return controlSet == CONTROL_XBOX360 || controlSet == CONTROL_PS3;
}

// Both pad layouts read the same physical controls. This platform numbers every pad as an Xbox 360
// pad, so the PS3 layout's cross, circle, triangle, L1 and R1 are read where those controls sit
// (A, B, Y, LB and RB): its actions read the same buttons as the Xbox 360 layout's.
bool PlayerInput::readAction(int key, int button) const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(key);
  return padLayout() && JoyDown(button, joyPad);
}

// On a pad a direction is the D-pad (the hat) or the left stick; the PS3 layout's D-pad buttons
// are the same hat here, a diagonal holding both of its buttons.
bool PlayerInput::readDirection(int key, bool (*onHat)(float hat), int stickSign,
                                bool stickY) const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(key);
  if (!padLayout()) return false;
  const float stick = stickY ? JoyY(joyPad) : JoyX(joyPad);
  return onHat(JoyHat(joyPad)) || stick * float(stickSign) > kStickThreshold;
}

bool PlayerInput::readHeavyAttack(int facing) {
  switch (controlSet) {
    case CONTROL_KEYBOARD: {
      if (!pressingB()) return false;
      switch (facing) {
        case 0:
          return pressingUp();
        case 1:
          return pressingRight();
        case 2:
          return pressingDown();
        case 3:
          return pressingLeft();
        default:
          return false;
      }
    }
    case CONTROL_XBOX360:
      // The trigger axis is the left trigger minus the right: the right trigger pulled.
      return JoyZ(joyPad) < -kTriggerThreshold;
    case CONTROL_PS3:
      // R2 is a button on that pad: pressed once its trigger is past half its travel.
      return JoyZ(joyPad) < -kStickThreshold;
    default:
      return false;
  }
}

bool PlayerInput::pressingHeavyAttack(int facing) {
  return cached(CONTROL_PRESS_HEAVY, [&] { return readHeavyAttack(facing); });
}
bool PlayerInput::pressingLeft() {
  return cached(CONTROL_PRESS_LEFT, [&] { return readDirection(KEY_LEFT, hatLeft, -1, false); });
}
bool PlayerInput::pressingRight() {
  return cached(CONTROL_PRESS_RIGHT, [&] { return readDirection(KEY_RIGHT, hatRight, 1, false); });
}
bool PlayerInput::pressingUp() {
  return cached(CONTROL_PRESS_UP, [&] { return readDirection(KEY_UP, hatUp, -1, true); });
}
bool PlayerInput::pressingDown() {
  return cached(CONTROL_PRESS_DOWN, [&] { return readDirection(KEY_DOWN, hatDown, 1, true); });
}
bool PlayerInput::pressingA() {
  return cached(CONTROL_PRESS_A, [&] { return readAction(KEY_Z, JOY_B); });
}
bool PlayerInput::pressingB() {
  return cached(CONTROL_PRESS_B, [&] { return readAction(KEY_C, JOY_RB); });
}
bool PlayerInput::pressingC() {
  return cached(CONTROL_PRESS_C, [&] { return readAction(KEY_X, JOY_LB); });
}
bool PlayerInput::pressingD() {
  return cached(CONTROL_PRESS_D, [&] { return readAction(KEY_SPACE, JOY_A); });
}
bool PlayerInput::pressingE() {
  return cached(CONTROL_PRESS_E, [&] { return readAction(KEY_V, JOY_Y); });
}

bool PlayerInput::pressingStickLeft() const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(KEY_LEFT);
  return padLayout() && JoyU(joyPad) < -kStickThreshold;
}
bool PlayerInput::pressingStickRight() const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(KEY_RIGHT);
  return padLayout() && JoyU(joyPad) > kStickThreshold;
}
bool PlayerInput::pressingStickUp() const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(KEY_UP);
  return padLayout() && JoyR(joyPad) < -kStickThreshold;
}
bool PlayerInput::pressingStickDown() const {
  if (controlSet == CONTROL_KEYBOARD) return KeyDown(KEY_DOWN);
  return padLayout() && JoyR(joyPad) > kStickThreshold;
}

void PlayerInput::faceStickDirection(int& facing) {
  if (pressingLeft())
    facing = 3;
  else if (pressingRight())
    facing = 1;
  else if (pressingUp())
    facing = 0;
  else if (pressingDown())
    facing = 2;
}
