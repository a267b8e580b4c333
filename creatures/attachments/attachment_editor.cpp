// Attachment: the modal offset editor that authors use in play to make attachment tables. Its own
// screen: the body's frames in a grid at the top right, the item's frames at the bottom right,
// the selected body frame and its item at 12 times size on the left.
#include <algorithm>
#include <cmath>
#include <memory>

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"

namespace {

using platform::KEY_A, platform::KEY_SPACE;
constexpr int PREVIEW_SCALE = 12, PREVIEW_X = 256, PREVIEW_Y = 384;

// A frame sheet for the editor, its handle at the bottom centre of a frame.
std::shared_ptr<platform::TImage> loadSheet(const std::string& graphic, int width, int height) {
  auto image = platform::LoadAnimImage("gfx/sprites/" + graphic + ".png", width, height, 0, 256,
                                       platform::MASKEDIMAGE);
  platform::SetImageHandle(image, float(width / 2), float(height));
  return image;
}

// The outline of a grid cell.
void outline(float x0, float y0, float x1, float y1) {
  platform::DrawLine(x0, y0, x1, y0);
  platform::DrawLine(x1, y0, x1, y1);
  platform::DrawLine(x1, y1, x0, y1);
  platform::DrawLine(x0, y1, x0, y0);
}

// One grid of n x n frames (n the whole square root of frameCount), cell c = j n + i drawn at
// (640 + 32 i, top + 32 j) at the given scale. A press of mouse button 1 within a cell's band (32
// wide, the 32 pixels above its draw point) makes it the chosen cell; the chosen cell is drawn in
// the highlight colour and outlined.
void frameGrid(const std::shared_ptr<platform::TImage>& sheet, int frameCount, int top, float scale,
               int& chosen, int hr, int hg, int hb) {
  const int n = int(std::sqrt(double(std::max(0, frameCount))));
  const bool pressed = platform::MouseDown(1);
  const int mx = platform::MouseX(), my = platform::MouseY();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const int c = j * n + i;
      const int x = 640 + 32 * i, y = top + 32 * j;
      if (pressed && x - 16 <= mx && mx < x + 16 && y - 32 <= my && my < y) chosen = c;
      if (c == chosen)
        platform::SetColor(hr, hg, hb);
      else
        platform::SetColor(255, 255, 255);
      platform::SetScale(scale, scale);
      platform::DrawImage(sheet, float(x), float(y), c);
      platform::SetScale(1, 1);
      if (c == chosen) outline(float(x - 16), float(y - 32), float(x + 15), float(y - 1));
    }
  }
}

}  // namespace

AttachmentRecord Attachment::editorOffsets(int mouseX, int mouseY) {
  // Integer division truncates toward zero, as the table's offsets are whole sheet pixels.
  return {(mouseX - PREVIEW_X) / PREVIEW_SCALE, (mouseY - PREVIEW_Y) / PREVIEW_SCALE, 0, 0};
}

Attachment::Point Attachment::previewItemAt(const AttachmentRecord& r) {
  return {float(PREVIEW_X + r.xOffset * PREVIEW_SCALE),
          float(PREVIEW_Y + r.yOffset * PREVIEW_SCALE)};
}

int Attachment::editAttachments() {
  const auto p = parent.lock();
  if (!p) return 0;
  const auto body = loadSheet(p->graphic, p->texWidth, p->texHeight);
  image = loadSheet(graphic, texWidth, texHeight);
  platform::ShowPointer();
  platform::SetBlend(platform::ALPHABLEND);

  int s = 0;
  bool released = false;
  // Leaves on A held after it was seen up once (the key that opened the editor does not close it),
  // or when the window closes.
  while (!(released && platform::KeyDown(KEY_A)) && !platform::AppTerminate()) {
    if (!platform::KeyDown(KEY_A)) released = true;
    platform::Cls();
    platform::SetScale(1, 1);

    // The body's frames: a click selects the frame being edited.
    frameGrid(body, p->frames, 30, 1, s, 255, 0, 255);
    AttachmentRecord r = record(s);

    // The item's frames: a click shows that item frame on the selected body frame.
    frameGrid(image, frames, 630, 2, r.frameMap, 0, 255, 255);

    platform::SetScale(2, 2);
    platform::DrawText(
        "[SPACE] Z-Order " + platform::Str(r.xOffset) + "/" + platform::Str(r.yOffset), 30, 300);
    if (platform::KeyHit(KEY_SPACE)) r.behind = r.behind == 0 ? 1 : 0;

    platform::SetScale(PREVIEW_SCALE, PREVIEW_SCALE);
    const Point item = previewItemAt(r);
    if (r.behind == 1) platform::DrawImage(image, item.x, item.y, r.frameMap);
    platform::DrawImage(body, PREVIEW_X, PREVIEW_Y, s);
    if (r.behind == 0) platform::DrawImage(image, item.x, item.y, r.frameMap);

    const int mx = platform::MouseX(), my = platform::MouseY();
    if (platform::MouseDown(1) && mx >= 0 && mx < 512 && my >= 0 && my < 512) {
      const AttachmentRecord o = editorOffsets(mx, my);
      r.xOffset = o.xOffset;
      r.yOffset = o.yOffset;
    }
    // Writes go through the table's clamp: a body with more frames than the table never writes
    // past it.
    setRecord(s, r);
    platform::Flip();
  }
  return 0;
}
