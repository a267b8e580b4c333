#pragma once
// Map: one room of the world: an ordered list of tile layers, the game and active layer, the links
// to the worlds above and below, the environment, and the room file (writer and reader).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bank.h"
#include "world/rooms/plane.h"

class TMesh;
class TTexture;

// A file that a save could not write, and the system's words for why.
struct UnsavedFile {
  std::string path;    // "map/x50y50.map", "map/0.tst"
  std::string reason;  // "Permission denied", "Is a directory", ...
};

// Threads: a room being decoded belongs to its loader thread (loadWorld) until the main thread has
// joined that thread; everything else here runs on the main thread.
class Map : public std::enable_shared_from_this<Map> {
 public:
  static constexpr int HEADERSIZE = 1024;  // bytes before the first layer record of a room file
  static constexpr int MSIZE = 32;         // a room's width and height in tiles

  std::vector<std::shared_ptr<Plane>> planes;  // the layers in order; an index is a position here
  std::vector<std::shared_ptr<Plane>> backup;  // copies made by storeWorld
  int gPlane = 0;       // index of the game layer (the ground creatures walk on)
  int aPlane = 0;       // index of the active layer (edited, meshed, picked)
  int worldAboveX = 0;  // room of the world above
  int worldAboveY = 0;
  int worldBelowX = 0;  // room of the world below (where a creature falling in a pit goes)
  int worldBelowY = 0;
  int environment = 0;          // 0 sea, 1 interior
  int wait = 0;                 // frames left until a deferred mesh build; 0 when none is pending
  bool rebuildPending = false;  // edited in the top-down view: the pending build replaces the mesh
  int currentX = 0;  // offset in rooms from the current room within the three by three shown
  int currentY = 0;
  int exists = 0;     // 1 when read from a file of its own, 0 when the template stood in
  int frames = 1024;  // tiles per sheet of the active layer, as the last mesh build found it
  std::shared_ptr<TMesh>
      worldMesh;  // the room's mesh (world/rooms/room_mesh.cpp); nullptr until built
  std::shared_ptr<TMesh> worldFront;  // declared with the mesh; never filled
  std::shared_ptr<TMesh> worldSide;
  std::shared_ptr<platform::TBank> bank;  // the room file between reading and decoding

  // A new room with one 32 by 32 layer of tile set 0, game and active layer, stored by storeWorld.
  static std::shared_ptr<Map> Make();
  // The name of room (x, y)'s file inside the map folder: "x" + x + "y" + y + ".map".
  static std::string fileName(int x, int y);

  // --- Layers ---
  // Appends a new layer of w by h cells (grids 0) of the given tile set and returns it.
  std::shared_ptr<Plane> addPlane(int w, int h, int tileset);
  // Removes the layer at index when the room has more than one and answers 1, else 0. gPlane and
  // aPlane keep naming the same layers when those remain, and otherwise the layer now at their
  // index (the last one when they were past the end).
  int removePlane(int index);
  // The layer at gPlane, resp. aPlane; nullptr when that index lies outside the list.
  std::shared_ptr<Plane> gamePlane() const;
  std::shared_ptr<Plane> activePlane() const;
  // backup = a copy of every layer (Plane::grab of its whole area).
  void storeWorld();
  // Copies the n-th backup layer's size and grids into the n-th layer.
  void restoreWorld();

  // --- Queries on the game layer, in world pixels of this room ---
  int mX(int x) const;               // column under x: x / 16 clamped to the game layer
  int mY(int y) const;               // row under y
  int gt(int x, int y) const;        // top tile under (x, y); 0 without a game layer
  void st(int x, int y, int value);  // sets it

  // Fills the active layer's top tiles with a random test ground.
  void makeMap();

  // --- Room file ---
  // Why name is no plain file name inside the map folder, in a few words ("it holds a control
  // character"); empty when it is one. A plain name is not empty, holds no control character
  // (bytes below 32, and 127, which the file list would show as another name), no "/", "\\" or
  // "..", and no leading "." (so "map/" + name names a file inside the folder), and is not the
  // temporary file of a save into map/ (isUnfinishedSaveName), which the file list hides and the
  // next start removes. Any thread.
  static std::string fileNameFault(std::string_view name);
  // True when fileNameFault finds nothing: the one gate for the names the editor saves and loads.
  static bool isPlainFileName(std::string_view name) { return fileNameFault(name).empty(); }
  // Encodes the room into "map/" + name and writes all four tile property files
  // (TileProps::saveAll). Every file is saved atomically, and one that cannot be written is left
  // as it was and added to *unsaved when given, the room file first; a failed room save also
  // prints "Couldn't save for some reason!" and a line with the reason. A name that is not a plain
  // file name (isPlainFileName) writes nothing and prints a line. Answers whether the room file
  // was written (the tile property files may have failed all the same). Main thread.
  bool saveWorld(const std::string& name, std::vector<UnsavedFile>* unsaved = nullptr);
  // True when the game saves files of this name into map/ (the rooms and any name ending ".map",
  // the tile property files ".tst", the object file "objects.obj"): of the temporary files that
  // earlier builds left without a leading ".", theirs are the only ones the start removes, the
  // file list hides and a typed name may not take. Any thread.
  static bool isSavedFileName(std::string_view name);
  // True when name is the temporary file of a save into map/ (platform::IsSaveTemp with
  // isSavedFileName): a save in progress, or one cut short, under whatever name it was saved. An
  // author's "backup.tmp1999-01" is none. Any thread.
  static bool isUnfinishedSaveName(std::string_view name);
  // Removes from map/ the temporary files of saves that were cut short (the program killed while
  // writing), with one console line when there were any. The world's start-up. Main thread.
  static void removeUnfinishedSaves();
  // The names in map/ for the editor's file list, sorted: every entry but the temporary files of
  // saves in progress or cut short (isUnfinishedSaveName). Main thread.
  static std::vector<std::string> folderNames();
  // Reads the file "map/" + name into `bank` and decodes it into the room (loadWorld): the
  // editor's load. A name that is not a plain file name, a file that cannot be read, or one that
  // is no room (roomFileFault) prints a line, puts why into *reason when given, and leaves the
  // room as it was. Answers whether the room was loaded. Main thread.
  bool loadFile(const std::string& name, std::string* reason = nullptr);
  // Decodes `bank` into the room and empties it; does nothing when bank is nullptr. The argument
  // is not read. Safe on a loader thread: touches only this room, its new layers, the console and
  // the editor's layer list when this is the current room. Always answers 0.
  int loadWorld(int flag = 0);

  // Why a file is no room the game can play, in a few words ("it holds no layer"); empty when it
  // is one: a header of HEADERSIZE bytes, at least one layer, every layer's cells inside the file,
  // and nothing after the last layer but the 4 spare bytes. decode reads more leniently, for the
  // rooms the world streams in; the editor's load refuses what this names.
  // Reads only the layer heads: cheap. Any thread.
  static std::string roomFileFault(const platform::TBank& file);
  // The room file in a bank sized to the room: header, layer records, 4 trailing bytes; every
  // byte no reader looks at is 0. nullptr when the room would not fit in a file (over 2 GB).
  std::shared_ptr<platform::TBank> encode() const;
  // Replaces the layers, links and environment by those of a room file. Every read is checked
  // against the data's length: a truncated or corrupt file gives one console line and keeps the
  // layers read completely before the fault. Heights below 1 read as 1, heights above 1024 as
  // 1024, and tile values beyond +-8191 (no sheet has such a tile) as 0, with one console line a
  // layer; layers stored with tile set -1 (an older numbering) are renumbered to tile set 0. The
  // active layer becomes the game layer. When this is the current room and refreshEditor is set,
  // the editor's layer list is reset. Any thread that owns the room (refreshEditor false off the
  // main thread).
  void decode(const platform::TBank& file, bool refreshEditor = true);

  // Decodes `bank` into the room and empties it, touching nothing but this room and the console:
  // the room loader thread's work. The main thread refreshes the editor's layer list
  // (refreshEditorLayerList) once it has joined the loader of the current room.
  void decodeBank();
  // Gives the editor's layer list as many empty rows as this room has layers. Main thread.
  void refreshEditorLayerList() const;

  // --- Room mesh and pick cubes (world/rooms/room_mesh.cpp, world/rooms/pick_cubes.cpp). Main
  // thread. --- The texture of every room mesh: the engine texture of "gfx/tiles/tiles1.png",
  // flags 5.
  static std::shared_ptr<TTexture> tex;
  // One invisible cube per cell of the current room's active layer, [x * pickH + y]; remade when
  // the active layer's size differs from the grid's.
  static std::vector<std::shared_ptr<TMesh>> pickArray;
  static int pickW, pickH;        // size of the pick-cube grid, in cells
  static int generatedPickArray;  // 1 once the pick cubes exist

  // Builds (or, with delay > 0, schedules) the room's mesh from its active layer; nothing when a
  // mesh exists and force is 0, and no mesh in the editor's top-down view (the build stays
  // pending: wait = 1, and with force the mesh is replaced then: rebuildPending). Prints
  // "Elapsed build: " + ms.
  int regen(int force, int delay);
  // Once a frame for each room of the three by three: the deferred build, showing and fading,
  // and, for the current room, the Backspace switch between play and edit.
  int update();
  // The editor's top-down view of the room's layers (2D layer taken over). Nothing in the 3D view.
  int draw();
  // How fast a layer of layerCells scrolls against the game layer of gameCells at this zoom on a
  // screen `screen` pixels across: (layer px - screen) / (game px - screen); 1 when the divisor is
  // 0.
  static float scrollFactor(int layerCells, int gameCells, float zoom, int screen);
  // Creates or refreshes the pick cubes for this room's active layer.
  int generatePickArray();
  // Makes every pick cube invisible and forgets the editor's last picked cube.
  static void clearPickArray();
  // Frees every pick cube and forgets the grid, as at launch: the next generatePickArray makes it
  // anew.
  static void freePickArray();
  // The pick cube of cell (x, y) of the current grid; nullptr outside it.
  static std::shared_ptr<TMesh> pickCube(int x, int y);

  // Quad builders: one quad as a mesh of its own, moved to (x, level - drop, row) in the room's
  // unscaled space (row = layer height - cell row); added to target and freed when target is not
  // nullptr (answers target), else answered. `frames` is the sheet's tile count.
  static std::shared_ptr<TMesh> CreateTopQuad(int x, int level, int row,
                                              const std::shared_ptr<TMesh>& target, int tile,
                                              int frames);
  static std::shared_ptr<TMesh> CreateFrontQuad(int x, int level, int row,
                                                const std::shared_ptr<TMesh>& target, float tile,
                                                float drop, int frames);
  static std::shared_ptr<TMesh> CreateLeftQuad(int x, int level, int row,
                                               const std::shared_ptr<TMesh>& target, int tile,
                                               int drop, int frames);
  static std::shared_ptr<TMesh> CreateRightQuad(int x, int level, int row,
                                                const std::shared_ptr<TMesh>& target, int tile,
                                                int drop, int frames);

  // Texture coordinates on a sheet of `frames` tiles (k = sqrt(frames) a row): the left and right
  // edge of tile n's column, and the top and bottom of its row counted in rows of s x half a tile.
  static float GetUCoordsL(int n, int frames);
  static float GetUCoordsR(int n, int frames);
  static float GetVCoordsT(int n, int frames, float s);
  static float GetVCoordsB(int n, int frames, float s);
  // A front or side tile value as a sheet index: (v mod 64) + (v / 64) x 128.
  static int faceTileIndex(int value);
};
