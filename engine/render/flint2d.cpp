/*
 * Hands the GL context between the engine and the platform's 2D layer by popping and pushing the
 * saved attribute and matrix stacks, and draws text with the state that drawing needs.
 */
#include "engine/render/flint2d.h"

#include <GL/glew.h>

#include "engine/render/global.h"
#include "engine/render/hardware_info.h"
#include "platform/display.h"
#include "platform/display_text.h"

void TFlint2D::BeginTarv2D() {
  if (!TGlobal::display_open) return;
  // Each stack is separate, so the pop order among them is free. The colour pop must test
  // ImagingSupport just as PushStacks did.
  glPopClientAttrib();
  glPopAttrib();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  // Without GL_ARB_imaging (Mesa has none) there is no colour matrix stack to select.
  if (THardwareInfo::ImagingSupport) {
    glMatrixMode(GL_COLOR);
    glPopMatrix();
  }
}

void TFlint2D::EndTarv2D() {
  if (!TGlobal::display_open) return;
  // The 2D state is saved first, then the engine's enables and fixed state are set again on top of
  // it.
  TGlobal::PushStacks();
  TGlobal::EnableStates();
  glDisable(GL_TEXTURE_2D);
  TGlobal::FixedState();
}

void TFlint2D::Text(int x, int y, std::string_view text) {
  if (!TGlobal::display_open) return;
  if (glActiveTextureARB && glClientActiveTextureARB) {  // multitexture is an extension
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
  }
  // Lighting is off so glColor3f sets the text colour. It is switched back on afterwards, and
  // texturing is left off.
  glDisable(GL_LIGHTING);
  glColor3f(1, 1, 1);
  glEnable(GL_BLEND);
  platform::DisplayText(x, y, text);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
}
