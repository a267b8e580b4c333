// gf_assetmaker DATA_DIR [FONT [FONT_LICENCE]]
// Writes every picture and sound the game reads into DATA_DIR/gfx and DATA_DIR/sfx (and the
// text font with its licence), deterministically; files already holding the same bytes are left
// alone. Exits with status 1 when a file could not be made.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

// One finished file: where it goes under the data folder and its bytes.
struct File {
  std::string path;
  std::vector<uint8_t> bytes;
};
using Job = std::function<std::vector<File>()>;

File Png(const std::string& path, const Canvas& canvas) { return {path, EncodePng(canvas)}; }

// Every file, as independent jobs (each draws or synthesises and encodes its own files).
std::vector<Job> Jobs() {
  std::vector<Job> jobs;
  jobs.push_back(
      [] { return std::vector<File>{Png("gfx/tiles/tiles1.png", MakeMainTileSheet())}; });
  for (int set = 1; set <= 3; ++set)
    jobs.push_back([set] {
      return std::vector<File>{
          Png("gfx/tiles/tiles" + std::to_string(set + 1) + ".png", MakeSmallTileSheet(set))};
    });
  for (const std::string& name : BodyNames())
    jobs.push_back([name] {
      return std::vector<File>{Png("gfx/sprites/" + name + ".png", MakeBodySheet(name))};
    });
  for (const std::string& name : ArmourNames())
    jobs.push_back([name] {
      return std::vector<File>{Png("gfx/sprites/" + name + ".png", MakeArmourSheet(name))};
    });
  jobs.push_back([] {
    std::vector<File> files;
    for (const ItemInfo& item : HandItems())
      files.push_back(Png("gfx/sprites/" + item.file + ".png", MakeItemSheet(item.file)));
    files.push_back(Png("gfx/sprites/Loot.png", MakeLootSheet()));
    files.push_back({"gfx/sprites/melee.att", MakeAttachmentTable(ItemClass::kMelee)});
    files.push_back({"gfx/sprites/shield.att", MakeAttachmentTable(ItemClass::kShield)});
    files.push_back({"gfx/sprites/staff.att", MakeAttachmentTable(ItemClass::kStaff)});
    files.push_back({"gfx/sprites/bow.att", MakeAttachmentTable(ItemClass::kBow)});
    return files;
  });
  jobs.push_back([] {
    std::vector<File> files;
    for (const NamedCanvas& sheet : MakeEffectSheets())
      files.push_back(Png("gfx/sprites/" + sheet.name + ".png", sheet.canvas));
    return files;
  });
  jobs.push_back([] {
    std::vector<File> files;
    for (const NamedCanvas& sheet : MakeScenerySheets())
      files.push_back(Png("gfx/sprites/" + sheet.name + ".png", sheet.canvas));
    return files;
  });
  jobs.push_back([] {
    std::vector<File> files;
    for (const NamedCanvas& picture : MakeGuiPictures())
      files.push_back(Png("gfx/gui/" + picture.name + ".png", picture.canvas));
    return files;
  });
  jobs.push_back([] {
    std::vector<File> files;
    for (NamedBytes& effect : MakeSoundEffects())
      files.push_back({"sfx/" + effect.name, std::move(effect.bytes)});
    return files;
  });
  jobs.push_back([] {
    std::vector<File> files;
    for (NamedBytes& music : MakeMusic())
      files.push_back({"sfx/" + music.name, std::move(music.bytes)});
    return files;
  });
  return jobs;
}

// Runs the jobs on a few threads; results come back in job order, so the output does not
// depend on the scheduling.
std::vector<std::vector<File>> RunAll(const std::vector<Job>& jobs) {
  std::vector<std::vector<File>> results(jobs.size());
  std::atomic<size_t> next{0};
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i = next++; i < jobs.size(); i = next++) results[i] = jobs[i]();
    });
  for (std::thread& t : pool) t.join();
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gf_assetmaker DATA_DIR [FONT [FONT_LICENCE]]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Output out(argv[1]);
  for (const std::vector<File>& files : RunAll(Jobs()))
    for (const File& file : files) out.Write(file.path, file.bytes);
  if (argc >= 3) out.CopyFile(argv[2], "gfx/gui/Topaz.ttf");
  if (argc >= 4) out.CopyFile(argv[3], "gfx/gui/Topaz-LICENSE.txt");
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("ASSETS: %d written, %d unchanged, %d failed in %lld ms\n", out.written(),
              out.unchanged(), out.failed(), static_cast<long long>(ms));
  return out.failed() > 0 ? 1 : 0;
}
