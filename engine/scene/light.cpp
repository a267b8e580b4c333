/*
 * Creates, copies, frees and updates lights tied to OpenGL's eight fixed-function lights.
 * CreateLight counts lights in no_lights and enables the OpenGL light at that count. FreeEntity
 * lowers the count and disables the highest light. Update hands out OpenGL lights in turn through
 * light_no, which wraps back to 1 after no_lights. Lights and OpenGL lights therefore pair up by
 * the order of updates. Each update sets a light's position, colour, attenuation and cone.
 */
#include "engine/scene/light.h"

#include <GL/glew.h>

#include "platform/display.h"

// Indexed by a 1-based count or turn minus one, so count 1 is GL_LIGHT0.
const std::array<int, TLight::max_lights> TLight::gl_light = {
    GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};

std::shared_ptr<TLight> TLight::CreateLight(int light_type,
                                            const std::shared_ptr<TEntity>& parent) {
  // The ninth request returns here, before the count, the list or OpenGL change.
  if (no_lights >= max_lights) return nullptr;
  ++no_lights;
  auto light = std::make_shared<TLight>();
  light->light_type = light_type;
  light->class_name = "Light";
  if (platform::DisplayOpen()) {
    // The first light created makes no_lights 1 and takes GL_LIGHT0.
    const GLenum gl = gl_light[no_lights - 1];
    glEnable(gl);
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightfv(gl, GL_SPECULAR, white);
  }
  light->light_slot.Append(light_list, light);
  light->Register(parent);
  return light;
}

void TLight::LightColor(float r, float g, float b) {
  // For example, (255, 128, 0) becomes (1, about 0.502, 0).
  red = r / 255.0f, green = g / 255.0f, blue = b / 255.0f;
}

std::shared_ptr<TEntity> TLight::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TLight>();
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent);
  // no_lights is left alone, so the copy takes no OpenGL light and shares the existing ones by
  // turn.
  copy->light_slot.Append(light_list, copy);
  copy->light_type = light_type;
  copy->range = range;
  copy->red = red, copy->green = green, copy->blue = blue;
  copy->inner_ang = inner_ang, copy->outer_ang = outer_ang;
  return copy;
}

void TLight::FreeEntity() {
  if (Freed()) return;
  // Keeps this light alive while light_slot.Remove drops the list's reference.
  const auto self = shared_from_this();
  TEntity::FreeEntity();
  light_slot.Remove();
  if (no_lights > 0) --no_lights;
  // After the decrement, no_lights indexes the highest light that was in use: with 3 in use,
  // GL_LIGHT2 goes off, whichever light was freed.
  if (platform::DisplayOpen()) glDisable(gl_light[no_lights]);
}

void TLight::Update() {
  ++light_no;
  // With two lights in use the turns run 1, 2, 1, 2; light_no starts at 0, so the first update
  // takes 1.
  if (light_no > no_lights) light_no = 1;
  const GLenum gl = gl_light[light_no - 1];
  // A hidden light still uses up its turn, so the lights after it keep their pairing.
  if (Hidden() == 1) {
    glDisable(gl);
    return;
  }
  glEnable(gl);
  glPushMatrix();
  glMultMatrixf(mat.data());
  const GLfloat directional[4] = {0, 0, 1, 0}, positional[4] = {0, 0, 0, 1};
  // w = 0 makes a direction along the light's local +z; w = 1 places a point at its origin.
  glLightfv(gl, GL_POSITION, light_type < 2 ? directional : positional);
  const GLfloat diffuse[4] = {red, green, blue, 1};
  glLightfv(gl, GL_DIFFUSE, diffuse);
  // What tells the kinds apart is set for every kind: the OpenGL light may have served a light of
  // another kind before (one freed since, or another taking its turn).
  glLightf(gl, GL_CONSTANT_ATTENUATION, light_type > 1 ? 0 : 1);
  // range holds 1 / r from LightRange, so LightRange(100) gives a linear attenuation of 0.01.
  glLightf(gl, GL_LINEAR_ATTENUATION, light_type > 1 ? range : 0);
  glLightf(gl, GL_SPOT_EXPONENT, light_type == 3 ? 10 : 0);
  // 180 is OpenGL's "no cone"; outer_ang is already the half angle.
  glLightf(gl, GL_SPOT_CUTOFF, light_type == 3 ? outer_ang : 180);
  if (light_type == 3) {
    const GLfloat down[3] = {0, 0, -1};
    glLightfv(gl, GL_SPOT_DIRECTION, down);
  }
  glPopMatrix();
}
