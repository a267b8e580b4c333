// The followers of a portal trip or a fall into the world below.
#include "creatures/portals/followers.h"

#include <algorithm>
#include <cmath>

#include "creatures/creature/creature.h"
#include "creatures/portals/portal.h"
#include "world/program_state.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

constexpr float PAUSE_STEP = 0.075f;  // a follower's delay falls by this much a frame
constexpr float RETRY_PAUSE = 0.5f;   // the wait when the arrival point is taken or blocked
constexpr float TAKEN = 12;           // pixels around the arrival point that a creature takes up

}  // namespace

void Portal::addLocalCreatures(Creature& player, int falling) {
  if (!world) return;
  // Followers of an earlier trip that have not yet arrived stay behind.
  sprites.forEach([](const std::shared_ptr<Sprite>& s) {
    if (auto* c = dynamic_cast<Creature*>(s.get()); c && c->teleportPause > 0) c->teleportPause = 0;
  });
  world->creaturesToMove = std::make_shared<World::CreatureList>();
  world->creaturesFinishedMoving = std::make_shared<World::CreatureList>();
  sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
    if (s.get() == &player || !s->isInView()) return;
    const auto c = std::dynamic_pointer_cast<Creature>(s);
    if (!c) return;
    if ((c->aggro != 0 || c->isPlayer()) && c->hp > 0) {
      // The distance in whole pixels / 16. A follower standing on the leader's very pixel would
      // get no delay at all and be skipped for ever: it waits one frame's step.
      c->teleportPause = float(c->distance(player)) / 16;
      if (c->teleportPause <= 0) c->teleportPause = PAUSE_STEP;
      world->creaturesToMove->push_back(c);
      if (falling) c->fallIn = 6;
    } else {
      c->teleportPause = 0;
    }
  });
}

void updateCreaturesToMove(World& w) {
  if (!w.creaturesToMove) return;
  if (!w.creaturesFinishedMoving)
    w.creaturesFinishedMoving = std::make_shared<World::CreatureList>();

  // Whether a creature stands on the arrival point, or its path-grid cell is blocked.
  const auto arrivalTaken = [&w] {
    bool taken = false;
    Sprite::sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
      if (!taken && s->dead != 1 && s->isCreature() && std::fabs(s->x - w.teleportX) < TAKEN &&
          std::fabs(s->y - w.teleportY) < TAKEN)
        taken = true;
    });
    if (taken) return true;
    const int cx = Sprite::x2DToMap(w.teleportX), cy = Sprite::y2DToMap(w.teleportY);
    return cx >= 0 && cy >= 0 && size_t(cx) < World::astarmap.size() &&
           size_t(cy) < World::astarmap[size_t(cx)].size() &&
           World::astarmap[size_t(cx)][size_t(cy)] == 1;
  };

  // A copy: the queue may be replaced by a trip that an arrival starts.
  const World::CreatureList waiting = *w.creaturesToMove;
  for (const std::shared_ptr<Creature>& c : waiting) {
    if (!c || c->teleportPause <= 0) continue;
    c->teleportPause -= PAUSE_STEP;
    if (c->teleportPause > 0) continue;
    if (arrivalTaken()) {
      // The walk ends here for this frame; who arrived so far stays in the queue until a walk
      // gets through to its end.
      c->teleportPause = RETRY_PAUSE;
      return;
    }
    c->teleport(w.teleportX, w.teleportY);
    w.creaturesFinishedMoving->push_back(c);
    w.generate3x3Map();
  }

  auto& queue = *w.creaturesToMove;
  for (const auto& arrived : *w.creaturesFinishedMoving)
    queue.erase(std::remove(queue.begin(), queue.end(), arrived), queue.end());
  w.creaturesFinishedMoving->clear();
}

void registerPortals() {
  Sprite::registerKind("Portal", [] { return Sprite::New<Portal>(); });
  worldHooks().updateCreaturesToMove = updateCreaturesToMove;
}
