// Spell: the fixed definitions of the three spells (0 the negative beam, 1 the negative ball, 2 the
// arrow) that items name by number. Built once by Spell::makeAll and kept for the whole program.
// A cast releases a SpellEffect (creatures/spells/spell_effect.h). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Creature;
class SpellEffect;

class Spell {
 public:
  static constexpr int NEGATIVE_BEAM = 0, NEGATIVE_BALL = 1, ARROW = 2;

  int spellType = 0;   // the spell's number, 0 to 2; also the kind of effect a cast makes
  float speed = 2.4f;  // start speed of the effect, world pixels an update
  // Damage gain per point of the caster's strength, dexterity, intelligence and faith, percent.
  float scaleStr = 0, scaleDex = 0, scaleInt = 0, scaleFth = 0;
  int mpCost = 0;         // magic a cast takes
  int spCost = 0;         // stamina a monster must have before it shoots
  float lockRange = 160;  // farthest distance, world pixels, at which a target stays locked
  int homing = 0;         // 1: the effect steers at the target found at the cast
  std::string cylinder;   // particle kind of the casting cylinder
  float timeScale = 1;    // divides the fall of the cast timer
  float rangeAI = 160;    // distance below which a monster uses the spell
  float AOE = 16;         // sight range of the cast's target search

  // Builds the table of the three spells; once built, later calls change nothing.
  static void makeAll();
  // Spell n of the table; nullptr for -1, for a number outside 0 to 2, and before makeAll.
  static std::shared_ptr<Spell> get(int n);
  // Sets the values of spell n (0 to 2); other numbers keep the defaults.
  void init(int n);
  // Releases one effect of this spell from the caster: it starts 6 pixels ahead of the caster
  // along the caster's facing (facing, when 0 to 3, takes its place), offset pixels x 3 to the
  // side, at this spell's speed; a homing spell turns it toward the nearest foe ahead within
  // lockRange (whose health bar then shows); its damage grows with the caster's stats.
  std::shared_ptr<SpellEffect> cast(Creature& caster, float offset, int facing) const;
};

// The three spells, entry n holding spell n; empty until Spell::makeAll. Main thread.
inline std::vector<std::shared_ptr<Spell>> spellTable;
