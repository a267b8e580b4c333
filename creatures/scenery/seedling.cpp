/*
 * Runs a mud patch whose frame number is also its growth state. update lets the nearest player cut
 * a grown plant. draw2D shows the interaction prompt and starts planting or harvesting by setting
 * the player's special action. reset maps any frame back to a resting stage.
 */
#include "creatures/scenery/seedling.h"

#include "creatures/players/player.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "world/objects/particle.h"
#include "world/shared_assets.h"

namespace {

// Moves that neither cut nor harvest: a shield block and a spell cast.
constexpr int MOVE_BLOCK = 4, MOVE_CAST = 5;

}  // namespace

Seedling::Seedling() {
  texWidth = texHeight = 16;
  width = height = 4;
  solid = 1;
  collidable = 0;
  zshift = -0.2f;
  yshift = -0.02f;
  f = 0;
  store = 1;
}

// Example: a cut plant (frame 1) comes back grown as 2, frame 7 becomes 6, and frame 4 becomes
// bare mud 0.
void Seedling::reset() {
  if (f >= 1 && f <= 3)
    f = 2;
  else if (f >= 5 && f <= 7)
    f = 6;
  else
    f = 0;
  CollidableObject::reset();
  // Cleared after the base reset, so the patch ends non-solid whatever that reset sets.
  solid = 0;
}

bool Seedling::cutBy(const Player& p) const {
  if ((f != 2 && f != 3) || distance(p) >= CUT_RANGE || !p.facingSprite(*this, 1)) return false;
  // A block or cast never cuts; for example, attack 3 with move 4 cuts only if roll exceeds 0.25.
  const bool swinging = p.attack > 0 && p.currentMove != MOVE_BLOCK && p.currentMove != MOVE_CAST;
  return swinging || p.roll > 0.25f;
}

void Seedling::update() {
  CollidableObject::update();
  const std::shared_ptr<Player> p = getNearestPlayer();
  if (!p || !cutBy(*p)) return;
  // Frame 1 fails the 2-or-3 test in cutBy, so a cut plant cannot be cut again until reset.
  f = 1;
  Particle::make("SmallFoliage", 10, x + platform::Rnd(-4, 4), y + 4,
                 platform::ToInt(double(platform::Rnd(1, 0))), 7, 9, nullptr);
  platform::PlaySound(sndCutGrass);
}

void Seedling::draw2D() {
  Sprite::draw2D();
  platform::SetScale(2, 2);
  const std::shared_ptr<Player> p = getNearestPlayer();
  if (!p || distance(*p) >= PROMPT_RANGE || (f != 0 && f != 2) || !p->canInteract()) return;
  showInteractPrompt(p->controlSet, "");
  // unpressedD is cleared below, so holding the button harvests only once; planting needs no
  // release but needs no lock-on.
  const bool harvest = f == 2 && p->pressingD() && p->unpressedD;
  const bool plant = f == 0 && p->pressingD() && p->lockon == -1;
  if (!harvest && !plant) return;
  p->unpressedD = 0;
  p->actionTimer = 1;
  p->specialAction = harvest ? Player::SPECIAL_HARVEST : Player::SPECIAL_PLANT;
  p->hideRightHand = 1;
  p->interactWith = shared_from_this();
  if (harvest) platform::PlaySound(sndHeal);
  p->faceAtDistance(*this, 12);
}
