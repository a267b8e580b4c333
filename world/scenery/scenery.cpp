// Scenery: the path-grid rectangle, the frame parameter, sparks and shaking.
#include "world/scenery/scenery.h"

#include "platform/random.h"
#include "platform/text.h"
#include "world/objects/spark.h"
#include "world/world_hooks.h"

Scenery::Scenery() {
  store = 1;
  fixed = 1;
  collidable = 0;
}

void Scenery::placeNavGraphHole() {
  CollidableObject::placeNavGraphHole();
  // With all three sizes at 0, the loop would visit only (navHoleX, navHoleY), so it is skipped
  // along with objects out of view.
  if (!isInView() || (navHoleWidth <= 0 && navHoleHeight <= 0 && navHoleExtraTile <= 0)) return;
  forEachHoleCell([](int cx, int cy) { blockPathCell(cx, cy); });
}

void Scenery::readParams() {
  Sprite::readParams();
  // "NULL" (no FRAME) reads as 0.
  f = platform::ToInt(getValue("FRAME"));
}

void Scenery::writeParams() {
  Sprite::writeParams();
  setValue("FRAME", platform::Str(f));
}

bool Scenery::sparkFrom(Sprite* attacker, bool placed, bool emit) {
  const auto& makeSpark = worldHooks().makeSpark;
  if (!attacker || !makeSpark) return false;
  // makeSpark may still yield nothing, and that counts as no spark.
  const std::shared_ptr<Spark> spark = makeSpark(*attacker);
  if (!spark) return false;
  if (placed) {
    spark->x = x + platform::Rnd(-7, 7);
    spark->y = y + 8;
    spark->yshift = platform::Rnd(0, 2);
  }
  if (emit) spark->sparkEmit();
  return true;
}

// Rnd(0.5f, 0) adds between 0 and 0.5, so quake starts between 1 and 1.5. The hurt methods treat
// any quake above 0 as still shaking and ignore further blows until then.
void Scenery::startShaking() { quake = 1 + platform::Rnd(0.5f, 0); }
