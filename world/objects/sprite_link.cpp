// The world and its main loop reach the world object list through these.
#include "world/objects/sprite_link.h"

#include "engine/commands.h"
#include "world/objects/sprite.h"

int SpriteLink::count() { return Sprite::sprites.count(); }
void SpriteLink::updateAll() { Sprite::updateAll(); }
void SpriteLink::drawAll() { Sprite::drawAll(); }
void SpriteLink::drawAll2D() { Sprite::drawAll2D(); }
void SpriteLink::resetAll() { Sprite::resetAll(); }
void SpriteLink::loadAll() { Sprite::loadAll(); }

bool SpriteLink::enginePosition(const Sprite& sprite, float& x, float& z) {
  if (!sprite.ent) return false;
  x = EntityX(sprite.ent);
  z = EntityZ(sprite.ent);
  return true;
}
