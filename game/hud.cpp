#include "game/hud.h"

void drawPlayersHud() {}
