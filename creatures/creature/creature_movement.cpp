// Creature: the per-update bookkeeping, path following over the local path grid, teleporting and
// falling into pits and into the world below.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "creatures/portals/portal.h"
#include "creatures/creature/creature.h"
#include "creatures/equipment/equipment.h"
#include "engine/handles.h"
#include "platform/random.h"
#include "world/edit_state.h"
#include "world/objects/sprite_ground.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

// World pixels to local-map pixels (the corner of room (wX - 1, wY - 1) is 0).
float localX(float x) { return x - float((World::wX - 1) * 512); }
float localY(float y) { return y - float((World::wY - 1) * 512); }

// The ground height of the local-map cell holding local pixel (lx, ly).
int localGround(float lx, float ly) { return spriteGroundLevel(int(lx / 16), int(ly / 16)); }

int firstMove(const std::shared_ptr<Equipment>& item) {
  return item ? Equipment::at(item->moves, 0) : 0;
}

}  // namespace

void Creature::update() {
  removeNavGraphHole();
  if (!isInView()) return;
  // A creature dropping into a room does nothing else until it lands.
  if (fallIn > 0) {
    fallIn = fallIn - 0.1f > 0 ? fallIn - 0.1f : 0;
    return;
  }
  if (recoil <= 0) knockdown = parry = 0;
  if (hp <= 0) {
    if (recoil <= 0) solid = 0;
    f = recoil > 0.5f ? 34 : 35;
    // A dead creature whose recoil is over keeps its state.
    if (recoil <= 0) return;
  }
  if (stun > 0 && recoil <= 0) stun -= 0.0007f;
  if (recoil > 0) showHP = 1;
  if (showHP > 0) showHP -= 0.001f;

  const bool holdingBlock =
      attack > 0.3f && attackHand == 1 && firstMove(lEquip) == Equipment::MOVE_BLOCK;
  if (recoil <= 0 && roll <= 0 && (attack <= 0 || holdingBlock)) updatePath();

  if (sp < msp && roll <= 0 &&
      (attack <= 0 || currentMove == Equipment::MOVE_BLOCK ||
       (currentMove == Equipment::MOVE_BOW && fireBow <= 0))) {
    // Blocking or holding a drawn bow regenerates slowly; so does an exhausted creature.
    if (attack > 0 && (currentMove == Equipment::MOVE_BLOCK || currentMove == Equipment::MOVE_BOW))
      sp += 0.125f;
    else if (sp < 0)
      sp += 0.4f;
    else
      sp += 1.5f;
    sp = std::clamp(sp, -20.0f, msp);
  }

  DestructibleObject::update();
}

int Creature::setTargetLoc() {
  unit->xLoc = localX(x);
  unit->yLoc = localY(y);
  if (localGround(unit->xLoc, unit->yLoc) >= World::playHeight) return 0;
  // Over a pit edge: the nearest probe at the walking level stands in for the position.
  static constexpr float probes[8][2] = {{0, -4}, {0, 4}, {-4, 0}, {4, 0},
                                         {0, -7}, {0, 7}, {-7, 0}, {7, 0}};
  for (const auto& p : probes) {
    if (localGround(unit->xLoc + p[0], unit->yLoc + p[1]) == World::playHeight) {
      unit->xLoc += p[0];
      unit->yLoc += p[1];
      break;
    }
  }
  return 0;
}

int Creature::updatePath() {
  if (roll > 0 || !isInView() || hp <= 0) return 0;
  setTargetLoc();
  unit->speed = speed;
  const std::shared_ptr<Tunit> target = unit->target.lock();
  if (!target || (attack > 0 && currentMove != Equipment::MOVE_BLOCK) || roll > 0) return 0;
  unit->targetX = int(target->xLoc + float(targetOffsetX));
  unit->targetY = int(target->yLoc + float(targetOffsetY));
  Creature* p = nearestPlayer();
  if (!p) return 0;

  // The search runs every tenth drawn frame, once the creature has noticed a player.
  if (unit->pathAI == CHASE && ticks % 10 == 1) {
    const auto sees = [&] {
      return distance(*p) < viewDist && world &&
             world->lineOfSight(int(unit->xLoc / 16), int(unit->yLoc / 16), int(p->unit->xLoc / 16),
                                int(p->unit->yLoc / 16), 1, 0) != 0;
    };
    if (aggro != 0 || sees()) {
      aggro = 1;
      if (unit->xLoc != float(unit->targetX) || unit->yLoc != float(unit->targetY)) {
        if (!isInView()) return 0;
        if (World::aStar)
          unit->pathStatus = World::aStar->FindPath(*unit, unit->targetX, unit->targetY);
      }
    }
  }
  if (unit->pathStatus == Tunit::PATH_FOUND) {
    moveUnit();
  } else {
    walking = 0;
    if (hp > 0) faceSprite(*p);
  }
  setTargetLoc();
  return 0;
}

int Creature::moveUnit() {
  Creature* p = nearestPlayer();
  if (!p || hp <= 0) return 0;
  // A bow or a casting item holds at shooting distance while roughly in line; a ranged creature
  // hurt by more than 2 points keeps closing in.
  const bool ranged =
      firstMove(lEquip) == Equipment::MOVE_BOW || firstMove(rEquip) == Equipment::MOVE_SPELL_1;
  if (ranged) {
    const bool inLine = std::fabs(y - p->y) < 6 + platform::Rnd(0, 16) ||
                        std::fabs(x - p->x) < 6 + platform::Rnd(0, 16);
    const int d = distance(*p);
    if (inLine && 96 + platform::Rnd(0, 32) < float(d) && d < 240 && LOS != 0 && hp > mhp - 2) {
      walking = 0;
      return 0;
    }
  }
  if (stateAI == 1) return 0;
  if (World::aStar) World::aStar->CheckPathStepAdvance(*unit);

  const float heading =
      std::atan2(float(unit->yPath) - unit->yLoc, float(unit->xPath) - unit->xLoc);
  const float vx = std::cos(heading) * unit->speed, vy = std::sin(heading) * unit->speed;
  if ((vx > 0 && collideR == 0) || (vx < 0 && collideL == 0)) {
    if (std::fabs(unit->xLoc - float(unit->xPath)) < std::fabs(vx))
      unit->xLoc = float(unit->xPath);
    else
      unit->xLoc += vx;
    x = unit->xLoc + float((World::wX - 1) * 512);
  }
  if ((vy > 0 && collideD == 0) || (vy < 0 && collideU == 0)) {
    if (std::fabs(unit->yLoc - float(unit->yPath)) < std::fabs(vy))
      unit->yLoc = float(unit->yPath);
    else
      unit->yLoc += vy;
    y = unit->yLoc + float((World::wY - 1) * 512);
  }
  if (std::fabs(vx) > 0.55f * std::fabs(vy))
    facing = vx > 0 ? 1 : 3;
  else
    facing = vy > 0 ? 2 : 0;
  walking = 1;
  return 0;
}

int Creature::teleport(float toX, float toY) {
  neighbours.loosen(*this);  // a portal's or a follower's move, outside this creature's update
  removeNavGraphHole();
  // Truncated, then snapped to the centre of the tile (the division truncates toward zero).
  x = float(int(toX) / 16 * 16 + 8);
  y = float(int(toY) / 16 * 16 + 8);
  unit->pathStatus = Tunit::PATH_NONEXISTENT;
  unit->xLoc = localX(x);
  unit->yLoc = localY(y);
  targetOffsetX = targetOffsetY = 0;
  navHoleX = navHoleY = -1;
  return 0;
}

int Creature::fall() {
  int h = spriteGroundLevel(x2DToMap(x), y2DToMap(y));
  if (h < World::playHeight) {
    // A centre less than 6 pixels over a pit edge stands on the edge.
    const int around = std::max({spriteGroundLevel(x2DToMap(x - 6), y2DToMap(y)),
                                 spriteGroundLevel(x2DToMap(x + 6), y2DToMap(y)),
                                 spriteGroundLevel(x2DToMap(x), y2DToMap(y - 6)),
                                 spriteGroundLevel(x2DToMap(x), y2DToMap(y + 6))});
    h = std::min(4, around);
  }
  if (h >= World::playHeight || roll >= 0.1f || EditState::mode != EditState::MODE_PLAY ||
      fallIn > 0)
    return h;

  if (vertical > -0.2f) recoil = 1;  // the fall has just begun
  recoilMovement = 0;
  vertical = (vertical - 0.1f) * 1.04f;
  const std::shared_ptr<Map> room = currentRoom;
  if (room && isPlayer() && vertical < -4 && room->environment == 1 && room->worldBelowX > 0 &&
      room->worldBelowY > 0 && world) {
    // The player drops into the same place of the room below and arrives 6 levels up, the
    // creatures near it following.
    Portal::addLocalCreatures(*this, 1);
    world->hideVicinity();
    World::wX = std::clamp(int(x / 512), 0, World::GRID - 1);
    World::wY = std::clamp(int(y / 512), 0, World::GRID - 1);
    teleport(x + float((room->worldBelowX - World::wX) * 512),
             y + float((room->worldBelowY - World::wY) * 512));
    world->teleportX = x;
    world->teleportY = y;
    World::wX = room->worldBelowX;
    World::wY = room->worldBelowY;
    world->loadVicinity(3);
    fallIn = 6;
    if (ent) {
      cameraTargetX = EntityX(ent) * 16;
      cameraTargetZ = (64 - EntityZ(ent)) * 16;
      if (cam) PositionEntity(cam, cameraTargetX / 16, EntityY(cam), 30 - cameraTargetZ / 16);
    }
  } else if (room && fallIn <= 0 &&
             ((room->worldBelowX == 0 && room->worldBelowY == 0) || room->environment == 0)) {
    if (hp > 0) {
      hp = 0;
      recoil = 1;
      solid = 0;
    }
  }
  // Nothing below catches it: it stops once out of sight (draw hides it there).
  vertical = std::max(vertical, SINK_LIMIT);
  return h;
}
