// Stand-ins for the types of the object kinds that are not built yet (scenery, torches, mud
// patches, portals, monsters). Sprite::Create makes one of these for a kind until the kind's
// own type registers its factory (Sprite::registerKind); each goes when its type is built.
//
// A stand-in is a plain Sprite with the kind's frame size and placement (so the object is drawn
// with the right picture at the right spot), stored in the object file so that every record
// survives an editor save, and doing nothing else. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "world/objects/sprite.h"

// The scenery kinds' stand-in ("Large Scenery", "Medium Scenery" and the four small destructible
// kinds): the parameter "FRAME" is its frame f (0 when absent), read by readParams and written back
// by writeParams.
class SceneryStandIn : public Sprite {
 public:
  void readParams() override;
  void writeParams() override;
};

// The stand-in object of a kind name, appended to Sprite::sprites and not yet given its first step;
// nullptr for a name that is no kind.
std::shared_ptr<Sprite> makeKindStandIn(std::string_view kind);
