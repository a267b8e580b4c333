/*
 * Binds the object file's kind names to factories, each making a fresh lever or seedling on
 * request.
 */
#include "creatures/scenery/interactive_kinds.h"

#include "creatures/scenery/lever.h"
#include "creatures/scenery/seedling.h"

void registerInteractiveKinds() {
  Sprite::registerKind("Small Interactive Scenery",
                       [] { return Sprite::New<SmallInteractiveScenery>(); });
  Sprite::registerKind("Mud Patch", [] { return Sprite::New<Seedling>(); });
}
