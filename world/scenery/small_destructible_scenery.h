// SmallDestructibleScenery (kind "Small Dest. Scenery"): pots and small props, frames of 16 x 16
// pixels, that break under a blow or under a creature rolling into them, and may drop an item
// (parameter "LOOT": the item's name, "NULL" for none). Breaking advances the frame to the broken
// look, frees the path-grid cell and clears solid and destructible; the next world reset makes it
// whole and solid again (the frame stays broken until the object file is read again). Its tall,
// wide and foliage kinds derive from it. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "world/scenery/scenery.h"

namespace platform {
class TSound;
}

class SmallDestructibleScenery : public Scenery {
 public:
  SmallDestructibleScenery();  // 16 x 16 frames, box 3 x 2 half sizes

  void reset() override;  // whole again: destructible and solid, then the destructible reset
  // The collidable update; then, while whole, the first creature of the object list that rolls
  // (roll above 0.5) within width + 12 and height + 12 pixels of it and faces it breaks it. One
  // break an update however many creatures roll into it. O(objects).
  void update() override;
  void placeNavGraphHole() override;  // only while whole
  // A broken object takes no more blows: answers 0 and changes nothing. Otherwise, when not
  // shaking: it shakes, a spark from the attacker is placed at its foot and emitted, and the sound
  // of a blade on wood plays; then it breaks: 8 "SmallFoliage" particles, and its item dropped.
  // Answers 0.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
  // When "LOOT" names an item: a loot object of that item at this object's place, not stored (the
  // next reset drops it), with this object as the box it came from.
  void distributeLoot();

 protected:
  // The shake of a blow, only when not shaking already: quake, a spark from the attacker placed at
  // its foot (emitted when emitSpark), and the sound.
  void shakeFromBlow(Sprite* attacker, bool emitSpark,
                     const std::shared_ptr<platform::TSound>& sound);
  // The break: the frame advances by 1, the path-grid cells are freed, count particles of
  // particleKind burst from it at the given height, and it is no longer solid or destructible.
  void breakApart(std::string_view particleKind, int count, int particleHeight);
};
