// gf_assetmaker DATA_DIR [FONT [FONT_LICENCE]]
// Writes every picture and sound the game reads into DATA_DIR/gfx and DATA_DIR/sfx (and the
// text font with its licence), deterministically; files already holding the same bytes are left
// alone. Exits with status 1 when a file could not be made.
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/assetmaker/creatures.h"
#include "tools/assetmaker/effects.h"
#include "tools/assetmaker/gui_art.h"
#include "tools/assetmaker/items.h"
#include "tools/assetmaker/output.h"
#include "tools/assetmaker/scenery.h"
#include "tools/assetmaker/sound.h"
#include "tools/assetmaker/tiles.h"

namespace {

using namespace assetmaker;

void MakePictures(Output& out) {
  out.WritePng("gfx/tiles/tiles1.png", MakeMainTileSheet());
  for (int set = 1; set <= 3; ++set) out.WritePng("gfx/tiles/tiles" + std::to_string(set + 1) + ".png", MakeSmallTileSheet(set));

  for (const std::string& name : BodyNames()) out.WritePng("gfx/sprites/" + name + ".png", MakeBodySheet(name));
  for (const std::string& name : ArmourNames()) out.WritePng("gfx/sprites/" + name + ".png", MakeArmourSheet(name));
  for (const ItemInfo& item : HandItems()) out.WritePng("gfx/sprites/" + item.file + ".png", MakeItemSheet(item.file));
  out.WritePng("gfx/sprites/Loot.png", MakeLootSheet());
  out.Write("gfx/sprites/melee.att", MakeAttachmentTable(ItemClass::kMelee));
  out.Write("gfx/sprites/shield.att", MakeAttachmentTable(ItemClass::kShield));
  out.Write("gfx/sprites/staff.att", MakeAttachmentTable(ItemClass::kStaff));
  out.Write("gfx/sprites/bow.att", MakeAttachmentTable(ItemClass::kBow));

  for (const NamedCanvas& sheet : MakeEffectSheets()) out.WritePng("gfx/sprites/" + sheet.name + ".png", sheet.canvas);
  for (const NamedCanvas& sheet : MakeScenerySheets()) out.WritePng("gfx/sprites/" + sheet.name + ".png", sheet.canvas);
  for (const NamedCanvas& picture : MakeGuiPictures()) out.WritePng("gfx/gui/" + picture.name + ".png", picture.canvas);
}

void MakeSounds(Output& out) {
  for (const NamedBytes& effect : MakeSoundEffects()) out.Write("sfx/" + effect.name, effect.bytes);
  for (const NamedBytes& music : MakeMusic()) out.Write("sfx/" + music.name, music.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gf_assetmaker DATA_DIR [FONT [FONT_LICENCE]]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Output out(argv[1]);
  MakePictures(out);
  MakeSounds(out);
  if (argc >= 3) out.CopyFile(argv[2], "gfx/gui/Topaz.ttf");
  if (argc >= 4) out.CopyFile(argv[3], "gfx/gui/Topaz-LICENSE.txt");
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("ASSETS: %d written, %d unchanged, %d failed in %lld ms\n", out.written(), out.unchanged(), out.failed(),
              static_cast<long long>(ms));
  return out.failed() > 0 ? 1 : 0;
}
