// Monster: the computer-driven fighter, the object kind "Humanoid Enemy". It has no state table:
// every update one cascade of tests, most of them drawn at random so that monsters never act in
// lockstep, decides whether it dodges, blocks, casts, shoots, rolls, attacks, circles or backs off
// from the nearest living player. The cascade only starts moves and turns; the creature's move
// machine plays them, the path search walks it toward a distant player, and its blows land through
// the hit test.
//
// Directions: facing 0 up, 1 right, 2 down, 3 left; facingAI one of eight compass directions
// clockwise from up (0 up, 1 up-right, ... 7 up-left). Files: monster.cpp (making, stats, the
// cascade), monster_positioning.cpp (close-combat footwork and the safety probes),
// monster_bar.cpp (the hit-point bar). Main thread.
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
  // With a living player and in view: the creature's update, then (once it has noticed the player,
  // is alive and not recoiling) the decision cascade; the current move runs in any case.
  void update() override;
  // In view: the creature's marks, then the hit-point bar over it while showHP lasts.
  void draw2D() override;

  // Not really swinging: no move, a raised shield, or a nocked arrow not yet loosed.
  bool notActuallyAttacking() const;
  // Close-combat movement around the player at distance keep: footwork in line with the player
  // when cramped or kiting, else circling it.
  int stayInRange(float keep);
  // Steps across its facing toward the player's line; answers whether it walked.
  int getIntoLine(float factor);
  // Backs away (circleAI 1) or closes in (2) along its facing; holds (3).
  int footsie(float keep, float factor);
  // A wall 24 pixels ahead, 16 to either side of the line.
  bool inTunnel() const;
  // Turns away from pits 3, then 2, cells ahead before a roll.
  int makeSureRollIsSafe();
  // The distance it keeps from the player in close combat: 58; 128 with a staff or a bow; 48 with
  // an empty right hand, a dagger or a short sword; halved while the player casts and it does not.
  float keepDistance(const Creature& player) const;
  // One update of recentCrampedness from the walls and pits of the 5 x 5 cells around it (cells
  // beyond the local map do not count): it grows with them up to 1.5 and decays by 0.035.
  void measureCrampedness();

 private:
  // The cascade's decisions, in the order the update takes them.
  struct Threat {
    bool dodge = false, block = false;
  };
  Threat scanThreats(int d);
  void castSpells(const Creature& player, int d);
  void shootBow(const Creature& player, int d);
  void decide(Creature& player, int d, float keep, const Threat& threat);
  void rollAway(const Creature& player, bool turnAbout);
  void meleeAttack();
  void trackSight(const Creature& player);
  void closeCombat(const Creature& player, int d, float keep);
  void enterOrLeaveCloseCombat(const Creature& player, int d, float keep);
  bool comboOpen() const;
  bool sees(const Creature& player) const;  // the not strict line of sight at height 0
  // The point the close-combat moves aim at: the player's position pulled toward its tile centre.
  void aimPoint(const Creature& player, float& aimX, float& aimY) const;
  bool blockedToward(int direction) const;  // a pit 24 or a wall 12 pixels that way
};

// Registers the creatures with the world: the "Humanoid Enemy" kind makes a Monster, the "Loot"
// kind a Loot, the world's start-up builds the spell table, and scenery struck by a creature asks
// it for its spark. Called once at program start-up.
void registerCreatureKinds();
