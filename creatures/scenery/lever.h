// SmallInteractiveScenery (kind "Small Interactive Scenery"): the lever that switches the game
// between contest and cooperation. With more than one warrior, a player who stands close below it
// facing up is offered the switch; pulling it is the player's lever action, whose halfway point
// calls interactionCallback. In a contest the lever flickers through frames 1 to 3 and glows; in
// cooperation it rests at frame 0. Stored in the object file. Main thread.
#pragma once

#include <string>

#include "world/objects/collidable_object.h"

class Player;

class SmallInteractiveScenery : public CollidableObject {
 public:
  static constexpr int PROMPT_RANGE = 24;  // pixels within which a player is offered the switch

  SmallInteractiveScenery();  // 16 x 16 frames, box 7 x 7, solid but fixed and not collidable

  // The collidable update; then the frame: 1 to 3 by the clock (100 ms each) in a contest, 0 in
  // cooperation.
  void update() override;
  // The editor's label; for the nearest living player the prompt of promptFor, and when that player
  // presses the interaction action afresh, its lever action on this lever; then, while the frame
  // is 1 to 3, a flickering glow.
  void draw2D() override;
  // The switch: contest becomes cooperation (the music stops) and anything else a contest (the
  // battle theme plays at volume 0.8).
  void interactionCallback() override;

  // The text the lever offers the player, "COOPERATE" in a contest and "CONTEND" in cooperation;
  // empty when it offers nothing: the player is 24 pixels away or more, cannot begin an action,
  // does not face up, or plays alone.
  std::string promptFor(const Player& player) const;
};
