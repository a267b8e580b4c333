// Creature: the body, the armour overlay, the ground shadow and the two hand items placed for the
// render, and the lock-on markers drawn over it.
#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/degrees.h"
#include "platform/draw2d.h"
#include "world/objects/sprite_ground.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/text/shadow_text.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

// Shows or hides an entity that may not exist.
void show(const EntityPtr& entity, bool visible) {
  if (!entity) return;
  if (visible)
    ShowEntity(entity);
  else
    HideEntity(entity);
}

// The environment of the current room (0 sea, 1 interior); 0 when it is not loaded.
int currentEnvironment() {
  if (!world || !world->hasGrids()) return 0;
  const auto& room = world->mapAt(World::wX, World::wY);
  return room ? room->environment : 0;
}

}  // namespace

void Creature::setGraphic(std::string_view graphicName, int frameWidth, int frameHeight,
                          int frameCount, int flags, int createEntity) {
  if (!shadowEnt) {
    shadowEnt = CreateSprite();
    shadowTexture = Sprite::loadSpriteTexture("gfx/sprites/shadow1.png", 5, 32, 32, 4, 2);
  }
  DestructibleObject::setGraphic(graphicName, frameWidth, frameHeight, frameCount, flags,
                                 createEntity);
  EntityTexture(shadowEnt, shadowTexture, 0, 0);
  MoveEntity(shadowEnt, 0, 0, 0.02f);
  EntityFX(shadowEnt, 1);  // full bright
}

void Creature::draw(int) {
  const bool inView = isInView() != 0;
  // Hand items: hidden for one draw when asked, and whenever the creature is out of view.
  const auto placeHand = [inView](const std::shared_ptr<Attachment>& hand, int& hide) {
    if (!hand || !hand->ent) return;
    if (hide != 0 || !inView) {
      HideEntity(hand->ent);
      hide = 0;
    } else {
      ShowEntity(hand->ent);
    }
  };
  placeHand(rHand, hideRightHand);
  placeHand(lHand, hideLeftHand);
  if (!inView) {
    show(ent, false);
    show(armourEnt, false);
    show(shadowEnt, false);
    return;
  }
  show(armourEnt, true);
  show(shadowEnt, true);
  show(ent, true);

  const int h = fall();
  if (vertical <= SINK_LIMIT) {
    // Sunk out of sight: nothing of it is shown any more.
    for (const EntityPtr& e : {EntityPtr(ent), EntityPtr(armourEnt), EntityPtr(shadowEnt),
                               rHand ? rHand->ent : nullptr, lHand ? lHand->ent : nullptr})
      show(e, false);
    return;
  }
  if (!ent) return;
  PositionEntity(ent, x2DTo3D(x), (float(std::max(4, h)) + vertical + fallIn + 1.4f) * 0.65f,
                 y2DTo3D(y));
  SpriteViewMode(ent, 1);

  // The left-facing frames are never shown: facing left is the right-facing frame mirrored. A
  // diagonal roll shows the up frames going up-right and the down frames going down-left.
  storedFacing_ = facing;
  int mirror = 1;
  if (diagonalRoll != 0) {
    if (facing == 1) facing = 0;
    if (facing == 3) facing = 2;
    if (roll <= 0) diagonalRoll = 0;
  } else if (facing == 3) {
    facing = 1;
    mirror = -1;
  }
  const int frame = facing * (frames / 4) + f;
  ScaleSprite(ent, xs * float(mirror), ys);
  EntityTexture(ent, entTexture, frame, 0);

  if (armourEnt) {
    PositionEntity(armourEnt, EntityX(ent), EntityY(ent), EntityZ(ent));
    if (cam) PointEntity(armourEnt, cam, 0);
    MoveEntity(armourEnt, 0, 0, 0.005f);
    EntityTexture(armourEnt, armourTexture, frame, 0);
    ScaleSprite(armourEnt, xs * float(mirror), ys);
  }
  platform::SetScale(4, 4);
  if (hp <= 0 && recoil <= 0) solid = 0;

  if (lHand) {
    lHand->update();
    positionAttachment(*lHand, mirror);
  }
  if (rHand) {
    rHand->update();
    positionAttachment(*rHand, mirror);
  }
  platform::SetColor(255, 255, 255);

  if (shadowEnt) {
    // The shadow lies on the creature's own cell, without the edge rule: over a pit it shows the
    // pit frame.
    const int g = spriteGroundLevel(x2DToMap(x), y2DToMap(y));
    PositionEntity(shadowEnt, EntityX(ent), (float(g) + 1.4f) * 0.65f, EntityZ(ent));
    MoveEntity(shadowEnt, 0, 0, 0.01f);
    // The texture has two frames: frame 2 shows the last one.
    const int shadowFrame = g < 4 ? 1 : currentEnvironment() == 0 ? 0 : 2;
    EntityTexture(shadowEnt, shadowTexture, shadowFrame, 0);
  }
  facing = storedFacing_;
}

int Creature::positionAttachment(Attachment& attachment, int mirror) {
  // The table row of the creature's stored facing, not the drawn one.
  const AttachmentRecord r = attachment.record(storedFacing_ * (frames / 4) + f);
  if (r.behind != 0) attachment.draw(1);
  if (!attachment.ent) return 0;
  EntityTexture(attachment.ent, attachment.entTexture, attachment.f, 0);
  ScaleSprite(attachment.ent, attachment.xs * float(mirror), attachment.ys);
  PositionEntity(attachment.ent, 0, 0, 0, 0);
  if (cam) PointEntity(attachment.ent, cam, 0);
  const Attachment::Shift shift = Attachment::placement(r, mirror);
  MoveEntity(attachment.ent, shift.x, shift.y, shift.z);
  return 0;
}

void Creature::draw2D() {
  ++ticks;
  int row = 1;
  const auto& playerSprite = worldHooks().playerSprite;
  for (int slot = 0; slot < World::numberOfPlayers && slot < 4; ++slot) {
    if (isTarget[size_t(slot)] == 0 || size_t(slot) >= World::players.size() || !playerSprite)
      continue;
    const auto& player = World::players[size_t(slot)];
    const Sprite* p = player ? playerSprite(*player) : nullptr;
    if (!p || p->hitPoints() <= 0 || !ent || !cam) continue;
    platform::SetScale(2, 2);
    CameraProject(cam, EntityX(ent, 1), EntityY(ent, 1), EntityZ(ent, 1));
    const std::string marker(size_t(slot + 1), '+');
    const float pulse = std::fabs(platform::degSin(float(platform::MilliSecs()) * 0.2f));
    platform::SetAlpha(std::max(0.7f, pulse));
    hpDrawOffset = float(platform::TextHeight(marker) - 2) * retina * 2 * float(row);
    drawShadowText(marker, ProjectedX() - float(platform::TextWidth(marker)) * retina,
                   ProjectedY() - (40 * retina + hpDrawOffset));
    platform::SetAlpha(1);
    ++row;
  }
  DestructibleObject::draw2D();
}
