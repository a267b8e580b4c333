#pragma once
// Writing the starter world's files through the game's own encoders: rooms (Map::encode), tile
// property tables (TileProps::encode) and the object file (encodeObjectFile).

#include <memory>
#include <string>

#include "tools/worldmaker/starter_world.h"

class Map;
class TileProps;

namespace worldmaker {

// The room of a plan: its layer painted from its terrain, its links and environment.
std::shared_ptr<Map> makeRoom(const StarterWorld& world, const RoomPlan& plan);
// The template room: one 32 by 32 layer of plain grass (tile set 0) at the walking height.
std::shared_ptr<Map> makeTemplateRoom();
// The tile property table of tile set n (0 to 3): wall tops and face strips typed as walls, the
// pages that hold automatic-tiling blocks flagged.
std::shared_ptr<TileProps> makeTileProps(int n);

// Objects that do not stand on a walkable cell (height 4) of the room they are in; each is a
// console line. Answers how many.
int checkObjectsStandOnGround(const StarterWorld& world);

// Writes every file of the world into folder (which must exist): "template.map", "x<X>y<Y>.map"
// for each room, "0.tst" to "3.tst" and "objects.obj". A file that already exists is never
// overwritten: it is left as it is and named on the console. Answers the number of files that
// could not be written.
int writeStarterWorld(const StarterWorld& world, const std::string& folder);

}  // namespace worldmaker
