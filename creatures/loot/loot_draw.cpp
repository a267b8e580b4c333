// Loot: the offer to the nearest player and the glow, in the 2D pass.
#include <algorithm>
#include <cmath>

#include "creatures/loot/loot.h"
#include "creatures/players/player.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/text.h"

namespace {

// The sine of an angle in degrees, reduced first: the glow's phase grows with the position into
// the millions of degrees, where a float angle would lose the twinkle.
float degSin(double degrees) {
  return float(std::sin(std::fmod(degrees, 360.0) * 3.14159265358979323846 / 180));
}

}  // namespace

void Loot::draw2D() {
  // The editor's label first, so that a loot can be pointed at and chosen on the object page.
  Sprite::draw2D();
  if (!isInView() || item() == ParameterSlots::NONE) return;

  // It hurts what it touches only while it flies fast.
  hurtOnCollide = flyingFast() ? 1 : 0;

  const std::shared_ptr<Player> p = getNearestPlayer();
  if (p && distance(*p) < 16 && p->specialAction == Player::SPECIAL_NONE && coolDown <= 0)
    offerTo(*p);

  // Lying still it glows, each item twinkling in its own phase.
  if (physics->xv == 0 && physics->yv == 0 && dead == 0 && ent) {
    MoveEntity(ent, 0, -0.3f, 0);
    const double phase = 200.0 * x + 200.0 * y + double(platform::MilliSecs() / 10);
    drawAura(255, 225, 100, 0.5f * std::max(0.5f, degSin(phase)), 0.8f, 1, 0, 0);
    MoveEntity(ent, 0, 0.3f, 0);
  }
}

void Loot::offerTo(Player& p) {
  // The prompt shows red when the player's stats fall short: the item can still be taken, but is
  // then used unskilled.
  const bool skilled = skilledFor(p);
  if (!skilled) platform::SetColor(255, 50, 70);
  showInteractPrompt(p.controlSet, std::string(" ").append(platform::Upper(item())));
  platform::SetColor(255, 255, 255);
  if (!p.pressingD()) return;
  p.facing = 0;
  p.diagonalRoll = 0;
  p.faceSprite(*this);
  p.specialAction = skilled ? Player::SPECIAL_LOOT : Player::SPECIAL_LOOT_UNSKILLED;
  p.hideRightHand = 1;
  p.interactWith = weak_from_this();
  p.actionTimer = 1;
}
