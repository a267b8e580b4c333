// Seedling (kind "Mud Patch"): a patch of mud where players grow healing plants. Its frame is its
// state: 0 bare mud, 1 cut, 2 and 3 grown, 5 to 7 a later stage. A player near bare mud plants
// (special action 1), near a grown plant harvests it and heals (special action 2); a player who
// swings at or rolls into a grown plant cuts it. Never solid; stored in the object file. Main
// thread.
#pragma once

#include "world/objects/collidable_object.h"

class Player;

class Seedling : public CollidableObject {
 public:
  static constexpr int CUT_RANGE = 12;     // pixels within which a swing or roll cuts a plant
  static constexpr int PROMPT_RANGE = 20;  // pixels within which a player is offered an action

  Seedling();  // 16 x 16 frames, box 4 x 4, not collidable

  // A grown or cut plant (1 to 3) comes back grown (2), the later stage (5 to 7) as 6, anything
  // else as bare mud (0); then the collidable reset, never solid.
  void reset() override;
  // The collidable update; then the nearest living player cuts a grown plant (frame 2 or 3) when
  // it is closer than 12 pixels, faces the patch and swings (any move but a block or a cast) or
  // rolls: frame 1, leaves fly, the sound of cut grass.
  void update() override;
  // The editor's label; for the nearest living player closer than 20 pixels who may begin an
  // action, over bare mud or a grown plant: the prompt (the button alone), and on the interaction
  // action the harvest of a grown plant (when the action was released since the last one) or the
  // planting of bare mud (when the player is not locked on).
  void draw2D() override;

  // Whether the player's swing or roll cuts a grown plant now.
  bool cutBy(const Player& player) const;
};
