// Sprite: engine placement, the editor's labels, auras and interaction prompts.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/clock.h"
#include "platform/degrees.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/text/shadow_text.h"
#include "world/shared_assets.h"
#include "world/objects/interact_prompt.h"
#include "world/objects/sprite.h"
#include "world/objects/sprite_ground.h"
#include "world/world.h"

namespace {

// Guards the sprite-only engine calls (RotateSprite, SpriteViewMode, ScaleSprite) and picks the
// pick mode in drawAura, since ent may be an entity of another class.
bool isEngineSprite(const std::shared_ptr<TEntity>& entity) {
  return entity && EntityClass(entity) == "Sprite";
}

// The window point of the entity's global position (CameraProject through the one camera).
void projectEntity(const std::shared_ptr<TEntity>& entity, float& sx, float& sy) {
  CameraProject(cam, EntityX(entity, 1), EntityY(entity, 1), EntityZ(entity, 1));
  sx = ProjectedX();
  sy = ProjectedY();
}

}  // namespace

// A dead object returns before any show or hide, so its entity keeps whatever visibility it last
// had; objects outside the view area are hidden instead of placed.
void Sprite::draw(int) {
  if (kill == 1 || !ent) return;
  if (!isInView()) {
    HideEntity(ent);
    return;
  }
  ShowEntity(ent);

  // The ground level is held between 4 and maxTileHeight. For example, ground 4, texHeight 32 and
  // vertical 0 give a height of (4 + 1.4) * 0.65 = 3.51 before yshift.
  const int ground =
      std::min(maxTileHeight, std::max(4, spriteGroundLevel(x2DToMap(x), y2DToMap(y))));
  PositionEntity(ent, x2DTo3D(x),
                 (float(ground) + 1.4f * float(texHeight) / 32 + vertical) * 0.65f + yshift,
                 y2DTo3D(y) + zshift);

  if (isEngineSprite(ent)) {
    // Each draw takes 0.1 off quake and rolls by sin(quake * 360°) * quake, so the swing shrinks.
    // For example, quake 0.25 becomes 0.15 and gives a roll of sin(54°) * 0.15 ≈ 0.12.
    if (quake > 0) {
      quake -= 0.1f;
      RotateSprite(ent, platform::degSin(quake * 360) * quake);
    }
    // Runs after the decay, so the draw on which quake reaches zero already shows the resting
    // roll.
    if (quake <= 0) RotateSprite(ent, restingRoll());
    SpriteViewMode(ent, viewMode);
    // Facing 3 is the value readParams gives to "Left"; a negative x scale mirrors the sprite.
    const bool mirrored = isCreature() && facing == 3;
    ScaleSprite(ent, mirrored ? -xs : xs, ys);
  }
  EntityTexture(ent, entTexture, f + frameOffset);
}

void Sprite::draw2D() {
  if (!isInView() || !ent) return;
  if (EditState::mode != EditState::MODE_EDIT || EditState::page != EditState::SPRITE_PAGE) return;

  float sx = 0, sy = 0;
  projectEntity(ent, sx, sy);
  if (sx < 0 || sx > float(platform::GraphicsWidth()) || sy < 0 ||
      sy > float(platform::GraphicsHeight()))
    return;

  const std::shared_ptr<Sprite> self = weak_from_this().lock();
  platform::SetColor(220, 225, 235);
  // The later SetColor wins, so the selected colour overrides the hover colour.
  if (self && EditState::mouseOverSprite == self) platform::SetColor(255, 160, 130);
  if (self && EditState::selectedSprite == self) platform::SetColor(255, 255, 130);
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
  platform::SetBlend(platform::ALPHABLEND);
  drawShadowText(kind, sx, sy + 16);

  const float mx = float(platform::MouseX()), my = float(platform::MouseY());
  // The hit box reaches texWidth either side of the label point and 2 * texHeight below it. It is
  // ignored while the mouse is over the editor GUI.
  if (EditState::inGUI == 0 && mx > sx - float(texWidth) && mx < sx + float(texWidth) && my > sy &&
      my < sy + 2 * float(texHeight)) {
    EditState::mouseOverSprite = self;
    if (platform::MouseDown(1)) EditState::selectedSprite = self;
  }
}

void Sprite::drawAura(float r, float g, float b, float alpha, float scale, float inner,
                      float offsetX, float offsetY) {
  if (!ent) return;
  // Callers compute their alphas from flickering sums that can leave 0 to 1; the inner glow's alpha
  // is derived from this one, so it is brought into range here, before anything uses it.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  float sx = 0, sy = 0;
  projectEntity(ent, sx, sy);
  const float width = float(platform::GraphicsWidth()), height = float(platform::GraphicsHeight());
  // A 256-pixel margin lets auras of objects just outside the window still reach into it.
  if (sx < -256 || sx > width + 256 || sy < -256 || sy > height + 256) return;

  // Drawn only where the object itself is the first thing under its screen point.
  EntityPickMode(ent, isEngineSprite(ent) ? 1 : 2);
  CameraPick(cam, sx, sy);
  // Pick mode goes back to 0 right after this one pick.
  EntityPickMode(ent, 0);
  if (PickedEntity() != ent) return;

  platform::SetBlend(platform::LIGHTBLEND);
  platform::SetAlpha(alpha);
  // The tint is scaled to 66/255, so r = 255 gives 66.
  platform::SetColor(int(66 * r / 255), int(66 * g / 255), int(66 * b / 255));
  platform::SetScale(DW / 1880 * scale, DW / 1880 * scale);

  // The offset factor is (48 - d) / 32 with d = distance - 16, floored at 0. At a distance of 32
  // the factor is 1, and at 16 or nearer it is 1.5.
  const float d = std::max(0.0f, EntityDistance(ent, cam) - 16);
  offsetX *= (48 - d) / 32;
  offsetY *= (48 - d) / 32;
  const float ax = sx + offsetX * DW / 1440, ay = sy + offsetY * DW / 1440;
  platform::DrawImage(auraImage, ax, ay);

  platform::SetColor(255, 255, 255);
  // For example, inner 1 and alpha 0.8 give 0.12. When inner is 0 nothing is drawn.
  platform::SetAlpha(0.15f * inner * alpha);
  platform::SetScale(DW / 1980 * scale, DW / 1980 * scale);
  if (inner > 0) platform::DrawImage(auraInnerImage, ax, ay);

  // Restores alpha blend, scale 1 and alpha 1 for the 2D drawing that follows.
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
}

std::string interactPromptLine(int controlSet, std::string_view text) {
  // Control sets as this build numbers them: 0 keyboard, 1 Xbox 360 pad, 2 PS3 pad.
  switch (controlSet) {
    case 0:
      return "[SPACE]" + std::string(text);
    case 1:
      return "[A]" + std::string(text);
    case 2:
      return "[X]" + std::string(text);
    default:
      // An unknown control set gives the empty line, which showInteractPrompt does not draw.
      return {};
  }
}

void Sprite::showInteractPrompt(int controlSet, std::string_view text) {
  if (!ent) return;
  float sx = 0, sy = 0;
  projectEntity(ent, sx, sy);
  const std::string line = interactPromptLine(controlSet, text);
  if (line.empty()) return;
  // Bobs 3 pixels with a period of 360 ms (the sine takes the milliseconds as degrees).
  drawShadowText(line, sx - float(platform::TextWidth(line)) * retina,
                 sy - (110 + 3 * platform::degSin(float(platform::MilliSecs() % 360))) * retina);
}
