/*
 * Keeps one notice in file state: showHudNotice lays it out and starts its count, drawHudNotice
 * draws it while frames remain, ageHudNotice counts it down, and clearHudNotice empties it.
 */
#include "game/hud_notice.h"

#include <utility>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "world/program_state.h"
#include "world/text/line_breaks.h"
#include "world/text/shadow_text.h"

using namespace platform;

namespace {

HudNotice notice;

// drawShadowText draws at scale 2 x retina.
float shownWidth(std::string_view line) { return float(TextWidth(line)) * 2 * retina; }

}  // namespace

void showHudNotice(std::string text) {
  // The display width less MARGIN x retina on both sides; for example, 1280 at retina 1 leaves
  // 1248.
  const float room = float(GraphicsWidth()) - 2 * HudNotice::MARGIN * retina;
  notice.lines = breakIntoLines(text, int(room),
                                [](std::string_view line) { return int(shownWidth(line) + 0.5f); });
  notice.text = std::move(text);
  notice.framesLeft = HudNotice::NOTICE_FRAMES;
}

void drawHudNotice() {
  if (notice.framesLeft <= 0) return;
  const float r = retina;
  const float step = float(TextHeight("A") * 2 + 6) * r;
  SetBlend(ALPHABLEND);
  SetAlpha(1);
  SetColor(HudNotice::RED, HudNotice::GREEN, HudNotice::BLUE);
  float y = 12 * r;
  for (const std::string& line : notice.lines) {
    drawShadowText(line, (float(GraphicsWidth()) - shownWidth(line)) / 2, y);
    y += step;
  }
}

void ageHudNotice() {
  // Only a showing notice counts down, and the frame that reaches 0 empties it.
  if (notice.framesLeft > 0 && --notice.framesLeft == 0) clearHudNotice();
}

const HudNotice& hudNotice() { return notice; }

void clearHudNotice() { notice = {}; }
