#include "game/hud_notice.h"

#include <algorithm>
#include <utility>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "world/program_state.h"
#include "world/text/shadow_text.h"

using namespace platform;

namespace {

HudNotice notice;

}  // namespace

void showHudNotice(std::string text) {
  notice.text = std::move(text);
  notice.framesLeft = HudNotice::NOTICE_FRAMES;
}

void drawHudNotice() {
  if (notice.framesLeft <= 0) return;
  const float r = retina;
  // drawShadowText draws at scale 2 x retina. A line wider than the display starts at its left
  // edge, so the file's name stays in view.
  const float width = float(TextWidth(notice.text)) * 2 * r;
  const float x = std::max(0.0f, (float(GraphicsWidth()) - width) / 2);
  SetBlend(ALPHABLEND);
  SetAlpha(1);
  SetColor(HudNotice::RED, HudNotice::GREEN, HudNotice::BLUE);
  drawShadowText(notice.text, x, 12 * r);
  if (--notice.framesLeft == 0) notice.text.clear();
}

const HudNotice& hudNotice() { return notice; }

void clearHudNotice() { notice = {}; }
