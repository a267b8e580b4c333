#include "world/objects/sprite_standins.h"

#include <string>

#include "platform/text.h"

namespace {

// Frame size and placement of each kind, as its own type sets them when it is made.
struct KindLook {
  std::string_view kind;
  bool scenery;  // reads and writes "FRAME"
  int texWidth, texHeight;
  float zshift, yshift;
  float vertical = 0;
  int frameOffset = 0;
  int viewMode = 1;
};

constexpr KindLook kLooks[] = {
    {"Humanoid Enemy", false, 32, 32, 0, 0},
    {"Large Scenery", true, 128, 128, 0.8f, -0.1f},
    {"Medium Scenery", true, 64, 64, 0.4f, -0.05f},
    {"Small Interactive Scenery", false, 16, 16, -0.2f, -0.02f},
    // The torch's pictures start at frame 5 of the lever's sheet; it hangs on the wall, not facing
    // the camera.
    {"Wall Torch", false, 16, 16, 0.36f, -0.02f, 2.4f, 5, 2},
    {"Wide Dest. Scenery", true, 32, 32, 0, 0},
    {"Tall Dest. Scenery", true, 32, 32, 0, 0},
    {"Small Dest. Scenery", true, 16, 16, -0.4f, -0.025f},
    {"Small Dest. Foliage", true, 16, 16, -0.4f, -0.025f},
    {"Portal", false, 32, 32, 0, 0},
    {"Mud Patch", false, 16, 16, -0.2f, -0.02f},
};

}  // namespace

void SceneryStandIn::readParams() {
  Sprite::readParams();
  // platform::ToInt reads "NULL" (no FRAME) as 0.
  f = platform::ToInt(getValue("FRAME"));
}

void SceneryStandIn::writeParams() {
  Sprite::writeParams();
  setValue("FRAME", platform::Str(f));
}

std::shared_ptr<Sprite> makeKindStandIn(std::string_view kind) {
  for (const KindLook& look : kLooks) {
    if (look.kind != kind) continue;
    std::shared_ptr<Sprite> s = look.scenery
                                    ? std::shared_ptr<Sprite>(Sprite::New<SceneryStandIn>())
                                    : Sprite::New<Sprite>();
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
