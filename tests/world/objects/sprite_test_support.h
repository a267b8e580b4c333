#pragma once
// Shared helper of the world object tests: clearing every object and the texture cache.

#include "world/objects/sprite.h"

namespace worldtest {

// Destroys every world object and empties the list and the texture cache they share.
inline void clearSprites() {
  for (const auto& s : Sprite::sprites.items()) s->destroy();
  Sprite::sprites.clear();
  Sprite::textures.clear();
  Sprite::textureFrames.clear();
  Sprite::tTextures.clear();
  Sprite::textureCount = 0;
}

}  // namespace worldtest
