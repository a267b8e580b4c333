// The 2D layer: state kept here, applied to OpenGL at each draw.
#include "platform/draw2d.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "platform/degrees.h"
#include "platform/display.h"
#include "platform/draw2d_gl.h"

namespace platform {
namespace {

// Every setting of the 2D layer. The defaults here are the ones ResetDrawState restores and the
// header documents.
struct State {
  float red = 1, green = 1, blue = 1, alpha = 1;
  int blend = MASKBLEND;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float originX = 0, originY = 0;
  float handleX = 0, handleY = 0;
  float lineWidth = 1;
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  float clsRed = 0, clsGreen = 0, clsBlue = 0;
  std::shared_ptr<TImageFont> font;
};
// The one instance, shared by every setter and every draw. Draws read it at call time, so a setter
// affects only later draws.
State state;

// A null font falls back to the built-in font, so every text call has a font to use.
const TImageFont& CurrentFont() { return state.font ? *state.font : *BuiltinFont(); }

// Out-of-range values are clamped rather than wrapped: 300 becomes 1.0 and -5 becomes 0.
float Channel(int value) { return float(std::clamp(value, 0, 255)) / 255.0f; }

// Clips to the viewport; answers false when it covers nothing.
bool ApplyViewport() {
  const int w = GraphicsWidth(), h = GraphicsHeight();
  // A zero or negative width or height means the whole display, so no scissor is set.
  if (state.viewWidth <= 0 || state.viewHeight <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return true;
  }
  const int x0 = std::clamp(state.viewX, 0, w), y0 = std::clamp(state.viewY, 0, h);
  const int x1 = std::clamp(state.viewX + state.viewWidth, 0, w);
  const int y1 = std::clamp(state.viewY + state.viewHeight, 0, h);
  glEnable(GL_SCISSOR_TEST);
  // GL's scissor origin is the bottom-left, so y is flipped. On a 640x480 display, viewport (100,
  // 50, 200, 100) becomes glScissor(100, 330, 200, 100). A viewport wholly off screen clamps to
  // zero size and answers false.
  glScissor(x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
  return x1 > x0 && y1 > y0;
}

void ApplyBlend() {
  // Both are switched off first, so each mode enables only what it needs and SOLIDBLEND draws
  // opaque.
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  switch (state.blend) {
    case MASKBLEND:
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, 0.5f);
      break;
    case ALPHABLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case SHADEBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    default:  // SOLIDBLEND
      break;
  }
  // The equation is reset to addition in case a scene left another one; it is guarded because
  // glBlendEquation needs GL 1.4.
  if (GLEW_VERSION_1_4) glBlendEquation(GL_FUNC_ADD);
}

}  // namespace

namespace draw2d_gl {

// Sets every matrix and switch from scratch on each call, so nothing left by earlier 3D drawing
// carries over. It also answers false when the viewport covers nothing, and in that case the blend
// and colour are not applied.
bool Apply2DState(bool textured) {
  if (!DisplayOpen()) return false;
  const int w = GraphicsWidth(), h = GraphicsHeight();
  glViewport(0, 0, w, h);
  UseTextureUnitZeroOnly();
  if (GLEW_VERSION_1_3) glClientActiveTexture(GL_TEXTURE0);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  DisableSceneState();
  // A scene may leave colour writes masked, which would make a 2D draw invisible.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
  if (!ApplyViewport()) return false;
  ApplyBlend();
  // Under SOLIDBLEND the alpha is forced to 1, so the stored alpha survives a later switch to
  // another mode.
  glColor4f(state.red, state.green, state.blue, state.blend == SOLIDBLEND ? 1.0f : state.alpha);
  return true;
}

void DisableSceneState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_COLOR_LOGIC_OP);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void UseTextureUnitZeroOnly() {
  if (!GLEW_VERSION_1_3) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  // The unit count is queried once, on the first call, and kept for the life of the process.
  static const GLint units = [] {
    GLint n = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &n);
    return std::max<GLint>(1, n);
  }();
  // Walking downwards leaves unit 0 as the active unit when the loop ends.
  for (GLint u = units - 1; u >= 0; --u) {
    glActiveTexture(GL_TEXTURE0 + u);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
  }
}

Transform CurrentTransform(float x, float y) {
  // With rotation 0 and scale (2, 1), a local point (3, 4) maps to (6 + x + originX, 4 + y +
  // originY).
  const float c = degCos(state.rotation), s = degSin(state.rotation);
  return {c * state.scaleX, -s * state.scaleY, s * state.scaleX,
          c * state.scaleY, x + state.originX, y + state.originY};
}

void Quad(const Transform& t, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1) {
  float x, y;
  // The corners go round the rectangle in order, so GL_QUADS receives a quad whose edges do not
  // cross.
  t.Apply(x0, y0, x, y);
  glTexCoord2f(u0, v0);
  glVertex2f(x, y);
  t.Apply(x1, y0, x, y);
  glTexCoord2f(u1, v0);
  glVertex2f(x, y);
  t.Apply(x1, y1, x, y);
  glTexCoord2f(u1, v1);
  glVertex2f(x, y);
  t.Apply(x0, y1, x, y);
  glTexCoord2f(u0, v1);
  glVertex2f(x, y);
}

LazyTexture::~LazyTexture() {
  // A texture from an earlier display died with that context, so only one from the current,
  // still-open display is deleted.
  if (id_ != 0 && generation_ == DisplayGeneration() && DisplayOpen()) glDeleteTextures(1, &id_);
}

void LazyTexture::Bind(const TPixmap& pixels, bool smooth) {
  // After a reopen the old id is simply replaced. The pixels are uploaded only on the first bind
  // under each display, so `pixels` is ignored on later calls.
  if (generation_ != DisplayGeneration() || id_ == 0) {
    generation_ = DisplayGeneration();
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are read tightly packed, whatever unpack settings the engine left behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
  } else {
    glBindTexture(GL_TEXTURE_2D, id_);
  }
  // Parameters are per texture but set every time: cheap, and safe against anyone changing them.
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace draw2d_gl

void SetColor(int red, int green, int blue) {
  state.red = Channel(red);
  state.green = Channel(green);
  state.blue = Channel(blue);
}

void GetColor(int& red, int& green, int& blue) {
  red = int(std::lround(state.red * 255));
  green = int(std::lround(state.green * 255));
  blue = int(std::lround(state.blue * 255));
}

void SetAlpha(float alpha) { state.alpha = std::clamp(alpha, 0.0f, 1.0f); }
float GetAlpha() { return state.alpha; }

void SetBlend(int mode) {
  // Only the values 1 to 5 are accepted; anything else keeps the current mode.
  if (mode >= MASKBLEND && mode <= SHADEBLEND) state.blend = mode;
}

void SetScale(float x, float y) {
  state.scaleX = x;
  state.scaleY = y;
}
void GetScale(float& x, float& y) {
  x = state.scaleX;
  y = state.scaleY;
}
void SetRotation(float degrees) { state.rotation = degrees; }
void SetOrigin(float x, float y) {
  state.originX = x;
  state.originY = y;
}
void SetHandle(float x, float y) {
  state.handleX = x;
  state.handleY = y;
}
// A negative width is stored as 0, and the draws raise it to at least 1.
void SetLineWidth(float width) { state.lineWidth = std::max(0.0f, width); }

void SetViewport(int x, int y, int width, int height) {
  state.viewX = x;
  state.viewY = y;
  state.viewWidth = width;
  state.viewHeight = height;
}

void SetClsColor(int red, int green, int blue) {
  state.clsRed = Channel(red);
  state.clsGreen = Channel(green);
  state.clsBlue = Channel(blue);
}

void SetImageFont(std::shared_ptr<TImageFont> font) { state.font = std::move(font); }
std::shared_ptr<TImageFont> GetImageFont() { return state.font; }
// Also drops this module's reference to the image font.
void ResetDrawState() { state = State{}; }

void Cls() {
  if (!DisplayOpen()) return;
  // Nothing is cleared when the viewport lies wholly off the display. Otherwise glClear honours
  // the scissor that ApplyViewport set.
  if (!ApplyViewport()) return;
  // A 3D pass may leave colour or depth writes masked, and glClear respects those masks.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(state.clsRed, state.clsGreen, state.clsBlue, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawRect(float x, float y, float width, float height) {
  if (!draw2d_gl::Apply2DState(false)) return;
  // The handle is subtracted so that it lands on (x, y). With handle (5, 5), a 10x10 rectangle at
  // (100, 100), unscaled, covers (95, 95) to (105, 105).
  const float x0 = -state.handleX, y0 = -state.handleY;
  glBegin(GL_QUADS);
  draw2d_gl::Quad(draw2d_gl::CurrentTransform(x, y), x0, y0, x0 + width, y0 + height);
  glEnd();
}

void DrawLine(float x0, float y0, float x1, float y1) {
  if (!draw2d_gl::Apply2DState(false)) return;
  const draw2d_gl::Transform t = draw2d_gl::CurrentTransform(x0, y0);
  float ax, ay, bx, by;
  t.Apply(-state.handleX, -state.handleY, ax, ay);
  // The end point is taken relative to the start, so scale and rotation pivot the line about (x0,
  // y0).
  t.Apply(x1 - x0 - state.handleX, y1 - y0 - state.handleY, bx, by);
  // Through pixel centres, so a line from (a, b) lights pixel (a, b) at any scale or rotation.
  ax += 0.5f, ay += 0.5f, bx += 0.5f, by += 0.5f;
  glLineWidth(std::max(1.0f, state.lineWidth));
  glBegin(GL_LINES);
  glVertex2f(ax, ay);
  glVertex2f(bx, by);
  glEnd();
  // GL leaves a line's last pixel out: light it as a point of the same width.
  glPointSize(std::max(1.0f, state.lineWidth));
  glBegin(GL_POINTS);
  glVertex2f(bx, by);
  glEnd();
}

void DrawText(std::string_view text, float x, float y) {
  if (text.empty() || !draw2d_gl::Apply2DState(true)) return;
  // Glyphs are placed by the same transform and handle as rectangles, so text scales and rotates
  // with them.
  CurrentFont().DrawGlyphs(text, draw2d_gl::CurrentTransform(x, y), -state.handleX, -state.handleY);
}
int TextWidth(std::string_view text) { return CurrentFont().TextWidth(text); }
// The height depends only on the font; the text is ignored.
int TextHeight(std::string_view) { return CurrentFont().height(); }

}  // namespace platform
