#pragma once
// ToolBox: the strip of the six brush icons, 48 pixels each, top to bottom. Main thread only.

#include <memory>

#include "editor/gui/gui_element.h"

namespace platform {
class TImage;
}

class ToolBox : public GUIElement {
 public:
  int frame = 0;
  // "gfx/gui/tools.png": 6 frames of 16 by 96, each the whole strip with another brush lit.
  static inline std::shared_ptr<platform::TImage> image;

  // Loads `image` (every call) and puts a framed 48 by 288 strip at (x, y) on the active page.
  static std::shared_ptr<ToolBox> Create(int px, int py);

  void draw() override;          // the frame of the brush in use, at scale 3
  void onClick() override;       // the brush under the pointer
  void onRightClick() override;  // the same
};
