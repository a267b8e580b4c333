// Game pads through SDL's game controller API, numbered like an Xbox 360 pad.
// Main thread only: PollEvents (called by Flip) takes in plugging, unplugging and presses.
#pragma once

union SDL_Event;

namespace platform {

// ---- Button numbers ----
constexpr int JOY_A = 0, JOY_B = 1, JOY_X = 2, JOY_Y = 3;
constexpr int JOY_LB = 4, JOY_RB = 5, JOY_BACK = 6, JOY_START = 7;
constexpr int JOY_LS = 8, JOY_RS = 9;  // stick clicks
constexpr int JOY_BUTTONS = 10;
constexpr int JOY_PORTS = 8;  // ports 0-7; a pad keeps its port until unplugged

// ---- Pads (port = the pad's number; an absent port reads neutral: false, 0, hat -1) ----
int JoyCount();                          // pads connected now
bool JoyDown(int button, int port = 0);  // button held
int JoyHit(int button, int port = 0);    // presses since the last JoyHit of that button; clears
float JoyX(int port = 0);                // left stick x, -1 (left) to 1
float JoyY(int port = 0);                // left stick y, -1 (up) to 1 (down)
float JoyU(int port = 0);                // right stick x, -1 to 1
float JoyR(int port = 0);                // right stick y, -1 (up) to 1
float JoyZ(int port = 0);                // left trigger minus right trigger, -1 to 1; 0 at rest
float JoyHat(int port = 0);              // D-pad: -1 centred, else turns clockwise from up
                                         // (0 up, 0.125 up-right, 0.25 right ... 0.875 up-left)
void FlushJoy();                         // forgets button hits of every port

// ---- Set-up and event intake (main thread) ----
void InitJoysticks();  // opens the pads already present; also done on first use
void HandleJoystickEvent(
    const SDL_Event& event);  // called by PollEvents: plugging, unplugging, hits

}  // namespace platform
