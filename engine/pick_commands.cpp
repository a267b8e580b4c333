/*
 * Game-facing picking functions. Each checks its entity or camera arguments for null and hands the
 * rest to TPick or to the entity; the Picked readers pass on whatever TPick stored from the most
 * recent pick.
 */
#include "engine/pick_commands.h"

#include "engine/camera.h"
#include "engine/pick.h"

int EntityPickMode(const std::shared_ptr<TEntity>& entity, int mode, int obscurer) {
  if (entity) entity->EntityPickMode(mode, obscurer);
  // Answers 0 whether or not an entity was given.
  return 0;
}

std::shared_ptr<TEntity> CameraPick(const std::shared_ptr<TCamera>& camera, float x, float y) {
  return camera ? TPick::CameraPick(*camera, x, y) : nullptr;
}

std::shared_ptr<TEntity> EntityPick(const std::shared_ptr<TEntity>& entity, float range) {
  return entity ? TPick::EntityPick(*entity, range) : nullptr;
}

std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz,
                                  float radius) {
  // LinePick has no entity to check and always forwards.
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}

int EntityVisible(const std::shared_ptr<TEntity>& src, const std::shared_ptr<TEntity>& dest) {
  // Both ends are needed; with either one null, TPick is not called and the answer is 0.
  return (src && dest) ? TPick::EntityVisible(*src, *dest) : 0;
}

float PickedX() { return TPick::PickedX(); }
float PickedY() { return TPick::PickedY(); }
float PickedZ() { return TPick::PickedZ(); }
float PickedNX() { return TPick::PickedNX(); }
float PickedNY() { return TPick::PickedNY(); }
float PickedNZ() { return TPick::PickedNZ(); }
float PickedTime() { return TPick::PickedTime(); }
std::shared_ptr<TEntity> PickedEntity() { return TPick::PickedEntity(); }
std::shared_ptr<TSurface> PickedSurface() { return TPick::PickedSurface(); }
int PickedTriangle() { return TPick::PickedTriangle(); }
