// The display's built-in bitmap font, drawn straight through OpenGL outside the 2D layer.
#include "platform/display_text.h"

#include <GL/glew.h>

#include "platform/display.h"
#include "platform/draw2d_gl.h"
#include "platform/image_font.h"

namespace platform {

void DisplayText(int x, int y, std::string_view text) {
  if (!DisplayOpen() || text.empty()) return;
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_COLOR_BUFFER_BIT |
               GL_POLYGON_BIT | GL_TRANSFORM_BIT);
  // Unit 0 first: the texture matrix pushed below and the texture enables are per unit.
  draw2d_gl::UseTextureUnitZeroOnly();
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, GraphicsWidth(), GraphicsHeight(), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, GraphicsWidth(), GraphicsHeight());

  draw2d_gl::DisableSceneState();
  glDisable(GL_SCISSOR_TEST);
  // The glyph dots are fully opaque or fully clear: the alpha test draws them whether or not
  // the caller blends.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GEQUAL, 0.5f);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  BuiltinFont()->DrawGlyphs(text, {1, 0, 0, 1, 0, 0}, float(x), float(y));

  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace platform
