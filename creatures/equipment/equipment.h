// Equipment: the definitions of every hand-held item (weapons, shields, a staff, a bow, the bare
// fist) by name. The first request for a name builds its definition from the item tables and keeps
// it in Equipment::equipments; later requests for the same name (matched exactly) answer the same
// object, which every creature holding it shares. Main thread.
//
// The per-move arrays are indexed by move index (0 up); a combo step k (counted from 1) plays the
// move index combo[k - 1]. Read them through Equipment::at, which answers 0 outside an array: an
// item whose tables leave a value open (an unknown name has no damage values, a shield no damage)
// swings for 0 and never reads past its tables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Attachment;

class Equipment {
 public:
  // Kinds of move in `moves` (what the creature's doMove runs).
  static constexpr int MOVE_SWING_1 = 1, MOVE_SWING_2 = 2, MOVE_SWING_3 = 3, MOVE_SWING_6 = 6,
                       MOVE_SWING_8 = 8;                     // melee moves
  static constexpr int MOVE_BLOCK = 4;                       // shield block
  static constexpr int MOVE_SPELL_1 = 5, MOVE_SPELL_2 = 16;  // first and second spell
  static constexpr int MOVE_BOW = 14;                        // bow shot

  std::string name;                             // the item name as requested
  float physicalDefense = 0, magicDefense = 0;  // 0 for every item; nothing reads them
  std::vector<int> moves;                       // per move index: the kind of move it runs
  std::vector<int> combo;                       // per combo step: the move index it plays
  std::vector<int> spells;                      // the two spell numbers (Spell::get); -1 for none
  std::vector<float> timeScale, movement;       // per move index: timing and movement factors
  std::vector<float> damage, stun;              // per move index: physical damage and stun of a hit
  std::vector<float> invulnerable;              // empty for every item
  std::vector<int> hitboxWidth, hitboxHeight, hitboxDistance;  // per move index, world pixels
  std::vector<float> spCost;  // per move index: the stamina starting the move costs
  std::vector<float> mpCost;  // empty for every item (spell costs come from the spells)
  // The shield's defences while blocking and the share of a blocked hit it absorbs.
  float physicalDef = 0, stunDef = 0, positiveDef = 0, negativeDef = 0;
  float absorbtion = 0;
  float weight = 0;  // load of the item (burden and stun-to-recoil)
  // How much each stat (strength, dexterity, intelligence, faith, hardiness, wisdom) raises the
  // item's effect.
  float scaleStr = 0, scaleDex = 0, scaleInt = 0, scaleFth = 0, scaleHar = 0, scaleWis = 0;
  // The item's class and the attachment table its sprite follows: "melee", "shield", "staff" or
  // "bow" ("gfx/sprites/" + attachmentFile + ".att").
  std::string attachmentFile;
  // Always nullptr: a definition is shared by every holder; the drawn items are the creatures'.
  std::shared_ptr<Attachment> attach;
  std::string graphic;  // sprite texture of the held item: "gfx/sprites/" + graphic + ".png"
  int comboLimit = 0;  // the number of combo steps (the length of combo); the last is the heavy one

  // Every item defined so far, in order of definition.
  static inline std::vector<std::shared_ptr<Equipment>> equipments;

  // The first item of Equipment::equipments whose name equals name exactly; defines it when none
  // does.
  static std::shared_ptr<Equipment> get(std::string_view name);
  // A new item of that name, appended to Equipment::equipments: the defaults, then the item's own
  // values. The first definition of any other name defines "fist" first (fistEquipment). A name the
  // tables do not hold keeps the defaults, with graphic the name and no damage values.
  static std::shared_ptr<Equipment> define(std::string_view name);

  // Entry index of a per-move or per-step array; 0 below 0 or past its end.
  template <class T>
  static T at(const std::vector<T>& values, int index) {
    return index >= 0 && index < int(values.size()) ? values[size_t(index)] : T{};
  }
  // The move index combo step `step` (counted from 1) plays; 0 outside the combo.
  int comboMove(int step) const { return at(combo, step - 1); }
};

// The bare-hand item ("fist") that an empty hand strikes with; nullptr until the first item is
// defined. Main thread.
inline std::shared_ptr<Equipment> fistEquipment;
