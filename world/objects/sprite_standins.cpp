#include "world/objects/sprite_standins.h"

#include <string>

namespace {

// Frame size and placement of each kind, as its own type sets them when it is made.
struct KindLook {
  std::string_view kind;
  int texWidth, texHeight;
  float zshift, yshift;
  // No table entry sets these three, so every kind gets vertical 0, frameOffset 0 and viewMode 1.
  float vertical = 0;
  int frameOffset = 0;
  int viewMode = 1;
};

constexpr KindLook kLooks[] = {
    {"Humanoid Enemy", 32, 32, 0, 0},
    {"Small Interactive Scenery", 16, 16, -0.2f, -0.02f},
    {"Portal", 32, 32, 0, 0},
    {"Mud Patch", 16, 16, -0.2f, -0.02f},
};

}  // namespace

std::shared_ptr<Sprite> makeKindStandIn(std::string_view kind) {
  for (const KindLook& look : kLooks) {
    // The match is exact and case-sensitive: "mud patch" finds no entry.
    if (look.kind != kind) continue;
    std::shared_ptr<Sprite> s = Sprite::New<Sprite>();
    s->texWidth = look.texWidth;
    s->texHeight = look.texHeight;
    s->zshift = look.zshift;
    s->yshift = look.yshift;
    s->vertical = look.vertical;
    s->frameOffset = look.frameOffset;
    s->viewMode = look.viewMode;
    s->store = 1;
    return s;
  }
  return nullptr;
}
