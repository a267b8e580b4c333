#include "engine/engine_state.h"

#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/entity.h"
#include "engine/global.h"
#include "engine/light.h"
#include "engine/pick.h"
#include "engine/texture.h"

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
