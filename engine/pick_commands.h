// Picking commands: the free functions through which the game picks, each forwarding to the
// TPick type function or entity method of the same name with its arguments unchanged. A null
// entity or camera picks nothing (null, or 0 for EntityVisible and EntityPickMode). Positions
// are public space; CameraPick takes window pixels with y down from the display's top.
// Main thread only.
#pragma once

#include <memory>

class TEntity;
class TCamera;
class TSurface;

// ---- Settings ----
int EntityPickMode(const std::shared_ptr<TEntity>& entity, int mode, int obscurer = 1);  // 0

// ---- Picks (each answers the entity hit, or null) ----
std::shared_ptr<TEntity> CameraPick(const std::shared_ptr<TCamera>& camera, float x, float y);
std::shared_ptr<TEntity> EntityPick(const std::shared_ptr<TEntity>& entity, float range);
std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz,
                                  float radius = 0);
// 1 when nothing pickable but dest stands between the two; the Picked... results are kept.
int EntityVisible(const std::shared_ptr<TEntity>& src, const std::shared_ptr<TEntity>& dest);

// ---- Results of the last pick ----
float PickedX();   // contact point, public space
float PickedY();
float PickedZ();
float PickedNX();  // unit normal at the contact point
float PickedNY();
float PickedNZ();
float PickedTime();                       // 0 start of the line, 1 end (1 after a miss)
std::shared_ptr<TEntity> PickedEntity();  // null after a miss
std::shared_ptr<TSurface> PickedSurface();  // surface of a polygon hit, else null
int PickedTriangle();                       // triangle index within that surface
