#pragma once
// Program-wide state of the game shared by the world, the creatures and the editor.

#include <array>
#include <memory>

class Map;
class Player;
class TCamera;
class World;

// Display scale factor for high-density displays, 1 or 2 (shadowed text and 2D layout distances are
// multiplied by it). Main thread.
extern float retina;

// The current room; nullptr until the world's streaming sets it. Read on the main thread; change it
// only through setCurrentRoom so that room loader threads can ask isCurrentRoom.
extern std::shared_ptr<Map> currentRoom;

// Makes room the current room (main thread).
void setCurrentRoom(std::shared_ptr<Map> room);
// Whether room is the current room. Any thread.
bool isCurrentRoom(const Map* room);

// ---- Set at start-up (game/startup.cpp), read by the world, the creatures and the editor ----

// The display size in pixels: the configured width and height times retina. Main thread.
extern float DW, DH;

// The one camera, created once by start-up and never freed. Main thread.
extern std::shared_ptr<TCamera> cam;

// The one world, made by World::init at start-up. Main thread.
extern std::shared_ptr<World> world;

// 0 contest (warriors may hurt each other), 1 cooperation; set by the boot menu. Main thread.
extern int gameMode;

// The camera target in world pixels relative to the current room: x 0 to 512 across the room, z
// growing southward, 665.6 a room (512 x 1.3). kStartCameraTargetX and kStartCameraTargetZ at
// launch. Main thread.
extern float cameraTargetX, cameraTargetZ;
constexpr float kStartCameraTargetX = 0, kStartCameraTargetZ = 160;

// How far the camera looks down at the rooms in play, in degrees: the world's creation turns it so,
// and play turns it back there wherever it begins (the editor's view switch turns it to 35).
constexpr float kPlayCameraPitch = 26;

// Zoom of the editor's top-down view (4 at launch) and the zoom it eases toward. Main thread.
extern float viewZoom, targetZoom;

// The HUD slots: the first four entries of World::players, nullptr where there is none.
extern std::shared_ptr<Player> player1, player2, player3, player4;

// The values a HUD slot's trailing bars show, one triple per slot (index 0 for player1).
struct HudTrail {
  int trailHp = 0;
  int trailSp = 0;
  int trailMp = 0;
};
extern std::array<HudTrail, 4> hudTrails;
