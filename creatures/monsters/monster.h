// Monster: the computer-driven fighter, the object kind "Humanoid Enemy". It stands where it was
// placed in its armour with its items, turns toward and walks after the nearest player it has
// noticed along the path grid, and falls into pits; the fighting decisions come with combat.
// Main thread.
#pragma once

#include "creatures/creature/creature.h"

class Monster : public Creature {
 public:
  float recentCrampedness = 0;  // how boxed in by walls and pits it has recently been, 0 to 1.5
  int hpBar = 280;              // the hit points its bar shows; follows hp a point a frame

  // A fighter: 6 x 6 collision box, 32 x 32 frames, 280 hit points, 180 stamina, 130 magic,
  // speed 0.65, facing down, the fighter stats.
  Monster();

  bool isMonster() const override { return true; }
  // A monster in a robe gets the caster stats, any other the fighter stats; then the creature's.
  int recalcStats() override;
  // With a living player and in view: targets the player's path unit (with a little jitter), the
  // creature's update, and the walking frames.
  void update() override;
};

// Registers the creatures with the world: the "Humanoid Enemy" kind makes a Monster, the "Loot"
// kind a Loot, and the world's start-up builds the spell table. Called once at program start-up.
void registerCreatureKinds();
