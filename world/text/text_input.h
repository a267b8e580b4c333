#pragma once
// One-line text entry with a blinking cursor, for the editor's input boxes.

#include <string>

// The one text entry (type-level state, kept between calls and between boxes). Main thread.
struct TInput {
  static constexpr int BLINKRATE = 1000;    // cursor blink period in milliseconds
  static constexpr char END_MARK = '\xB1';  // "±": appended to the text when Enter ends the entry

  static inline std::string _text;  // the text being edited
  static inline int cursor = 0;  // characters before the cursor; not clamped when the text changes

  // One frame of editing: Left/Right move the cursor, the next typed character (at most one a
  // frame) is inserted, or removes the character before the cursor (8 Backspace, 4), or ends the
  // entry (13 Enter: keys and typed characters are flushed and the text plus END_MARK answered,
  // nothing drawn). Otherwise the text is drawn at (x, y) at scale 2 with the cursor "|" during
  // the second half of every second, and answered.
  static std::string Text(const std::string& text, int x, int y);

  // The editing step of Text without the platform: the arrow hits and the typed character c (0
  // for none) applied to _text and cursor. True when c ended the entry.
  static bool apply(int leftHits, int rightHits, int c);

  // Whether the cursor shows at the given millisecond clock: 501 to 999 ms of every second.
  static bool cursorVisible(int millisecs) { return millisecs % BLINKRATE > BLINKRATE / 2; }

  // No text, the cursor at 0 and no arrow echo awaited, as at launch.
  static void reset();
};

// Forwards to TInput::Text. Called each frame by the active input box.
std::string InputText(const std::string& text, int x, int y);
