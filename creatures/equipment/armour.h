// Armour: the definitions of every armour by name. The first request for a name builds its
// definition from a fixed table (matched in lower case) and keeps it in Armour::armours; later
// requests for the same name (matched exactly, case and all) answer the same object, which every
// creature wearing it shares. Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Armour {
 public:
  int level = 0;  // 0 for every armour
  // Base defences against the four damage channels: the fraction removed (scaled by the wearer's
  // hardiness and wisdom, Creature::physicalDefense and the others).
  float physical = 0, stun = 0, positive = 0, negative = 0;
  float weight = 0;                  // load of the armour (the wearer's burden)
  float scaleHar = 0, scaleWis = 0;  // how much hardiness and wisdom raise the defences
  std::string name;                  // the name as requested
  int reqHar = 0, reqWis = 0;        // required hardiness and wisdom; no rule reads them

  // Every armour defined so far, in order of definition.
  static inline std::vector<std::shared_ptr<Armour>> armours;

  // The first armour of Armour::armours whose name equals name exactly; defines it when none does.
  static std::shared_ptr<Armour> get(std::string_view name);
  // A new armour of that name, appended to Armour::armours, with the values of its lower-cased
  // name. A name the table does not hold gives an armour with no defences and no weight.
  static std::shared_ptr<Armour> define(std::string_view name);

  // Fills the values from the table by the lower-cased name; name keeps its case.
  void setup();
};
