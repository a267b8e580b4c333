// CollidableObject: the collision test against the walls of the local map and other objects.
#include <cmath>

#include "platform/text.h"
#include "world/objects/collidable_object.h"
#include "world/objects/destructible_object.h"
#include "world/objects/sprite_ground.h"
#include "world/world.h"

namespace {

constexpr int INSET = 3;  // the wall probes stand this far in from the box's corners
constexpr int BAND = 6;   // depth of the band outside a touching edge where a contact counts

// Whether the point (px, py), in pixels from the local map's corner, lies on a cell higher than
// level. The cell indices truncate toward zero and are clamped into the map.
bool inWall(float px, float py, int level) {
  return spriteGroundLevel(platform::ToInt(double(px) / 16), platform::ToInt(double(py) / 16)) >
         level;
}

}  // namespace

void CollidableObject::collide() {
  if (!isInView()) return;
  collideU = collideD = collideL = collideR = 0;
  collideSprite = nullptr;
  if (collidable == 0 || fixed != 0) return;

  // Walls: only heights block; tile types play no part.
  const float lx = x - float((World::wX - 1) * 512), ly = y - float((World::wY - 1) * 512);
  const float W = float(width), H = float(height);
  const int level = World::playHeight + tileHeightOffset;
  if (inWall(lx - W, ly + H - INSET, level) || inWall(lx - W, ly - (H - INSET), level))
    collideL = 1;
  if (inWall(lx + W, ly + H - INSET, level) || inWall(lx + W, ly - (H - INSET), level))
    collideR = 1;
  if (inWall(lx + W - INSET, ly - H, level) || inWall(lx - (W - INSET), ly - H, level))
    collideU = 1;
  if (inWall(lx + W - INSET, ly + H, level) || inWall(lx - (W - INSET), ly + H, level))
    collideD = 1;

  // Objects: those near enough to touch a side, in list order.
  Sprite* const ownedBy = owner();
  const bool spell = isSpellEffect();
  const float reachX = W + float(neighbours.maxHalfWidth()) + 4;
  const float reachY = H + float(neighbours.maxHalfHeight()) + 4;
  neighbours.forEachNear(x - reachX, y - reachY, x + reachX, y + reachY, [&](Sprite& s) {
    CollidableObject* o = s.asCollidable();
    // Inactive objects waiting in the list for reuse are skipped, as by every walk.
    if (!o || !o->solid || o == this || o->dead == 1) return;
    const float SX = W + float(o->width) + 4, SY = H + float(o->height) + 4;
    // Every contact band lies inside SX x SY of this object's position: most objects end here.
    if (std::fabs(o->x - x) >= SX || std::fabs(o->y - y) >= SY) return;
    if (onlyLiving && !o->isCreature()) return;
    if (o == cantHurt) return;
    if (spell) {
      if (o == ownedBy) return;
      if (o->isCreature() && !o->touchableBySpellOf(ownedBy)) return;
    }

    auto contact = [&](int& side) {
      side = 1;
      collideSprite = o;
      if (!hurtOnCollide) return;
      if (auto* target = dynamic_cast<DestructibleObject*>(o)) {
        const int unblockable = o->isCreature() && !o->facesSprite(*this) ? 1 : 0;
        const std::shared_ptr<Sprite> pin = s.shared_from_this();  // the hurt may take it out
        target->hurt(ownedBy, phyDamage, stnDamage, posDamage, negDamage, unblockable);
      }
    };
    if (!collideL && o->x > x - SX && o->x < x - SX + BAND && std::fabs(o->y - y) < SY - 5)
      contact(collideL);
    if (!collideR && o->x > x + SX - BAND && o->x < x + SX && std::fabs(o->y - y) < SY - 5)
      contact(collideR);
    if (!collideU && o->y > y - SY && o->y < y - SY + BAND && std::fabs(o->x - x) < SX - 5)
      contact(collideU);
    if (!collideD && o->y > y + SY - BAND && o->y < y + SY && std::fabs(o->x - x) < SX - 5)
      contact(collideD);
  });
}
