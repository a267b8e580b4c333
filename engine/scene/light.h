// TLight: an entity bound to one of OpenGL's eight fixed-function lights.
//
// Each camera pass (after the camera has set the view) every light of light_list takes the next
// OpenGL light in turn and sets it from its global matrix, colour, range and cone. At most eight
// lights hold OpenGL lights; the ninth CreateLight answers null. Class name "Light". Main thread;
// the OpenGL calls are made only while the display is open.
#pragma once

#include <array>
#include <list>
#include <memory>

#include "engine/scene/entity.h"

class TLight : public TEntity {
 public:
  static constexpr int max_lights = 8;
  static const std::array<int, max_lights> gl_light;  // GL_LIGHT0 .. GL_LIGHT7
  static inline int light_no = 0;   // OpenGL light (1-based) given to the last light updated
  static inline int no_lights = 0;  // OpenGL lights in use
  static inline std::list<std::shared_ptr<TLight>> light_list;  // in creation order
  // The light counters back as at launch, for resetEngineState (engine/engine_state.h), which
  // frees every light first: light_list is empty then and every OpenGL light released.
  static void ResetState() { light_no = no_lights = 0; }

  int light_type = 1;                   // 1 directional (and anything below 2), 2 point, 3 spot
  float range = 0.001f;                 // 1 / range: the linear attenuation
  float red = 1, green = 1, blue = 1;   // 0-1
  float inner_ang = 0, outer_ang = 45;  // half cone angles, degrees (inner unused)

  ListSlot<TLight> light_slot;

  // Null when max_lights OpenGL lights are in use (nothing else happens).
  static std::shared_ptr<TLight> CreateLight(int light_type = 1,
                                             const std::shared_ptr<TEntity>& parent = nullptr);

  void LightRange(float r) { range = 1.0f / r; }
  void LightColor(float r, float g, float b);  // 0-255
  void LightConeAngles(float inner, float outer) { inner_ang = inner / 2, outer_ang = outer / 2; }

  // A copy in light_list that takes no OpenGL light of its own (it shares them by turn).
  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;
  // Leaves light_list and releases the highest OpenGL light in use.
  void FreeEntity() override;
  void Update() override;  // sets its OpenGL light for this pass (modelview = the camera's view)
};
