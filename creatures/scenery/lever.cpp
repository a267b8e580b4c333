/*
 * Runs the lever that flips the global gameMode between contest (0) and cooperation (1). draw2D
 * offers the nearest player the switch and starts that player's lever action. Halfway through the
 * action, the player's action code calls interactionCallback, and update and draw2D then read the
 * new gameMode for the frame and the glow.
 */
#include "creatures/scenery/lever.h"

#include "creatures/players/player.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/program_state.h"
#include "world/world.h"

SmallInteractiveScenery::SmallInteractiveScenery() {
  texWidth = texHeight = 16;
  width = height = 7;
  solid = 1;
  collidable = 0;
  fixed = 1;
  zshift = -0.2f;
  yshift = -0.02f;
  f = 0;
  store = 1;
}

void SmallInteractiveScenery::update() {
  CollidableObject::update();
  // The frame follows the clock. At 1250 ms, 1250 / 100 = 12 and 12 % 3 = 0, which gives frame 1.
  f = gameMode == 0 ? platform::MilliSecs() / 100 % 3 + 1 : 0;
}

std::string SmallInteractiveScenery::promptFor(const Player& player) const {
  if (distance(player) >= PROMPT_RANGE || !player.canInteract() || player.facing != 0 ||
      World::numberOfPlayers <= 1)
    return {};
  return gameMode == 0 ? "COOPERATE" : "CONTEND";
}

void SmallInteractiveScenery::draw2D() {
  Sprite::draw2D();
  platform::SetScale(2, 2);
  if (const std::shared_ptr<Player> p = getNearestPlayer()) {
    const std::string text = promptFor(*p);
    if (!text.empty()) {
      showInteractPrompt(p->controlSet, text);
      if (p->pressingD() && p->unpressedD)
        p->startSpecialAction(Player::SPECIAL_LEVER, shared_from_this(), 16);
    }
  }
  if (f >= 1 && f <= 3) {
    // Frame 1 gives v = 18 and frame 3 gives v = 6, so 0.8 * (64 - v) / 64 is 0.575 and 0.725, and
    // 1.5 * v / 16 is about 1.69 and 0.56.
    const float v = float(4 - f) * 6;
    drawAura(255, 195, 60, 0.1f + platform::Rnd(0.1f, 0) + 0.8f * (64 - v) / 64,
             1.5f + platform::Rnd(0.05f, 0), 1.5f * v / 16, 0, 0);
  }
}

void SmallInteractiveScenery::interactionCallback() {
  // Any gameMode other than 0 becomes 0, which is a contest.
  gameMode = gameMode == 0 ? 1 : 0;
  if (gameMode == 0)
    World::PlayMusic("sfx/battletheme.ogg", 0.8f);
  else
    World::StopMusic();
}
