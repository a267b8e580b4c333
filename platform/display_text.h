// The display's built-in bitmap font, drawn straight through OpenGL outside the 2D layer.
#pragma once

#include <string_view>

namespace platform {

constexpr int DISPLAY_TEXT_CELL_WIDTH = 6;    // pixels a character moves the pen right
constexpr int DISPLAY_TEXT_CELL_HEIGHT = 12;  // pixels of one line

// Draws `text` with its top-left at window pixel (x, y) in the built-in font (ASCII 32-126; other
// codes leave an empty cell), in the current GL colour, whatever the current projection: it sets
// a window-pixel projection and its own enables for the call and restores the caller's matrices,
// viewport and enable, texture and colour-buffer state afterwards. Display open; main thread.
void DisplayText(int x, int y, std::string_view text);

}  // namespace platform
