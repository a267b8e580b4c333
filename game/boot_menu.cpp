// Stand-in boot menu: one screen offering one warrior in cooperation.
#include "game/boot_menu.h"

#include "engine/commands.h"
#include "game/startup.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/world.h"

// Enter (or pad button 0) starts it, Escape ends the program.
void chooseGameType() {
  World::MAX_PLAYERS = platform::JoyCount() + 1;
  World::numberOfPlayers = 1;
  World::chosenBuild.assign(size_t(World::MAX_PLAYERS), 0);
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
