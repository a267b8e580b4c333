// The kinds of world object that the world's own scenery types make: "Large Scenery", "Medium
// Scenery", the three small breakable kinds, "Small Dest. Foliage" and "Wall Torch". Main thread.
#pragma once

#include <memory>
#include <string_view>

class Sprite;

// A new object of the scenery type of that kind name, appended to Sprite::sprites and not yet
// given its first step (Sprite::Create does the rest); nullptr for a kind that is not scenery.
std::shared_ptr<Sprite> makeSceneryKind(std::string_view kind);
