/*
 * Keeps one Armour per requested name: get searches Armour::armours by exact name and otherwise
 * calls define, which appends a new object and lets setup fill it from the fixed table by its
 * lower-cased name.
 */
#include "creatures/equipment/armour.h"

#include <algorithm>

#include "platform/text.h"

namespace {

struct ArmourValues {
  std::string_view names[5];  // lower-case names sharing these values; unused entries empty
  float physical, stun, negative, weight, scaleHar, scaleWis;
  int reqHar;
};

// The numbered variants are the sheets of players 2 to 4. No armour has a positive defence.
constexpr ArmourValues kArmours[] = {
    {{"loincloth"}, 0.05f, 0, 0.05f, 0.1f, 0.2f, 0, 0},
    {{"knightarmour", "knightarmour2", "knightarmour3", "knightarmour4", "redknightarmour"},
     0.38f,
     0.2f,
     0.15f,
     10,
     0.5f,
     0,
     10},
    {{"magerobe", "magerobe2", "magerobe3", "magerobe4", "bluemagerobe"},
     0.15f,
     0,
     0.2f,
     3,
     0.1f,
     0.1f,
     0},
    {{"brownleatherarmour", "greyleatherarmour"}, 0.25f, 0.1f, 0.25f, 4.5f, 0.2f, 0, 0},
};

}  // namespace

std::shared_ptr<Armour> Armour::get(std::string_view name) {
  for (const auto& a : armours)
    if (a->name == name) return a;
  return define(name);
}

std::shared_ptr<Armour> Armour::define(std::string_view name) {
  auto a = std::make_shared<Armour>();
  // Appended before setup runs, so even a name the table lacks is kept and answered by later get
  // calls.
  armours.push_back(a);
  a->name = std::string(name);
  a->setup();
  return a;
}

void Armour::setup() {
  const std::string key = platform::Lower(name);
  for (const ArmourValues& v : kArmours) {
    // A lower-cased name absent from every row leaves all values at zero; the key.empty() test
    // stops an empty name from matching the unused empty name slots of a row.
    if (std::find(std::begin(v.names), std::end(v.names), key) == std::end(v.names) || key.empty())
      continue;
    physical = v.physical;
    stun = v.stun;
    negative = v.negative;
    weight = v.weight;
    scaleHar = v.scaleHar;
    scaleWis = v.scaleWis;
    reqHar = v.reqHar;
    return;
  }
}
