#include "game/startup.h"

#include <cstdio>
#include <cstdlib>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/draw2d.h"
#include "platform/image_font.h"
#include "platform/joystick.h"
#include "platform/pixmap.h"
#include "platform/text.h"
#include "game/frame_loop.h"
#include "world/game_tables.h"
#include "editor/editor.h"
#include "game/boot_menu.h"
#include "game/launch_checks.h"
#include "world/world_hooks.h"
#include "game/pad_assignment.h"
#include "creatures/attachments/attachment.h"
#include "creatures/creatures_state.h"
#include "game/player_status.h"
#include "world/program_state.h"
#include "world/objects/sprite.h"
#include "world/shared_assets.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

// The desktop size, or a common display size where the system reports none.
void desktopSize(int& width, int& height) {
  width = platform::DesktopWidth();
  height = platform::DesktopHeight();
  if (width <= 0 || height <= 0) {
    width = 1024;
    height = 768;
  }
}

// Decodes on worker threads, while the boot menu runs, the pictures the world's start reads: the
// title screen, the tile sheets (the largest first), the editor's and the objects' pictures. Not
// before the display is open: decoding beside the opening slowed it down.
void prefetchPictures() {
  std::vector<std::string> paths = {"gfx/tiles/tiles1.png", "gfx/gui/titlescreen.png"};
  for (int n = 2; n <= 4; ++n) paths.push_back("gfx/tiles/tiles" + std::to_string(n) + ".png");
  for (const char* folder : {"gfx/gui/", "gfx/sprites/"})
    for (const std::string& name : platform::ReadDir(folder))
      if (name.ends_with(".png") && name != "titlescreen.png") paths.push_back(folder + name);
  platform::PrefetchPixmaps(std::move(paths));
}

void setTrail(int slot, const std::shared_ptr<Player>& player) {
  if (!player) return;
  const PlayerStatus s = playerStatus(*player);
  hudTrails[size_t(slot)] = {platform::ToInt(double(s.mhp)), platform::ToInt(double(s.msp)),
                             platform::ToInt(double(s.mmp))};
}

}  // namespace

DisplaySettings openGameDisplay(const std::string& setupIniPath) {
  requireVisibleDisplay();
  VexelInit();
  makeTypeTables();

  int desktopWidth = 0, desktopHeight = 0;
  desktopSize(desktopWidth, desktopHeight);
  const DisplaySettings settings = readSetupIni(setupIniPath, desktopWidth, desktopHeight);
  retina = settings.retina;
  DW = settings.DW();
  DH = settings.DH();

  const int width = platform::ToInt(double(DW)), height = platform::ToInt(double(DH));
  Graphics3D(width, height, 32, 0, 60);
  // Without a display nothing could be shown or ended by a key: stop with the reason.
  if (!platform::DisplayOpen())
    platform::RuntimeError("Could not open a display of " + platform::Str(width) + " x " +
                           platform::Str(height) + " pixels");
  ClearTextureFilters();
  platform::HidePointer();
  platform::SetImageFont(platform::LoadImageFont("gfx/gui/Topaz.ttf", 16));
  platform::SetClsColor(25, 84, 174);
  return settings;
}

void takeHudSlots(bool resetPlayer1Trail) {
  const auto& players = World::players;
  player1 = players.empty() ? nullptr : players[0];
  if (resetPlayer1Trail) setTrail(0, player1);
  std::shared_ptr<Player>* others[3] = {&player2, &player3, &player4};
  for (size_t i = 1; i <= 3; ++i) {
    if (players.size() <= i) continue;
    *others[i - 1] = players[i];
    setTrail(int(i), players[i]);
  }
}

void startWorld() {
  cam = CreateCamera();
  makeEditorTables();
  loadSharedSounds();
  loadAuraImages();
  makeStatNames();
  targetZoom = viewZoom;
  createEditor();
  // Saves cut short by an earlier run left temporary files that nothing else would remove, in each
  // folder the game saves into: the rooms, tile properties and object file, the attachment tables.
  Map::removeUnfinishedSaves();
  Attachment::removeUnfinishedSaves();
  world = World::init(50, 50);
  World::PlayAmbience("sfx/Ambience1.wav", 1.0f);

  // At start-up a slot without a player is empty; the later retakes keep earlier players.
  player1 = player2 = player3 = player4 = nullptr;
  takeHudSlots(true);
  assignPads(platform::JoyCount());
}

void registerGameHooks() {
  worldHooks().chooseGameType = chooseGameType;
  worldHooks().endProgram = [] { endProgram(); };
  registerCreatures();
}

void startUp() {
  // Before anything opens: a start outside the data folder would only fail after the boot menu.
  requireDataFolder();
  registerGameHooks();
  // A Debug build says in play when code moved an object without loosening it in the neighbour
  // grid first; a Release build has no check to run (NeighbourGrid::checkCompiledIn).
  Sprite::neighbours.setChecking(
      [](const std::string& line) { platform::Print("NEIGHBOUR GRID: " + line); });
  openGameDisplay();
  prefetchPictures();
  World::initAudio();
  World::PlayMusic("sfx/themetune.ogg", 1.0f);
  World::chooseGameType();
  startWorld();
  frameCount = 0;
}

void endProgram() {
  std::fflush(nullptr);
  std::_Exit(0);
}
