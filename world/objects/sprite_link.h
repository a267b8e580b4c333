// The walks of the world object list (Sprite::sprites, world/objects/sprite.h) that the world and
// its main loop call. Main thread.
#pragma once

class Sprite;

struct SpriteLink {
  static int count();       // entries of Sprite::sprites
  static void updateAll();  // every live object's update, then the sort by depth
  static void drawAll();    // every object's engine entity placed
  static void drawAll2D();  // bars, sparks and text over the scene (2D layer taken over)
  static void resetAll();   // every object's reset; objects made in play are dropped
  static void loadAll();    // every stored object from the object file
  // The engine position (x, z) of the object's entity; false when it has none.
  static bool enginePosition(const Sprite& sprite, float& x, float& z);
};
