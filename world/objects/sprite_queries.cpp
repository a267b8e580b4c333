// Sprite: distance, view, bearings, and the nearest player and creature.
#include <cmath>

#include "platform/degrees.h"
#include "platform/text.h"
#include "world/objects/sprite.h"
#include "world/program_state.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

// The best distance a creature search starts from: nothing farther is ever answered.
constexpr int SEARCH_RANGE = 160;

// Whether a creature or spell effect `looker` may turn on `other` (another object of the list).
bool isCandidate(const Sprite& looker, const Sprite& other) {
  if (&other == &looker || !other.isCreature()) return false;
  if (looker.isCreature()) return !(other.isPlayer() && gameMode != 0);
  if (!looker.isSpellEffect()) return false;
  const Sprite* owner = looker.owner();
  if (&other == owner) return false;
  const bool ownerIsPlayer = owner && owner->isPlayer();
  const bool ownerIsMonster = owner && owner->isCreature() && !owner->isPlayer();
  if (!other.isPlayer()) return ownerIsPlayer;                // monsters: a player's foes
  return (ownerIsPlayer && gameMode == 0) || ownerIsMonster;  // players: in contest, or a monster's
}

}  // namespace

int Sprite::distance(const Sprite& other) const {
  const double dx = double(other.x) - x, dy = double(other.y) - y;
  return platform::ToInt(std::sqrt(dx * dx + dy * dy));
}

int Sprite::isInView() const {
  const int rx = platform::ToInt(double(x / 512)), ry = platform::ToInt(double(y / 512));
  return rx > World::wX - 2 && rx < World::wX + 2 && ry > World::wY - 2 && ry < World::wY + 2 ? 1
                                                                                              : 0;
}

std::shared_ptr<Player> Sprite::getNearestPlayer() const {
  const auto& playerSprite = worldHooks().playerSprite;
  if (!playerSprite) return nullptr;
  std::shared_ptr<Player> nearest;
  int best = 0;
  for (const auto& player : World::players) {
    if (!player) continue;
    const Sprite* p = playerSprite(*player);
    if (!p || p->hitPoints() <= 0) continue;
    const int d = distance(*p);
    // Strictly nearer: of two at the same distance the earlier in the list stays.
    if (!nearest || d < best) {
      nearest = player;
      best = d;
    }
  }
  return nearest;
}

std::shared_ptr<Sprite> Sprite::getNearestCreatureAhead(int wide, float sightRange,
                                                        float cone) const {
  if (!isCreature() && !isSpellEffect()) return nullptr;
  int best = SEARCH_RANGE;
  if (wide != 0) cone = 180;
  std::shared_ptr<Sprite> result;
  // Nothing 160 pixels away or more along either axis is ever answered.
  const float reach = float(SEARCH_RANGE);
  neighbours.forEachNear(x - reach, y - reach, x + reach, y + reach, [&](Sprite& other) {
    if (!isCandidate(*this, other)) return;
    const int d = distance(other);
    const float bearing = std::fabs(relativeAngle(*this, other));
    if (d >= best || !(d < 96 || bearing < 80) || other.hitPoints() <= 0 || !(bearing < cone) ||
        !other.isInView())
      return;
    // Beyond sight range only a clear line on the local map lets it be seen.
    if (!(float(d) < sightRange) &&
        !(world &&
          world->lineOfSight(x2DToMap(x), y2DToMap(y), x2DToMap(other.x), y2DToMap(other.y), 1, 0)))
      return;
    result = other.shared_from_this();
    best = d;
  });
  return result;
}

float relativeAngle(const Sprite& a, const Sprite& b) {
  float r = platform::degrees(std::atan2(b.x - a.x, -(b.y - a.y))) - a.a;
  // A heading of any size comes back into range; -180 itself stays.
  if (r > 180 || r < -180) {
    r = std::fmod(r, 360.0f);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
  }
  return r;
}
