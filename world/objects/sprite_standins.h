// Stand-ins for the kinds whose types live in the libraries above the world (the lever, mud
// patches, portals, monsters). Sprite::Create makes one of these for a kind while no type
// has registered its factory (Sprite::registerKind): in a program of the world alone; the game
// registers every kind at start-up.
//
// A stand-in is a plain Sprite with the kind's frame size and placement (so the object is drawn
// with the right picture at the right spot), stored in the object file so that every record
// survives an editor save, and doing nothing else. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "world/objects/sprite.h"

// The stand-in object of a kind name, appended to Sprite::sprites and not yet given its first step;
// nullptr for a name that is no kind.
std::shared_ptr<Sprite> makeKindStandIn(std::string_view kind);
