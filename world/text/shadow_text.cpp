/*
 * Draws text with a dark outline: first five black copies around the position at reduced alpha,
 * then the text itself. The caller's colour and alpha are saved first and put back for the final
 * pass.
 */
#include "world/text/shadow_text.h"

#include "platform/draw2d.h"
#include "world/program_state.h"

void drawShadowText(std::string_view text, float x, float y) {
  const float r = retina;
  platform::SetScale(2 * r, 2 * r);
  int red = 0, green = 0, blue = 0;
  platform::GetColor(red, green, blue);
  const float alpha = platform::GetAlpha();

  platform::SetColor(0, 0, 0);
  platform::SetAlpha(0.5f * alpha);
  platform::DrawText(text, x, y - 2 * r);
  platform::DrawText(text, x, y + 2 * r);
  platform::DrawText(text, x - 2 * r, y);
  platform::DrawText(text, x + 2 * r, y);
  platform::DrawText(text, x + 4 * r, y + 4 * r);

  platform::SetColor(red, green, blue);
  platform::SetAlpha(alpha);
  platform::DrawText(text, x, y);
}
