// Game pads through SDL's game controller API, numbered like an Xbox 360 pad.
#include "platform/joystick.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// A null pad marks a free port. id then holds -1, and hits counts presses per button number.
struct Port {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  std::array<int, JOY_BUTTONS> hits{};
};
std::array<Port, JOY_PORTS> ports;
// Becomes true only once the game controller subsystem is running.
bool started = false;

// Our button numbers in SDL's terms.
constexpr SDL_GameControllerButton kButtons[JOY_BUTTONS] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// A button's number is its index in kButtons. Buttons missing from it, such as the d-pad, answer
// -1 and count no hits.
int ButtonFromSdl(int sdlButton) {
  for (int i = 0; i < JOY_BUTTONS; ++i)
    if (kButtons[i] == sdlButton) return i;
  return -1;
}

bool EnsureStarted() {
  // If starting fails, started stays false, and every later call tries again.
  if (!started) InitJoysticks();
  return started;
}

Port* PortOf(int port) {
  if (port < 0 || port >= JOY_PORTS || !EnsureStarted() || !ports[port].pad) return nullptr;
  return &ports[port];
}

Port* PortById(SDL_JoystickID id) {
  for (auto& p : ports)
    if (p.pad && p.id == id) return &p;
  return nullptr;
}

// Opens device `index` as a pad on the first free port, unless it is open already or no pad.
void Attach(int index) {
  if (!SDL_IsGameController(index)) return;
  // Start-up enumeration and a device-added event can both report the same pad. This check keeps
  // it from being opened twice.
  if (PortById(SDL_JoystickGetDeviceInstanceID(index))) return;
  for (auto& p : ports) {
    if (p.pad) continue;
    p.pad = SDL_GameControllerOpen(index);
    // If opening fails, the port stays free and no other port is tried.
    if (!p.pad) return;
    p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.pad));
    // Hits left over from an earlier pad on this port are cleared.
    p.hits.fill(0);
    return;
  }
}

void Detach(SDL_JoystickID id) {
  if (Port* p = PortById(id)) {
    // Resetting the port to a default Port frees it: pad null, id -1, hits zero.
    SDL_GameControllerClose(p->pad);
    *p = Port{};
  }
}

// SDL's sticks run -32768..32767 and its triggers 0..32767 whatever the pad's raw resting value.
// One step is 1/32768, so half and quarter travel read exactly 0.5 and 0.25 (the game's
// thresholds); the top value, one step short, reads 1.
float AxisValue(int v) { return v >= 32767 ? 1.0f : std::max(v / 32768.0f, -1.0f); }

float StickAxis(int port, SDL_GameControllerAxis axis) {
  const Port* p = PortOf(port);
  return p ? AxisValue(SDL_GameControllerGetAxis(p->pad, axis)) : 0.0f;
}

float TriggerAxis(const Port& p, SDL_GameControllerAxis axis) {
  // Clamping keeps a trigger within 0..1 even if SDL reports a negative value.
  return std::clamp(AxisValue(SDL_GameControllerGetAxis(p.pad, axis)), 0.0f, 1.0f);
}

}  // namespace

void InitJoysticks() {
  // A subsystem someone else already initialised also counts as started.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return;
  started = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Attach(i);
}

void HandleJoystickEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, `which` is a device index; for removal and buttons it is the instance
      // ID that ports store.
      if (EnsureStarted()) Attach(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Detach(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Port* p = PortById(event.cbutton.which)) {
        const int b = ButtonFromSdl(event.cbutton.button);
        // Only presses are counted; releases are read live by JoyDown.
        if (b >= 0) ++p->hits[b];
      }
      break;
    default:
      break;
  }
}

int JoyCount() {
  if (!EnsureStarted()) return 0;
  // Ports are counted rather than devices, so pads SDL could not open are not included.
  return int(
      std::count_if(ports.begin(), ports.end(), [](const Port& p) { return p.pad != nullptr; }));
}

bool JoyDown(int button, int port) {
  const Port* p = PortOf(port);
  if (!p || button < 0 || button >= JOY_BUTTONS) return false;
  return SDL_GameControllerGetButton(p->pad, kButtons[button]) != 0;
}

int JoyHit(int button, int port) {
  Port* p = PortOf(port);
  return p && button >= 0 && button < JOY_BUTTONS ? std::exchange(p->hits[button], 0) : 0;
}

float JoyX(int port) { return StickAxis(port, SDL_CONTROLLER_AXIS_LEFTX); }
float JoyY(int port) { return StickAxis(port, SDL_CONTROLLER_AXIS_LEFTY); }
float JoyU(int port) { return StickAxis(port, SDL_CONTROLLER_AXIS_RIGHTX); }
float JoyR(int port) { return StickAxis(port, SDL_CONTROLLER_AXIS_RIGHTY); }

float JoyZ(int port) {
  const Port* p = PortOf(port);
  if (!p) return 0.0f;
  // The left trigger counts positive and the right negative, so both fully pressed read 0.
  return TriggerAxis(*p, SDL_CONTROLLER_AXIS_TRIGGERLEFT) -
         TriggerAxis(*p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
}

float JoyHat(int port) {
  const Port* p = PortOf(port);
  if (!p) return -1.0f;
  const bool up = SDL_GameControllerGetButton(p->pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  const bool down = SDL_GameControllerGetButton(p->pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  const bool left = SDL_GameControllerGetButton(p->pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  const bool right = SDL_GameControllerGetButton(p->pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // Opposite directions held together cancel out.
  const int dx = int(right) - int(left);
  const int dy = int(down) - int(up);
  if (dx == 0 && dy == 0) return -1.0f;
  // Eighths of a turn clockwise from up, indexed by (dy + 1) * 3 + (dx + 1).
  constexpr float kTurn[9] = {0.875f, 0.0f, 0.125f, 0.75f, -1.0f, 0.25f, 0.625f, 0.5f, 0.375f};
  // Example: up plus right gives dx = 1 and dy = -1, so the index is 2, which reads 0.125. Down
  // plus left gives index 6, which reads 0.625.
  return kTurn[(dy + 1) * 3 + (dx + 1)];
}

void FlushJoy() {
  // Clears the press counts on every port, free or not. Pads stay open.
  for (auto& p : ports) p.hits.fill(0);
}

}  // namespace platform
