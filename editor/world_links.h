#pragma once
// The world-above and world-below boxes of the map page: the text "X,Y" read into the current
// room's links when an entry ends.

#include <string>

class InputBox;

enum class WorldLink { ABOVE, BELOW };

// Reads "X,Y": X the number before the first ",", Y the number after it; text that is no number
// reads as 0, and without a comma X is 0 and Y the whole text ("7" is (0, 7)). Answers false
// (leaving x and y alone) when either lies outside the room grid, 0 to 99.
bool parseWorldLink(const std::string& text, int& x, int& y);

// Stores the box's link into the current room. A link outside the grid is refused with a
// console line and a requester saying so, and the box shows the room's link again.
void applyWorldLink(InputBox& box, WorldLink which);

// "X,Y" of the current room's link, as the boxes show it.
std::string worldLinkText(WorldLink which);
