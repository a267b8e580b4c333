// Stand-ins for the world object list's walks: there are no world objects yet.
#include "world/sprite_link.h"

int SpriteLink::count() { return 0; }
void SpriteLink::updateAll() {}
void SpriteLink::drawAll() {}
void SpriteLink::drawAll2D() {}
void SpriteLink::resetAll() {}
void SpriteLink::loadAll() {}
bool SpriteLink::enginePosition(const Sprite&, float&, float&) { return false; }
