// World: the 100 by 100 grid of rooms, the current room and the three by three rooms shown around
// it, the players and the per-frame update and draw of everything in the world.
//
// One instance, the program-wide `world` (world/program_state.h), made by World::init. Its type
// globals (the current room wX, wY, the players, the boot menu's answers) are shared with the
// creatures and the editor. Everything here runs on the main thread; room loader threads touch
// only their own room.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/rooms/int_grid.h"
#include "world/path/tastar.h"

namespace platform {
class TThread;
class TSound;
class TChannel;
}  // namespace platform
class Map;
class TPlane;
class Player;
class Creature;

class World {
 public:
  // ---- Type constants ----
  static constexpr int GRID = 100;  // rooms along each side of the world
  static constexpr int BUILDS = 4;
  static constexpr int WARRIOR_BARBARIAN = 0, WARRIOR_KNIGHT = 1, WARRIOR_MAGE = 2,
                       WARRIOR_RANGER = 3;
  static constexpr int MAX_SONGS = 30;
  static constexpr int MAX_ROOMS_IN_RAM = 20;  // declared only: no room is ever unloaded
  // Shift directions.
  static constexpr int NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3;

  // ---- Type globals ----
  static inline int wX = 0, wY = 0;  // the current room's grid position, 0 to 99
  static inline int sX = 0, sY = 0;  // the start room; World::reset returns there
  static inline float fov =
      35;  // the camera's field of view in degrees (40 with two players or more)
  static inline int playHeight = 4;  // the walking level
  // Every player created so far, in creation order; never shrinks (players left out of a match
  // keep their entry with index -1).
  static inline std::vector<std::shared_ptr<Player>> players;
  static inline std::vector<std::string>
      buildnames;                              // by build: "Barbarian", "Knight", "Mage", "Ranger"
  static inline int MAX_PLAYERS = 4;           // warriors the boot menu offers: pads + 1
  static inline int numberOfPlayers = 0;       // warriors chosen
  static inline std::vector<int> chosenBuild;  // build of each warrior

  // ---- Rooms (grids indexed [room x, room y]) ----
  std::vector<std::shared_ptr<Map>> maps;  // GRID x GRID, nullptr where a room was never loaded
  IntGrid loaded, built, exists, active, lastActive;
  // Followers of a portal trip or pit fall and those moved this frame; nullptr when none is under
  // way.
  using CreatureList = std::vector<std::shared_ptr<Creature>>;
  std::shared_ptr<CreatureList> creaturesToMove, creaturesFinishedMoving;
  float teleportX = 0, teleportY = 0;  // where followers go, in world pixels

  std::shared_ptr<Map>& mapAt(int x, int y) { return maps[size_t(x) * GRID + size_t(y)]; }
  // The loader thread of each room (GRID x GRID); nullptr before it starts and once the main thread
  // has joined it (world/world_streaming.cpp).
  std::vector<std::shared_ptr<platform::TThread>> thread;
  std::shared_ptr<platform::TThread>& threadAt(int x, int y) {
    return thread[size_t(x) * GRID + size_t(y)];
  }
  std::shared_ptr<TPlane> groundPlane;  // the endless ground under the rooms (world/rooms/tplane.h)
  // Whether the room grids exist (World::init makes them); a world without them has no rooms and
  // its streaming does nothing.
  bool hasGrids() const {
    return maps.size() == size_t(GRID) * GRID && thread.size() == maps.size();
  }

  // Creates the world with room (x, y) as start and current room: title screen, room table, camera
  // placement, the rooms around it, the world objects and the players.
  static std::shared_ptr<World> init(int x, int y);

  // Moves the current room by one (NORTH y - 1, EAST x + 1, SOUTH y + 1, WEST x - 1), hiding the
  // rooms that leave the three by three and loading those that come in. A move that would leave
  // the 100 by 100 grid does nothing and answers false.
  bool shift(int direction);
  // Per frame, in this order: camera zoom, the rooms, then in play mode the followers and objects.
  void update();
  // Per frame: places the objects, renders the scene (3D view), hands over to 2D, draws overlays.
  // Ends with the 2D layer taken over.
  void draw();
  // Starts a new match through the boot menu (Escape in the frame loop).
  void reset();
  // Restarts the match in the same rooms: hides the three by three, resets every object and drops
  // the portal followers. The rooms stay loaded; the caller shows them again when it needs to.
  void restartMatch();

  // ---- Streaming (rooms around the current one) ----
  void loadVicinity(int r);   // loads rooms within r of the current room, shows the three by three
  void hideVicinity();        // hides the three by three around the current room
  void waitAllThreads();      // joins every room loader still running
  void setupEnvironment();    // fog and ground colour for the current room
  void updateRooms();         // Map update of the three by three (play/edit toggle, the editor)
  void forcePendingBuilds();  // builds now the three by three's rooms whose mesh build is deferred
  void hideRoom(int x, int y);   // hides room (x, y)'s meshes when it has any
  void updateGroundPlane();      // the endless ground under the rooms follows the camera
  void updateCreaturesToMove();  // brings portal followers over, one at a time
  // The room (x, y) from its file ("map/template.map" when it has none) into its bank, and its
  // loader thread started; answers the milliseconds spent reading. A fatal error names the
  // template when neither file can be read.
  int loadRoom(int x, int y);
  // Waits for room (x, y)'s loader when it has one not yet joined; for the current room the main
  // thread then refreshes the editor's layer list (loaders touch nothing but their room).
  void joinLoader(int x, int y);
  // Places room's mesh by its offset from the current room and shows it; nothing without a mesh.
  static void placeRoomMesh(Map& room);

  // ---- Local map (world/world_local_map.cpp) ----
  static constexpr int LOCAL_CELLS = 96;       // cells along each side of the three by three rooms
  static constexpr int OUTSIDE_HEIGHT = 1000;  // the height of a local cell that no room holds
  // Indexed [cell x][cell y] over the 96 x 96 local cells: ground height in levels, and the path
  // grid (0 open, 1 blocked). 97 outer entries; rows 0 to 95 hold 97 cells (the last a spare 0).
  static inline TastarGrid localmap, astarmap;
  static inline std::shared_ptr<Tastar> aStar;  // the one path search, bound to astarmap
  // Resizes both grids, refills them and binds aStar to the path grid.
  void generate3x3Map();
  // Refills both grids from the active layers of the three by three rooms.
  void regenAStarMap();
  // The active layer's height at local cell (cx, cy); OUTSIDE_HEIGHT where no room or cell is.
  int localHeight(int cx, int cy) const;
  // 1 when the line from local cell (x1, y1) to (x2, y2) is clear: no wall more than `height`
  // levels above the walking level, no pit when strict is set, no object on a cell after the start.
  // The end cell is not tested. 0 when the line meets a cell outside the rooms.
  int lineOfSight(int x1, int y1, int x2, int y2, int height, int strict) const;

  // ---- Boot menu, players and audio ----
  static void chooseGameType();  // the boot menu; Escape there ends the program
  void setupPlayers();           // makes World::players hold a set-up player for each warrior
  static void leaveMatch(Player& player);  // Player::index = -1: left out of the match

  // ---- Music and ambience (world/world_audio.cpp) ----
  // Two channels of their own, each playing one looping sound at a time. Loaded sounds are kept
  // by name in one cache shared by both (songs[i] names tSounds[i]); a sound that could not be
  // loaded is kept as nullptr, so its console line comes once. With no audio device everything
  // here runs silent.
  static inline std::shared_ptr<platform::TSound> music, ambience;  // last started; may be null
  static inline std::shared_ptr<platform::TChannel> musicChannel, ambienceChannel;
  static inline std::vector<std::string> songs;  // MAX_SONGS entries once the first sound plays
  static inline std::vector<std::shared_ptr<platform::TSound>> tSounds;
  static inline int songCount = 0;  // cache entries in use

  static void initAudio();  // allocates the two channels (start-up, once)
  // Starts `name` looping on the music (ambience) channel at `volume` (0 to 1), from its beginning
  // even when it is the sound already playing. Loads it on first use, decoding it in the background
  // so that no frame waits for it: it is heard from the first frame after its samples are there
  // (the channel counts as playing meanwhile). Once the cache is full, a new name is loaded and
  // played but not kept.
  static void PlayMusic(const std::string& name, float volume);
  static void PlayAmbience(const std::string& name, float volume);
  static void StopMusic();     // pauses the music channel when it plays
  static void StopAmbience();  // pauses the ambience channel when it plays
};
