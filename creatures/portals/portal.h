// Portal (kind "Portal"): a doorway placed with the editor that, in cooperation, takes player 1 to
// the linked room of the world below (facing up, walking up into it) or above (facing down,
// walking down into it), or ends the program (facing left, player 1 pushed against something on
// its left within the portal's span). The creatures near player 1 follow one by one (followers.h).
// Parameters "FACING" (its direction) and "SIZE" (its span, twice width). Stored in the object
// file. Main thread.
#pragma once

#include "world/objects/sprite.h"

class Creature;
class Player;

class Portal : public Sprite {
 public:
  int width = 8;                   // half the portal's span across its opening, world pixels
  int portalShift = 0;             // added to player 1's x when it arrives; no parameter sets it
  static constexpr int DEPTH = 6;  // pixels before or behind the opening that still count

  Portal();

  // In cooperation with player 1 alive: the trigger of its facing (see portal.cpp), and then the
  // trip through the link, or the end of the program. A contest, a right-facing portal, or a link
  // outside rooms 1 to 98 does nothing.
  void update() override;
  // Frame 1 in play mode, 0 in edit mode; then the base placement.
  void draw(int pass) override;
  // The base parameters; a "SIZE" other than "NULL" gives width = SIZE / 2 (integer division).
  void readParams() override;
  // The base parameters; then "FACING" by name ("Up", "Right", "Down", "Left") and "SIZE" = 2 x
  // width.
  void writeParams() override;

  // Whether player 1 at (px, py), pressing up or down, or blocked on its left, triggers this
  // portal now.
  bool triggeredBy(float px, float py, bool pressingUp, bool pressingDown, bool blockedLeft) const;
  // Takes player 1 through the link of the room it stands in to the same place in the linked room:
  // the followers queued, the rooms around the arrival loaded and the camera moved there. Answers
  // false, changing nothing, when the link lies outside rooms 1 to 98 (its neighbours would fall
  // off the grid).
  bool travel(Player& player);

  // The followers of player: see creatures/portals/followers.h. Called by a trip (falling 0) and
  // by a player's fall into the world below (falling 1).
  static void addLocalCreatures(Creature& player, int falling);
};
