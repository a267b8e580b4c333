// Keyboard and mouse, polled. Keys are numbered by the Windows virtual-key codes.
#include "platform/input.h"

#include <SDL2/SDL.h>

#include <array>
#include <deque>
#include <utility>

namespace platform {
namespace {

// Held state and press counts, indexed by key number 0..255.
std::array<bool, KEY_COUNT> keyDown{};
std::array<int, KEY_COUNT> keyHits{};
// Code points waiting for GetChar, oldest first.
std::deque<int> typed;
constexpr size_t kTypedLimit = 256;  // characters nobody reads stop queueing here

// Once 256 characters wait, each new one is dropped rather than pushing out old ones.
void Type(int code) {
  if (typed.size() < kTypedLimit) typed.push_back(code);
}

// Index 0 is unused, so buttons 1..3 index the arrays directly.
constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle
std::array<bool, kMouseButtons> mouseDown{};
std::array<int, kMouseButtons> mouseHits{};
int mouseX = 0, mouseY = 0, mouseZ = 0;
bool windowSystemInput = true;  // SetWindowSystemInput

// The key-code table: SDL scancode -> Windows virtual-key code.
struct KeyTable {
  // A zero entry means the scancode has no key number.
  std::array<unsigned char, SDL_NUM_SCANCODES> code{};
  KeyTable() {
    // Letters map to 65..90. SDL orders the digit scancodes 1..9 and then 0, so 1..9 map to 49..57
    // and 0 is set on its own to 48.
    for (int i = 0; i < 26; ++i) code[SDL_SCANCODE_A + i] = static_cast<unsigned char>(65 + i);
    for (int i = 0; i < 9; ++i) code[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(49 + i);
    code[SDL_SCANCODE_0] = 48;
    // F1..F12 map to 112..123, and keypad 1..9 to 97..105. Keypad 0 comes after keypad 9 in SDL's
    // order, so it is in the pair list.
    for (int i = 0; i < 12; ++i) code[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(112 + i);
    for (int i = 0; i < 9; ++i)
      code[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(KEY_NUM0 + 1 + i);
    const struct {
      SDL_Scancode sc;
      int vk;
    } pairs[] = {
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_PAUSE, 19},
        {SDL_SCANCODE_CAPSLOCK, 20},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_PRINTSCREEN, 44},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_LGUI, 91},
        {SDL_SCANCODE_RGUI, 92},
        {SDL_SCANCODE_APPLICATION, 93},
        {SDL_SCANCODE_KP_0, KEY_NUM0},
        {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY},
        {SDL_SCANCODE_KP_PLUS, KEY_ADD},
        {SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT},
        {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
        {SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_NUMLOCKCLEAR, 144},
        {SDL_SCANCODE_SCROLLLOCK, 145},
        {SDL_SCANCODE_LSHIFT, 160},
        {SDL_SCANCODE_RSHIFT, 161},
        {SDL_SCANCODE_LCTRL, 162},
        {SDL_SCANCODE_RCTRL, 163},
        {SDL_SCANCODE_LALT, 164},
        {SDL_SCANCODE_RALT, 165},
        {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
        {SDL_SCANCODE_EQUALS, KEY_EQUALS},
        {SDL_SCANCODE_COMMA, KEY_COMMA},
        {SDL_SCANCODE_MINUS, KEY_MINUS},
        {SDL_SCANCODE_PERIOD, KEY_PERIOD},
        {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_LEFTBRACKET, KEY_LBRACKET},
        {SDL_SCANCODE_BACKSLASH, 220},
        {SDL_SCANCODE_NONUSHASH, 220},
        {SDL_SCANCODE_RIGHTBRACKET, KEY_RBRACKET},
        {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_NONUSBACKSLASH, KEY_SNAP},
    };
    // Several scancodes share a number: Return and keypad Enter both give 13, and backslash and
    // the non-US hash both give 220. Callers cannot tell these keys apart.
    for (const auto& p : pairs) code[p.sc] = static_cast<unsigned char>(p.vk);
  }
};

const KeyTable& Table() {
  // The table is built on the first call; C++ makes that initialisation happen once.
  static const KeyTable table;
  return table;
}

bool ValidKey(int key) { return key >= 0 && key < KEY_COUNT; }
// Button 0 is rejected; it is what ButtonFromSdl answers for unknown buttons.
bool ValidButton(int button) { return button >= 1 && button < kMouseButtons; }

// SDL numbers the middle button 2 and the right 3; ours are 2 right, 3 middle.
int ButtonFromSdl(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Appends the code points of a UTF-8 text; malformed bytes are skipped.
void QueueUtf8(const char* text) {
  // Decoding example: "é" is C3 A9. The lead byte gives cp = 3 and extra = 1, then (3 << 6) | 0x29
  // = 233.
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    int cp = 0, extra = 0;
    if (*s < 0x80) {
      cp = *s;
    } else if ((*s & 0xE0) == 0xC0) {
      cp = *s & 0x1F;
      extra = 1;
    } else if ((*s & 0xF0) == 0xE0) {
      cp = *s & 0x0F;
      extra = 2;
    } else if ((*s & 0xF8) == 0xF0) {
      cp = *s & 0x07;
      extra = 3;
    } else {
      ++s;
      continue;
    }
    ++s;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++s) {
      // A bad continuation byte, including the terminating zero, stops the sequence without
      // advancing past it. That byte is then re-read as a lead byte, so decoding never runs past
      // the end of the string.
      if ((*s & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*s & 0x3F);
    }
    if (ok) Type(cp);
  }
}

// The window an input event came through: 0 for an event the program pushed itself.
Uint32 EventWindow(const SDL_Event& event) {
  // Events of other types also answer 0, so the test hook never filters them.
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

int KeyCodeFromScancode(int sdlScancode) {
  // Out-of-range scancodes answer 0 instead of indexing past the table.
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return Table().code[sdlScancode];
}

bool KeyDown(int key) { return ValidKey(key) && keyDown[key]; }

// std::exchange hands back the count and zeroes it in one step. Two presses before a call read 2,
// and the next call reads 0.
int KeyHit(int key) { return ValidKey(key) ? std::exchange(keyHits[key], 0) : 0; }

int GetChar() {
  if (typed.empty()) return 0;
  const int c = typed.front();
  typed.pop_front();
  return c;
}

void FlushKeys() {
  keyHits.fill(0);
  typed.clear();
}

int MouseX() { return mouseX; }
int MouseY() { return mouseY; }
int MouseZ() { return mouseZ; }
bool MouseDown(int button) { return ValidButton(button) && mouseDown[button]; }

int MouseHit(int button) { return ValidButton(button) ? std::exchange(mouseHits[button], 0) : 0; }

void FlushMouse() { mouseHits.fill(0); }

void SetWindowSystemInput(bool counts) { windowSystemInput = counts; }

void HandleInputEvent(const SDL_Event& event) {
  // With window-system input off, only input events whose window ID is 0 get through, which are
  // the ones the program pushed itself.
  if (!windowSystemInput && EventWindow(event) != 0) return;
  switch (event.type) {
    case SDL_KEYDOWN: {
      const int key = KeyCodeFromScancode(event.key.keysym.scancode);
      if (key == 0) break;
      // Auto-repeats leave the hit count alone but still keep the key held. They also still queue
      // editing-key codes below.
      if (!event.key.repeat) ++keyHits[key];
      keyDown[key] = true;
      // Editing keys give no text-input event: their codes join the typed characters here.
      if (key == KEY_BACKSPACE || key == KEY_ENTER || (key >= KEY_LEFT && key <= KEY_DOWN))
        Type(key);
      break;
    }
    case SDL_KEYUP: {
      const int key = KeyCodeFromScancode(event.key.keysym.scancode);
      // A release only clears the held flag. Hits stay until KeyHit or FlushKeys reads them.
      if (key != 0) keyDown[key] = false;
      break;
    }
    case SDL_TEXTINPUT:
      QueueUtf8(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouseX = event.motion.x;
      mouseY = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = ButtonFromSdl(event.button.button);
      // The pointer position updates even for buttons outside 1..3.
      mouseX = event.button.x;
      mouseY = event.button.y;
      if (b == 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down) ++mouseHits[b];
      mouseDown[b] = down;
      break;
    }
    case SDL_MOUSEWHEEL:
      // For flipped wheels SDL reverses y, so it is negated back to keep +1 meaning away from the
      // user.
      mouseZ += (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ? -event.wheel.y : event.wheel.y;
      break;
    default:
      break;
  }
}

}  // namespace platform
