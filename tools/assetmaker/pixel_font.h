// A small 5 by 7 pixel font for the text painted into the title and end screens and GUI pictures.
// Upper-case letters, digits and a little punctuation; lower-case letters are drawn upper-case,
// unknown characters as a blank.
#pragma once

#include <string>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kGlyphAdvance = 6;

// Width in pixels of text drawn at the given scale (pixels per font pixel).
int TextWidth(const std::string& text, int scale);
// Draws text with its top-left at (x, y); each font pixel is a scale by scale block.
void DrawText(Canvas& canvas, int x, int y, const std::string& text, int scale, Rgba colour);

}  // namespace assetmaker
