// Keyboard and mouse, polled. Keys are numbered by the Windows virtual-key codes.
// Main thread only: PollEvents (called by Flip) fills the state that these calls read.
#pragma once

union SDL_Event;

namespace platform {

// ---- Key numbers (Windows virtual-key codes) ----
constexpr int KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35, KEY_HOME = 36;
constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;
constexpr int KEY_INSERT = 45, KEY_DELETE = 46;
constexpr int KEY_0 = 48;  // 48-57 digits '0'-'9'
constexpr int KEY_A = 65, KEY_B = 66, KEY_C = 67, KEY_D = 68, KEY_E = 69, KEY_F = 70, KEY_G = 71,
              KEY_H = 72, KEY_I = 73, KEY_J = 74, KEY_K = 75, KEY_L = 76, KEY_M = 77, KEY_N = 78,
              KEY_O = 79, KEY_P = 80, KEY_Q = 81, KEY_R = 82, KEY_S = 83, KEY_T = 84, KEY_U = 85,
              KEY_V = 86, KEY_W = 87, KEY_X = 88, KEY_Y = 89, KEY_Z = 90;
constexpr int KEY_NUM0 = 96;  // 96-105 keypad digits
constexpr int KEY_MULTIPLY = 106, KEY_ADD = 107, KEY_SUBTRACT = 109, KEY_DECIMAL = 110,
              KEY_DIVIDE = 111;  // the keypad's * + - . /
constexpr int KEY_F1 = 112;      // 112-123 F1-F12
constexpr int KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163;
constexpr int KEY_LALT = 164, KEY_RALT = 165;
constexpr int KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189,
              KEY_PERIOD = 190, KEY_LBRACKET = 219, KEY_RBRACKET = 221;
constexpr int KEY_SNAP = 226;   // the extra key beside left shift on 102-key keyboards
constexpr int KEY_COUNT = 256;  // key numbers are 0 to 255

// ---- Keyboard ----
bool KeyDown(int key);  // key held now; false for numbers outside 0-255
int KeyHit(int key);    // presses (not auto-repeats) since the last KeyHit of this key; clears
int GetChar();          // next typed character code (0 when none): text input as code points,
                        // with 8 (Backspace), 13 (Enter) and 37-40 (arrows) added on key presses
                        // and their auto-repeats; at most 256 wait, later ones are dropped
void FlushKeys();       // forgets key hits and the typed-character queue (held state stays)
// The one key-code table: the virtual-key number of an SDL scancode (0 when it has none).
int KeyCodeFromScancode(int sdlScancode);

// ---- Mouse (window pixels; buttons 1 left, 2 right, 3 middle) ----
int MouseX();
int MouseY();
int MouseZ();  // wheel position: +1 per notch away from the user, summed since start
bool MouseDown(int button);
int MouseHit(int button);  // presses since the last MouseHit of this button; clears
void FlushMouse();         // forgets button hits

// ---- Event intake (called by PollEvents; main thread) ----
void HandleInputEvent(const SDL_Event& event);

// ---- Test hook ----
// Whether keyboard, text and mouse events from the window system count (true at launch; the
// program never calls it). Test programs drive the input with events they push, which name no
// window, and turn it off: their windows share one virtual screen, where another program's window
// opening or closing under the pointer, or taking the focus, would move this program's pointer or
// let go of its keys.
void SetWindowSystemInput(bool counts);

}  // namespace platform
