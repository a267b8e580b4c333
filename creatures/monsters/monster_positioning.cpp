// Monster: close-combat footwork (circling the player, getting in line with it, backing off and
// closing in) and the probes that keep it out of tunnels and pits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "creatures/monsters/monster.h"
#include "platform/random.h"
#include "world/objects/sprite_ground.h"
#include "world/path/tunit.h"
#include "world/world.h"

namespace {

// Scales diagonal steps: stayInRange uses it for its own diagonal moves and passes it to
// getIntoLine and footsie as their factor.
constexpr float DIAGONAL = 0.8071f;

// Ground level of the map cell under a point given in world pixels. pitAt and wallAt compare this
// level with World::playHeight.
int groundAt(float px, float py) {
  return spriteGroundLevel(Sprite::x2DToMap(px), Sprite::y2DToMap(py));
}
bool pitAt(float px, float py) { return groundAt(px, py) < World::playHeight; }
bool wallAt(float px, float py) { return groundAt(px, py) > World::playHeight; }

// The unit step of a facing (0 up, 1 right, 2 down, 3 left).
constexpr float STEP_X[4] = {0, 1, 0, -1};
constexpr float STEP_Y[4] = {-1, 0, 1, 0};

float radians(float deg) { return deg * std::numbers::pi_v<float> / 180; }

}  // namespace

// Direction is a facing from 0 to 3 and indexes STEP_X and STEP_Y. A pit is probed 24 pixels ahead
// and a wall 12 pixels ahead. For example, direction 1 from x=100 tests for a pit at x=124 and a
// wall at x=112.
bool Monster::blockedToward(int direction) const {
  return pitAt(x + 24 * STEP_X[direction], y + 24 * STEP_Y[direction]) ||
         wallAt(x + 12 * STEP_X[direction], y + 12 * STEP_Y[direction]);
}

bool Monster::inTunnel() const {
  // Folds any facing, negative ones included, into 0 to 3. For example, -1 becomes 3.
  const int dir = ((facing % 4) + 4) % 4;
  const float ax = x + 24 * STEP_X[dir], ay = y + 24 * STEP_Y[dir];
  // The two points 16 pixels to either side of the line, 24 ahead.
  const float sx = 16 * std::fabs(STEP_Y[dir]), sy = 16 * std::fabs(STEP_X[dir]);
  // For facing 0 the probes are (x-16, y-24) and (x+16, y-24). A wall at either one counts as a
  // tunnel.
  return wallAt(ax - sx, ay - sy) || wallAt(ax + sx, ay + sy);
}

// Checks map cells rather than pixels, with cell coordinates clamped to the local grid. The
// function always answers 0.
int Monster::makeSureRollIsSafe() {
  const auto pit = [](int cx, int cy) {
    return spriteGroundLevel(std::clamp(cx, 0, World::LOCAL_CELLS - 1),
                             std::clamp(cy, 0, World::LOCAL_CELLS - 1)) < World::playHeight;
  };
  // The first pass looks 3 cells ahead and the second looks 2. The checks run in order, so a
  // facing changed by one check is tested again by the later checks in the same pass. For example,
  // facing 1 is set to 2 and is then checked by the facing-2 test.
  for (const int n : {3, 2}) {
    const int cx = x2DToMap(x), cy = y2DToMap(y);
    if (facing == 0 && pit(cx, cy - n)) turnRight();
    if (facing == 1 && pit(cx + n, cy)) facing = 2;
    if (facing == 2 && pit(cx, cy + n)) turnLeft();
    if (facing == 3 && pit(cx - n, cy)) facing = 0;
  }
  return 0;
}

void Monster::aimPoint(const Creature& player, float& aimX, float& aimY) const {
  float px = player.x, py = player.y;
  if (player.unit) {
    // With a unit, the player's position comes from the unit's local coordinates, shifted by 512
    // pixels for each step of World::wX and World::wY past 1.
    px = player.unit->xLoc + float((World::wX - 1) * 512);
    py = player.unit->yLoc + float((World::wY - 1) * 512);
  }
  // Pulled a third of the way toward the centre of the player's tile, in whole pixels.
  const float tileX = std::floor(px / 16) * 16 + 8, tileY = std::floor(py / 16) * 16 + 8;
  // Example: px=100 gives a tile centre of 104, and (208+100)/3 = 102.67, which truncates to 102.
  aimX = float(int((2 * tileX + px) / 3));
  aimY = float(int((2 * tileY + py) / 3));
}

// The function always answers 0. When cramped or not kiting, with LOS nonzero, it only does
// footwork. Otherwise it circles: it picks facingAI, probes ahead, and takes one step.
int Monster::stayInRange(float keep) {
  Creature* const player = nearestPlayer();
  if (hp <= 0 || !player) return 0;
  float aimX = 0, aimY = 0;
  aimPoint(*player, aimX, aimY);
  const int d = distance(*player);
  // While attacking with currentMove 4, the factor drops by a further 0.9.
  const float factor = DIAGONAL * (attack > 0 && currentMove == 4 ? 0.9f : 1.0f);

  // Footwork: in line with the player, backing off or closing in.
  if ((recentCrampedness > 1 || stopkiting > 0) && LOS != 0) {
    walking = 0;
    // Level means within 3 pixels of the aim on the axis across the facing.
    const bool level =
        (facing == 1 || facing == 3) ? std::fabs(y - aimY) < 3 : std::fabs(x - aimX) < 3;
    if (level)
      footsie(keep, 1);
    else if (getIntoLine(factor) != 0)
      footsie(keep, factor);
    else
      footsie(keep, 1);
    return 0;
  }

  // Circling. Right on top of the player, heading into it, it now and then turns away.
  if (d < 2 && platform::Rand(1, 30) == 1) {
    const int fa = facingAI;
    bool turned = true;
    if (facing == 2 && fa >= 3 && fa <= 5)
      facingAI = platform::Rand(1, 3) == 1 ? 7 : platform::Rand(0, 1);
    else if (facing == 3 && fa >= 5 && fa <= 7)
      facingAI = platform::Rand(1, 3);
    else if (facing == 0 && (fa == 7 || fa == 0 || fa == 1))
      facingAI = platform::Rand(3, 5);
    else if (facing == 1 && fa >= 1 && fa <= 3)
      facingAI = platform::Rand(4, 7);
    else
      turned = false;
    // Each turn-away sets stopkiting. While stopkiting stays above 0 and LOS is nonzero, later
    // calls take the footwork branch.
    if (turned) stopkiting = platform::Rand(6, 12);
  } else if (stopkiting <= 0) {
    // At right angles to the bearing of the player: clockwise (circleAI 1) or anticlockwise (2).
    a = 0;
    const float b = relativeAngle(*this, *player);
    // Adding 22.5 centres each 45-degree sector, and & 7 wraps negative angles. For example, b=-30
    // gives floor(-0.17) = -1, and -1 & 7 = 7. b=100 gives sector 2, so facingAI becomes 0 when
    // clockwise or 4 when anticlockwise.
    const int sector = int(std::floor((b + 22.5f) / 45)) & 7;  // 0 around straight up
    static constexpr int CLOCKWISE[8] = {6, 7, 0, 1, 2, 3, 4, 5};
    facingAI = circleAI == 1 ? CLOCKWISE[sector] : (CLOCKWISE[sector] + 4) % 8;
  }

  // Probe the way ahead around the player.
  player->a = 0;
  // The probe lies d pixels from the aim point, rotated 22.5 degrees in the circling direction.
  const float c = relativeAngle(*player, *this) + (circleAI == 1 ? 22.5f : -22.5f);
  const float probeX = aimX - std::sin(radians(c)) * float(d);
  const float probeY = aimY + std::cos(radians(c)) * float(d);
  if (groundAt(probeX, probeY) != World::playHeight && platform::Rand(1, 50) == 1) {
    // 3 - circleAI swaps the values 1 and 2.
    circleAI = 3 - circleAI;
  } else {
    const int fa = facingAI;
    // A diagonal facingAI belongs to two of these ranges. For example, 1 is tested on both the up
    // side and the right side.
    const bool blocked = ((fa == 7 || fa == 0 || fa == 1) && (pitAt(x, y - 12) || collideU != 0)) ||
                         (fa >= 1 && fa <= 3 && (pitAt(x + 12, y) || collideR != 0)) ||
                         (fa >= 3 && fa <= 5 && (pitAt(x, y + 12) || collideD != 0)) ||
                         (fa >= 5 && fa <= 7 && (pitAt(x - 12, y) || collideL != 0));
    if (blocked) {
      circleAI = 3 - circleAI;
      if (platform::Rand(1, 3) == 1) stopkiting = platform::Rand(15, 30);
    }
  }

  // One step in the direction facingAI, each axis only while that side is clear.
  walking = 0;
  static constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  static constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  // Folds facingAI into 0 to 7 before it indexes DX and DY.
  const int fa = ((facingAI % 8) + 8) % 8;
  const float step = DX[fa] != 0 && DY[fa] != 0 ? speed * factor : speed;
  if ((DX[fa] > 0 && collideR == 0) || (DX[fa] < 0 && collideL == 0)) {
    x += float(DX[fa]) * step;
    walking = 1;
  }
  if ((DY[fa] > 0 && collideD == 0) || (DY[fa] < 0 && collideU == 0)) {
    y += float(DY[fa]) * step;
    walking = 1;
  }
  // If neither axis could move, the circling direction is reversed.
  if (walking == 0) circleAI = 3 - circleAI;
  return 0;
}

// Sidesteps across the facing axis toward the aim point until it is within 2 pixels. The answer is
// 1 if it moved.
int Monster::getIntoLine(float factor) {
  Creature* const player = nearestPlayer();
  if (!player) return 0;
  faceSprite(*player);
  walking = 0;
  float aimX = 0, aimY = 0;
  aimPoint(*player, aimX, aimY);
  if (facing == 0 || facing == 2) {
    if (x < aimX - 2 && collideR == 0 && !blockedToward(1)) {
      x += speed * factor;
      walking = 1;
    } else if (x > aimX + 2 && collideL == 0 && !blockedToward(3)) {
      x -= speed;
      walking = 1;
    }
  } else {
    if (y < aimY - 2 && collideD == 0 && !blockedToward(2)) {
      y += speed * factor;
      walking = 1;
    } else if (y > aimY + 2 && collideU == 0 && !blockedToward(0)) {
      y -= speed * factor;
      walking = 1;
    }
  }
  return walking;
}

int Monster::footsie(float keep, float factor) {
  Creature* const player = nearestPlayer();
  if (!player) return 0;
  faceSprite(*player);
  walking = 0;
  // A circleAI of 3 keeps it still. Only other code that changes circleAI lets footsie move again.
  if (circleAI == 3) return 0;
  const int d = distance(*player);
  const auto sideClear = [&](int direction) {
    const int flags[4] = {collideU, collideR, collideD, collideL};
    return flags[direction] == 0 && !blockedToward(direction);
  };
  bool inRange = false;
  int direction = facing;
  if (circleAI == 1) {
    // With circleAI 1 it backs away while closer than keep, give or take 16 pixels. Otherwise it
    // closes in while farther than 2 pixels (12 when facing 3) plus 0 to 8.
    inRange = float(d) < keep + platform::Rnd(-16, 16);
    direction = (facing + 2) % 4;  // backing away
  } else {
    inRange = float(d) > (facing == 3 ? 12 : 2) + platform::Rnd(0, 8);
  }
  if (!inRange) {
    circleAI = 3;
    return 0;
  }
  if (!sideClear(direction)) {
    circleAI = 3;
    // When blocked within 24 pixels, it switches to backing off half the time.
    if (d < 24 && platform::Rand(1, 2) == 1) circleAI = 1;
    return 0;
  }
  x += STEP_X[direction] * speed * factor;
  y += STEP_Y[direction] * speed * factor;
  walking = 1;
  return 0;
}
