#include "engine/engine_state.h"

#include "engine/scene/camera.h"
#include "engine/render/debug.h"
#include "engine/scene/entity.h"
#include "engine/render/global.h"
#include "engine/scene/light.h"
#include "engine/collide/pick.h"
#include "engine/resources/texture.h"

void resetEngineState() {
  // Freeing every entity empties every list that holds entities, the collision rules and the
  // pick list with them; the statics reset below then refer to nothing freed.
  TGlobal::ClearWorld(1, 0, 1);
  TEntity::ResetState();
  TCamera::ResetState();
  TLight::ResetState();
  TPick::ResetState();
  TDebug::ResetState();
  TGlobal::ResetState();
  TTexture::ClearTextureFilters();
  if (TGlobal::display_open) TGlobal::DefaultTextureFilters();
}
