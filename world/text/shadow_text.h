#pragma once
// Text drawn with a dark shadow, for the HUD, the end screens, the GUI and creatures' 2D overlay.

#include <string_view>

// Draws text at window pixels (x, y) at scale 2 x retina: first five black copies at half the
// current alpha, offset 2 x retina pixels up, down, left and right and 4 x retina down-right, then
// the text in the current colour and alpha. Colour and alpha are as before afterwards; the scale
// stays 2 x retina. Main thread, 2D layer active.
void drawShadowText(std::string_view text, float x, float y);
