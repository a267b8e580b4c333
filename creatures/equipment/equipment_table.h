// The item tables behind Equipment::define: every hand-held item the game knows by name.
#pragma once

class Equipment;

// Replaces the defaults of item by the values its name (matched exactly) has in the tables;
// answers false, changing nothing, for a name the tables do not hold.
bool applyItemValues(Equipment& item);
