/*
 * Keeps an item's attachment table in step with its carrier. The table is read from and written to
 * "gfx/sprites/<name>.att"; unreadable, short or out-of-range files fall back to defaults or
 * clamped values, and each problem is reported once per path. Each update locks the weak parent
 * and maps its current body frame through the table to the item's frame. draw2D adds a pulsing
 * glow whose alpha depends on the room's environment. Nothing follows the creature until attach
 * has set the parent.
 */
#include "creatures/attachments/attachment.h"

#include <algorithm>
#include <cmath>

#include "creatures/creature/creature.h"
#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/degrees.h"
#include "platform/files.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

constexpr const char* TABLE_FOLDER = "gfx/sprites/";
constexpr std::string_view TABLE_EXTENSION = ".att";
// Far more than a table of any sheet's frames: a larger file is no table, and is not read.
constexpr size_t MOST_TABLE_BYTES = 1 << 20;

}  // namespace

std::string Attachment::tableFile(std::string_view name) {
  return TABLE_FOLDER + std::string(name).append(TABLE_EXTENSION);
}

Attachment::Attachment() {
  autoDraw = 0;
  texWidth = 16;
  texHeight = 16;
}

int Attachment::parentFrame() const {
  const auto p = parent.lock();
  if (!p) return 0;
  // With facing 2, frames 16 and f 3 this gives 2 × 4 + 3 = 11; only a negative sum is raised to
  // 0.
  return std::max(0, p->facing * (p->frames / 4) + p->f);
}

int Attachment::attach(const std::shared_ptr<Creature>& creature) {
  parent = creature;
  // Defaults are written only into an empty table, so a table already loaded or set up by an
  // earlier attach is kept.
  if (tableSize() == 0 && creature) setDefaults(creature->frames);
  if (creature && ent && creature->ent) {
    EntityParent(ent, creature->ent, 1);
    MoveEntity(ent, 0, 0, -0.0002f);
  }
  return 0;
}

int Attachment::loadAttachments(std::string_view tableName) {
  const auto p = parent.lock();
  // Without a parent the table keeps its own length, so reloading does not shrink or grow it.
  const int frameCount = p ? p->frames : tableSize();
  const std::string path = tableFile(tableName);
  std::string why;
  const auto bytes = platform::LoadFile(path, MOST_TABLE_BYTES, &why);
  if (!bytes) {
    setDefaults(frameCount);
    // insert answers true only for a path not yet in the set, which is what limits the message to
    // once per path.
    if (unreadReported.insert(path).second)
      platform::Print("ATTACHMENTS: [" + path + "] could not be read: " + why +
                      "; its items are drawn at the body's centre");
    return 0;
  }
  if (const int clamped = decode(*bytes, frameCount);
      clamped > 0 && clampsReported.insert(path).second)
    platform::Print("ATTACHMENTS: [" + path + "] holds " + std::to_string(clamped) +
                    " values outside a sprite sheet's range; they were clamped");
  // Whole records only: a trailing partial record is not counted. Sharing unreadReported means a
  // path already reported as unreadable is not reported again as short, nor the other way round.
  if (const size_t records = bytes->size() / RECORD_BYTES;
      records < size_t(frameCount) && unreadReported.insert(path).second)
    platform::Print("ATTACHMENTS: [" + path + "] is cut short: it holds " +
                    platform::Counted(static_cast<long long>(records), "record") + " of the " +
                    std::to_string(frameCount) +
                    " the body's frames need; the others are drawn at the body's centre");
  return 0;
}

bool Attachment::saveAttachments(std::string_view tableName, std::string* reason) {
  const auto p = parent.lock();
  const std::vector<uint8_t> bytes = encode(p ? p->frames : tableSize());
  const std::string path = tableFile(tableName);
  std::string why;
  if (platform::SaveFileAtomic(path, bytes, &why)) return true;
  platform::Print("ATTACHMENTS: [" + path + "] was NOT saved: " + why);
  // reason is touched only on failure; a successful save leaves it as it was.
  if (reason) *reason = why;
  return false;
}

void Attachment::removeUnfinishedSaves() {
  // Of the shape without the leading ".", only the tables' own temporary files: the sheets beside
  // them are the author's.
  const auto isTable = [](std::string_view name) { return name.ends_with(TABLE_EXTENSION); };
  // A count of zero is false, so nothing is printed when no file was removed.
  if (const int removed = platform::RemoveStaleSaveTemps(TABLE_FOLDER, isTable))
    platform::Print("ATTACHMENTS: removed " + platform::Counted(removed, "temporary file") +
                    " of unfinished saves from " + TABLE_FOLDER);
}

void Attachment::update() {
  Sprite::update();
  const auto p = parent.lock();
  if (!p) return;
  // Set after Sprite::update, so the table's frame replaces whatever that update chose.
  f = record(parentFrame()).frameMap + frameOffset;
  // Lower makes the match case-insensitive. aura is only raised here, never cleared.
  if (p->attack <= 0 && p->rEquip && platform::Instr(platform::Lower(graphic), "staff") > 0)
    aura = 0.2f;
}

void Attachment::draw(int) {}

Attachment::Shift Attachment::placement(const AttachmentRecord& r, int mirror) {
  // xOffset 8 with mirror -1 gives x = 0.5; yOffset 16 gives y = -1.5.
  return {-float(r.xOffset * mirror) / 16, -0.5f - float(r.yOffset) / 16,
          r.behind != 0 ? -0.1f : 0.2f};
}

float Attachment::glowPulse(int milliseconds) {
  // 2700 ms gives t = 90, and sin 90° is 1, so the pulse peaks at 0.2.
  const int t = milliseconds / 30;
  return std::fabs(platform::degSin(float(t))) * 0.2f;
}

float Attachment::glowAlpha(float aura, int environment, float pulse) {
  // Aura 0.5 in the sea gives 0.8 × 0.8 = 0.64 plus the pulse, capped at 1.
  if (environment == 0) return std::min(1.0f, (aura + 0.3f) * 0.8f + pulse);
  if (environment == 1) return std::min(1.0f, (aura + 0.1f) * 0.6f + pulse);
  return -1;
}

void Attachment::draw2D() {
  Sprite::draw2D();
  const auto p = parent.lock();
  if (!p || !p->isInView()) return;
  // Checked before the entity, camera and room lookups.
  if (aura <= 0 || !(p->isPlayer() || (p->isMonster() && p->aggro != 0))) return;
  if (!ent || !cam || !EntityInView(ent, cam)) return;
  if (!world || !world->hasGrids()) return;
  const auto& room = world->mapAt(World::wX, World::wY);
  if (!room) return;
  const float alpha = glowAlpha(aura, room->environment, glowPulse(platform::MilliSecs()));
  if (alpha < 0) return;
  drawAura(0, 50, 255, alpha, (aura + 0.3f) * 0.9f, std::min(1.5f, aura * 1.33f), 0, 8);
}
