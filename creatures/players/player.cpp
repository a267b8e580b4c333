// Player: construction, reset, drawing, builds, lock-on release and the start of the lever action.
#include "creatures/players/player.h"

#include "creatures/players/player_build.h"

Player::Player() {
  width = height = 7;
  x = startX = START_X;
  y = startY = START_Y;
  vertical = 0;
  kind = "Player";
  store = 0;  // players are made by the boot menu's answers, never read from the object file
}

int Player::setupBuild(int build) {
  ::setupBuild(*this, build, index);
  return 0;
}

bool Player::canInteract() const {
  return specialAction == SPECIAL_NONE && roll <= 0 && attack <= 0 && recoil <= 0;
}

int Player::startSpecialAction(int, const std::shared_ptr<Sprite>& target, float standOff) {
  unpressedD = 0;
  actionTimer = 1;
  specialAction = SPECIAL_LEVER;
  hideRightHand = 1;
  interactWith = target;
  if (target) faceAtDistance(*target, standOff);
  calledCallback = 0;
  return 0;
}

std::shared_ptr<Creature> Player::lockedTarget() const { return lockTarget.lock(); }

int Player::lockOff() {
  lockon = -1;
  if (const auto target = lockedTarget(); target && index >= 0 && index < 4)
    target->isTarget[size_t(index)] = 0;
  lockTarget.reset();
  return 0;
}

void Player::reset() {
  Creature::reset();
  x = startX;
  y = startY;
  hp = mhp;
  diagonalRoll = 0;
  specialAction = SPECIAL_NONE;
  actionTimer = 0;
  interactWith.reset();
  lockOff();
  // The entity shows the new place at once, before the next frame's drawing.
  draw(0);
}

void Player::draw(int flag) {
  if (index == -1) {
    x = -10000000;
    y = -10000000;
  }
  Creature::draw(flag);
}
