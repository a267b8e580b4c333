// Stand-ins for the room streaming, the boot menu, the players' creation and the world's music:
// no room is loaded or shown, the boot menu is one screen, no player is made and nothing plays.
#include "engine/commands.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/startup.h"
#include "world/world.h"

void World::updateCreaturesToMove() {}

// The boot menu's one-warrior cooperation entry: Enter (or pad button 0) starts it, Escape ends
// the program.
void World::chooseGameType() {
  MAX_PLAYERS = platform::JoyCount() + 1;
  numberOfPlayers = 1;
  chosenBuild.assign(size_t(MAX_PLAYERS), 0);
  platform::FlushKeys();
  for (;;) {
    platform::Cls();
    if (platform::KeyHit(platform::KEY_ESCAPE) || platform::AppTerminate()) endProgram();
    BeginTarv2D();
    platform::SetScale(1, 1);
    platform::SetColor(25, 84, 174);
    platform::DrawRect(0, 0, float(platform::GraphicsWidth()), float(platform::GraphicsHeight()));
    platform::SetColor(255, 255, 255);
    platform::SetScale(2, 2);
    const float t = float(platform::TextHeight("a") + 1) * 2;
    platform::DrawText("    1 WARRIOR COOP < [ENTER]", 16, 16 + 5 * t);
    EndTarv2D();
    platform::Flip();
    if (platform::KeyDown(platform::KEY_ENTER) || platform::JoyDown(platform::JOY_A, 0)) break;
  }
  platform::FlushKeys();
  gameMode = 1;
  platform::Print("GM:" + platform::Str(gameMode));
}

void World::setupPlayers() {}
void World::leaveMatch(Player&) {}

void World::initAudio() {}
void World::PlayMusic(const std::string&, float) {}
void World::PlayAmbience(const std::string&, float) {}
void World::StopMusic() {}
void World::StopAmbience() {}
