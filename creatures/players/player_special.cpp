// Player: one frame of a special action. The update lowers actionTimer by 0.01 before each frame,
// so an action lasts about 100 frames (taking up loot about 50) and its effect falls at its middle.
#include <algorithm>

#include "creatures/players/player.h"
#include "platform/random.h"
#include "world/objects/particle.h"

int Player::doSpecialAction() {
  ++ticks;
  // The reaching-out frame at both ends of the action, the working frame between.
  f = actionTimer > 0.8f || actionTimer < 0.2f ? 41 : 22;
  hideRightHand = 1;
  const std::shared_ptr<Sprite> target = interactWith.lock();

  switch (specialAction) {
    case SPECIAL_LOOT:
    case SPECIAL_LOOT_UNSKILLED:
      actionTimer -= 0.01f;
      if (actionTimer <= 0.5f && target)
        takeUpLoot(*target, specialAction == SPECIAL_LOOT_UNSKILLED);
      break;
    case SPECIAL_LEVER:
      if (actionTimer <= 0.5f && calledCallback == 0) {
        calledCallback = 1;
        if (target) target->interactionCallback();
      }
      break;
    case SPECIAL_PLANT:
      if (actionTimer <= 0.5f && target) target->f = 1;
      break;
    case SPECIAL_HARVEST:
      if (actionTimer < 0.5f && ticks % 3 == 1 && actionTimer > 0.2f) {
        Particle::make("HealingSparkle", 1, x + platform::Rnd(-6, 6), y + platform::Rnd(-1, 4), 0,
                       4, -1, nullptr);
        if (hp < mhp) hp = std::min(hp + 3, mhp);
      }
      if (actionTimer <= 0.5f && target) target->f = 3;
      break;
    default:
      break;
  }
  return 0;
}
