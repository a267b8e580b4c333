// The players' HUD: the four corners' bars, labels and wins.
#include "game/hud.h"
#include "game/hud_authoring.h"
#include "game/hud_notice.h"

#include <algorithm>
#include <array>
#include <string>

#include "creatures/players/player.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "platform/text.h"
#include "world/text/shadow_text.h"
#include "world/world.h"

using namespace platform;

namespace {

struct Rgb {
  int r, g, b;
};
// Indexed like the rows in drawHudSlot: hit points, stamina, magic, top to bottom.
constexpr Rgb BAR_COLOURS[3] = {{255, 75, 105}, {249, 204, 59}, {102, 153, 255}};
// The trailing bar's colour, drawn under each coloured bar so the part just lost shows behind it.
constexpr Rgb TRAIL_COLOUR = {149, 44, 69};
constexpr Rgb GOLD = {249, 204, 59};
// Used both for the slot backdrops and as the alpha drawPlayersHud sets before any slot draws.
constexpr float BACKDROP_ALPHA = 0.65f;

// The build name of warrior `index`, empty when there is none.
std::string buildName(int index) {
  // Empty when the warrior has no chosen build or the build has no name.
  if (index < 0 || size_t(index) >= World::chosenBuild.size()) return {};
  const int build = World::chosenBuild[size_t(index)];
  if (build < 0 || size_t(build) >= World::buildnames.size()) return {};
  return World::buildnames[size_t(build)];
}

}  // namespace

// With integer values, trail 10 and value 7 step to 9, 8, then 7, one unit a frame.
void stepTrail(int& trail, float value) {
  if (ToInt(double(value)) == trail) return;
  trail += value > float(trail) ? 1 : -1;
}

void drawHudSlot(int slot, const Player& p, HudTrail& trail) {
  const float o = DW / 1440, r = retina;
  const float GW = float(GraphicsWidth()), GH = float(GraphicsHeight());
  // Slots 1 and 2 sit at the top; slots 3 and 4 sit 160 x o above the display's bottom.
  const float base = slot <= 2 ? 0 : GH - 160 * o;
  const bool right = slot == 2 || slot == 4;

  const std::array<float, 3> maxima = {p.mhp, p.msp, p.mmp};
  const std::array<float, 3> values = {p.hp, p.sp, p.mp};
  std::array<int*, 3> trails = {&trail.trailHp, &trail.trailSp, &trail.trailMp};
  const std::array<float, 3> backdropY = {base + 32 - 4 * o, base + 32 + 24 * o,
                                          base + 32 + 52 * o};
  const std::array<float, 3> barY = {base + 32, base + 32 + 28 * o, base + 32 + 56 * o};

  SetScale(2, 2 * o);
  // Trails step before drawing, so this frame already shows the moved trail.
  for (int k = 0; k < 3; ++k) stepTrail(*trails[size_t(k)], values[size_t(k)]);

  // The x where a row's backdrop starts, and where its bar showing v starts: left slots from 48,
  // right slots so that every bar ends at the same right edge and shrinks toward it.
  const auto backdropWidth = [&](int k) { return maxima[size_t(k)] * o * 0.5f + 4 * o; };
  // Widths are drawn at x scale 2, so a backdrop spans 2 x backdropWidth on screen. For example,
  // with a maximum of 100 and o of 1, backdropWidth is 54, and a right row starts at GW - 156 and
  // ends 48 pixels from the edge.
  const auto rightEdge = [&](int k) { return GW - (48 + 2 * backdropWidth(k)); };
  // A right bar's drawn width is v x o after the x2 scale, so starting at (maximum - v) x o pins
  // its end. For example, maximum 100 and v 40 give a start of rightEdge + 60 and an end of
  // rightEdge + 100.
  const auto barX = [&](int k, float v) {
    return right ? rightEdge(k) + (maxima[size_t(k)] - v) * o : 48.0f;
  };

  SetColor(0, 0, 0);
  SetAlpha(BACKDROP_ALPHA);
  for (int k = 0; k < 3; ++k)
    DrawRect(right ? rightEdge(k) - 4 * o : 48 - 4 * o, backdropY[size_t(k)], backdropWidth(k), 12);
  SetAlpha(1);
  SetColor(TRAIL_COLOUR.r, TRAIL_COLOUR.g, TRAIL_COLOUR.b);
  for (int k = 0; k < 3; ++k) {
    const float t = float(*trails[size_t(k)]);
    // A negative trail draws with zero width.
    DrawRect(barX(k, t), barY[size_t(k)], std::max(t, 0.0f) * o * 0.5f, 8);
  }
  for (int k = 0; k < 3; ++k) {
    const Rgb& c = BAR_COLOURS[k];
    SetColor(c.r, c.g, c.b);
    const float v = values[size_t(k)];
    DrawRect(barX(k, v), barY[size_t(k)], std::max(v, 0.0f) * o * 0.5f, 8);
  }

  // The label shakes while the player recoils.
  SetColor(255, 255, 255);
  SetScale(2, 2);
  const std::string build = buildName(slot - 1);
  std::string label = Str(p.index + 1) + "P " + build;
  float shake = Rnd(-2, 2) * p.recoil * r;
  if (slot == 1) {
    shake = Rnd(-2, 2) * p.recoil;
    // A lone warrior's label is just the build name. In cooperation (gameMode 1), slot 1 reads
    // MASTER in gold.
    if (World::numberOfPlayers <= 1) {
      label = build;
    } else if (gameMode == 1) {
      label = "MASTER " + build;
      SetColor(GOLD.r, GOLD.g, GOLD.b);
    }
  }
  const float labelY = base + 118 * o;
  // Right labels end 48 x retina from the edge, measured at the text's scale of 2 x retina.
  const float labelX = right ? GW - (48 * r + float(TextWidth(label)) * 2 * r) : 48;
  drawShadowText(label, labelX, labelY + shake);

  // Wins show only in a contest, and slot 1's only when there is more than one warrior.
  if (gameMode == 0 && (slot != 1 || World::numberOfPlayers > 1)) {
    SetColor(GOLD.r, GOLD.g, GOLD.b);
    drawShadowText(Str(p.wins), right ? GW - 320 * r : 300 * r, labelY);
  }
}

void drawPlayersHud() {
  SetBlend(ALPHABLEND);
  SetColor(0, 0, 0);
  SetAlpha(BACKDROP_ALPHA);
  SetOrigin(0, 0);
  const std::array<std::shared_ptr<Player>, 4> slots = {player1, player2, player3, player4};
  for (int slot = 1; slot <= 4; ++slot) {
    // Slot 1 is always tried. The loop stops at the first slot beyond numberOfPlayers, while a
    // slot with no player is skipped.
    if (slot > 1 && World::numberOfPlayers < slot) break;
    if (const auto& p = slots[size_t(slot - 1)]) drawHudSlot(slot, *p, hudTrails[size_t(slot - 1)]);
    // Authoring keys are read for player 1 only, after its slot is drawn.
    if (slot == 1 && player1) readAuthoringKeys(*player1);
  }
  // The notice is drawn last, over every slot.
  drawHudNotice();
}
