// Spark: the short flash of a hit: a few frames of the impact sheet, an optional burst of sparkle
// particles (sparkEmit), and a glow whose colour tells the kind of hit. Creatures make sparks and
// reuse finished ones (their maker resets timer, startFrame and dead and places the spark);
// scenery and spell effects position one and call sparkEmit. Never stored. Main thread.
#pragma once

#include "world/objects/sprite.h"

class Spark : public Sprite {
 public:
  float timer = 0;     // age: 0 when it starts; finished (dead) once past 1.3, after 22 updates
  int startFrame = 0;  // first frame in the impact sheet: 0, 8, 16 or 24 choose kind and colour
  int emitted = 0;     // 1 once sparkEmit threw its particles; only then does it glow

  // A new spark with the "Impacts" graphic (16 x 16 frames, the count taken from the image),
  // entity effects 25 (full bright, no fog, both faces) and entity alpha 0.9. Make one with
  // Sprite::New<Spark>().
  Spark();

  // Ages the spark by 0.06; past 1.3 it is finished (dead) and its entity hidden, otherwise it
  // shows frame startFrame + timer x 4 (startFrame to startFrame + 5 over its life). A reused
  // spark shows again at its next draw.
  void update() override;
  // Six "PhysicalSparkle" particles from its position, frames startFrame + 9 to + 11.
  void sparkEmit();
  // The editor's label; then, while running and emitted with its entity in the camera's view, a
  // glow in its colour (yellow, red, blue, white for start frames 0, 8, 16, 24; none for others)
  // fading from alpha 0.4 to 0 as timer reaches 1.
  void draw2D() override;
  // The glow's alpha at an age: 0.4 at the start, falling to 0 at 1 and staying there.
  static float glowAlpha(float timer);
};
