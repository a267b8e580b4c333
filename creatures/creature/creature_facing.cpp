// Creature: turns and the facing tests (0 up, 1 right, 2 down, 3 left).
#include <cmath>

#include "creatures/creature/creature.h"

// Adding 3 modulo 4 turns counter-clockwise without going negative: facing 0 (up) becomes 3
// (left).
int Creature::turnLeft() {
  facing = (facing + 3) % 4;
  return 0;
}

int Creature::turnRight() {
  facing = (facing + 1) % 4;
  return 0;
}

int Creature::reverse() {
  facing = (facing + 2) % 4;
  return 0;
}

int Creature::faceSprite(const Sprite& s) {
  const float dx = s.x - x, dy = s.y - y;
  // The axis with the larger distance wins, and a tie goes to the horizontal: dx = 5, dy = -5
  // gives facing 1.
  if (std::fabs(dx) >= std::fabs(dy))
    facing = s.x >= x ? 1 : 3;
  else
    facing = s.y >= y ? 2 : 0;
  return 0;
}

// Places this creature d pixels from s on the side it now faces from: facing 1 (right) puts it at
// s.x - d, level with s.
int Creature::faceAtDistance(const Sprite& s, float d) {
  faceSprite(s);
  switch (facing) {
    case 0:
      x = s.x;
      y = s.y + d;
      break;
    case 1:
      x = s.x - d;
      y = s.y;
      break;
    case 2:
      x = s.x;
      y = s.y - d;
      break;
    default:
      x = s.x + d;
      y = s.y;
      break;
  }
  return 0;
}

int Creature::facingSprite(const Sprite& s, int loose) const {
  const float dx = s.x - x, dy = s.y - y;
  if (loose != 0) {
    // Anything but straight away from it along the larger distance; level on that axis is false.
    if (std::fabs(dx) < std::fabs(dy))
      return (s.y < y && facing != 2) || (s.y > y && facing != 0) ? 1 : 0;
    return (s.x < x && facing != 1) || (s.x > x && facing != 3) ? 1 : 0;
  }
  // Outside the loose test, a target further than width and further than height away never counts.
  if (std::fabs(dx) > float(width) && std::fabs(dy) > float(height)) return 0;
  if (std::fabs(dx) >= std::fabs(dy)) return (s.x < x && facing == 3) || (s.x > x && facing == 1);
  return (s.y < y && facing == 0) || (s.y > y && facing == 2) ? 1 : 0;
}
