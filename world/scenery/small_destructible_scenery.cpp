/*
 * Pots and small props that break. A blow, or a rolling creature found by update, goes through
 * hurt, which shakes the object (shakeFromBlow), breaks it (breakApart) and drops its item
 * (distributeLoot). Its subclasses reuse these three steps with their own counts and sounds.
 * destructible is the shared state: reset sets it together with solid, breakApart clears both, and
 * hurt, update and placeNavGraphHole check it first.
 */
#include "world/scenery/small_destructible_scenery.h"

#include <cmath>
#include <string>

#include "platform/sound.h"
#include "platform/text.h"
#include "world/objects/particle.h"
#include "world/shared_assets.h"

SmallDestructibleScenery::SmallDestructibleScenery() {
  texWidth = texHeight = 16;
  width = 3;
  height = 2;
  zshift = -0.4f;
  yshift = -0.025f;
}

void SmallDestructibleScenery::reset() {
  // Both are set before the base reset runs, so that reset works on a whole, solid object.
  destructible = 1;
  solid = 1;
  DestructibleObject::reset();
}

void SmallDestructibleScenery::update() {
  CollidableObject::update();
  if (!destructible) return;
  // The reach is 12 pixels beyond its half sizes. For a pot (3 x 2), a creature must be within 15
  // x 14 pixels.
  const float reachX = float(width + 12), reachY = float(height + 12);
  neighbours.forEachNear(x - reachX, y - reachY, x + reachX, y + reachY, [&](Sprite& s) {
    // Once broken, the creatures after the first find nothing left to break: a pot never breaks
    // (or drops its item) twice in one update.
    if (!destructible || s.dead == 1 || !s.isCreature() || s.rollTimer() <= 0.5f) return;
    if (std::fabs(s.x - x) >= reachX || std::fabs(s.y - y) >= reachY) return;
    CollidableObject* creature = s.asCollidable();
    if (!creature || !creature->facesSprite(*this)) return;
    // Keeps the creature alive through hurt, which may create a loot object and so change the
    // object list.
    const std::shared_ptr<Sprite> pin = s.shared_from_this();
    hurt(&s, 1, 0, 0, 0, 0);
  });
}

void SmallDestructibleScenery::placeNavGraphHole() {
  if (destructible) Scenery::placeNavGraphHole();
}

int SmallDestructibleScenery::hurt(Sprite* attacker, float, float, float, float, int) {
  if (!destructible) return 0;
  shakeFromBlow(attacker, true, sndCutTree);
  breakApart("SmallFoliage", 8, platform::ToInt(double(vertical) + 0.5));
  distributeLoot();
  return 0;
}

void SmallDestructibleScenery::distributeLoot() {
  const std::string item = getValue("LOOT");
  if (item == "NULL") return;
  const std::shared_ptr<Sprite> loot = Sprite::Create("Loot");
  if (!loot) return;
  loot->setBox(shared_from_this());
  loot->setValue("LOOT", item);
  loot->x = x;
  loot->y = y;
  loot->store = 0;
}

void SmallDestructibleScenery::shakeFromBlow(Sprite* attacker, bool emitSpark,
                                             const std::shared_ptr<platform::TSound>& sound) {
  if (quake > 0) return;
  startShaking();
  sparkFrom(attacker, true, emitSpark);
  platform::PlaySound(sound);
}

void SmallDestructibleScenery::breakApart(std::string_view particleKind, int count,
                                          int particleHeight) {
  f += 1;
  removeNavGraphHole();
  // With frame 0 as the whole look, one break leaves f at 1.
  Particle::make(particleKind, count, x, y, particleHeight, f + 1, f + 3, nullptr);
  solid = 0;
  destructible = 0;
}
