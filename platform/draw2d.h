// The 2D layer: colour, blending and transform state, and rectangles, lines and text drawn over
// the display in window pixels (x right, y down, origin at the top-left corner).
//
// All state lives in this module's variables and is applied to OpenGL at each draw call, so the
// engine may push, change and pop any GL state between draws. Every draw sets up its own
// window-pixel orthographic projection. Main thread only, with the display open; without a
// display the setters work and the draws do nothing.
#pragma once

#include <memory>
#include <string_view>

#include "platform/image_font.h"

namespace platform {

// ---- Blend modes ----
constexpr int MASKBLEND = 1;   // opaque where alpha >= 0.5, nothing elsewhere (the default)
constexpr int SOLIDBLEND = 2;  // opaque, alpha ignored
constexpr int ALPHABLEND = 3;  // mixed by alpha
constexpr int LIGHTBLEND = 4;  // added, weighted by alpha
constexpr int SHADEBLEND = 5;  // multiplied

// ---- State ----
void SetColor(int red, int green, int blue);  // 0-255 each; white by default
void GetColor(int& red, int& green, int& blue);
void SetAlpha(float alpha);  // 0-1; 1 by default
float GetAlpha();
void SetBlend(int mode);          // one of the modes above; others are ignored
void SetScale(float x, float y);  // 1, 1 by default
void GetScale(float& x, float& y);
void SetRotation(float degrees);   // clockwise on screen; 0 by default
void SetOrigin(float x, float y);  // added to every draw position; 0, 0 by default
// The point of a rect, line or text placed at the draw position, before scale and rotation; 0, 0
// by default.
void SetHandle(float x, float y);
void SetLineWidth(float width);  // pixels; 1 by default
// Draws and Cls are clipped to it; (0, 0, 0, 0) is the whole display (the default).
void SetViewport(int x, int y, int width, int height);
void SetClsColor(int red, int green, int blue);       // black by default
void SetImageFont(std::shared_ptr<TImageFont> font);  // nullptr: the built-in bitmap font
std::shared_ptr<TImageFont> GetImageFont();           // nullptr when the built-in font is used
void ResetDrawState();                                // every setting above back to its default

// ---- Drawing ----
void Cls();  // clears the viewport to the Cls colour, and depth
void DrawRect(float x, float y, float width, float height);
void DrawLine(float x0, float y0, float x1, float y1);   // a line through both end pixels
void DrawText(std::string_view text, float x, float y);  // 8-bit text; (x, y) the line's top-left
int TextWidth(std::string_view text);   // unscaled width in pixels in the current font
int TextHeight(std::string_view text);  // unscaled line height in pixels in the current font

}  // namespace platform
