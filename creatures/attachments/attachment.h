// Attachment: a creature's held item (sword, shield, staff, bow) drawn as a world object of its own
// whose engine entity is a child of the creature's. For every frame of the creature's sprite
// sheet its attachment table says which frame of the item to show, where, and whether behind the
// body (creatures/attachments/attachment_table.h).
//
// An attachment is made by its creature, one per hand, and lives in Sprite::sprites like every
// world object: store 0 (never written to the object file), kill 0 (kept by Sprite::resetAll).
// Files: attachment.cpp (attach, table files, per-frame update, glow), attachment_editor.cpp (the
// modal offset editor). Main thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "creatures/attachments/attachment_table.h"
#include "world/objects/sprite.h"

class Creature;

class Attachment : public Sprite, public AttachmentTable {
 public:
  // The creature that carries the item (not owned); empty until attach.
  std::weak_ptr<Creature> parent;
  // Strength of the blue glow drawn around the item; 0 draws none. Moves and equipping set it;
  // update sets 0.2 for an idle staff.
  float aura = 0;

  Attachment();

  // The body frame index of the parent now: max(0, facing x (frames / 4) + f), with the creature's
  // own facing; 0 without a parent. Not clamped (record reads clamp it to the table).
  int parentFrame() const;

  // Makes the creature the parent: the table gets one default record per frame of the creature
  // (on the first attach only), and the item's entity becomes a child of the body's entity,
  // keeping its world placement, nudged 0.0002 toward the camera.
  int attach(const std::shared_ptr<Creature>& creature);
  // The modal offset editor: takes over the display until the author holds A (after releasing it
  // once) or the window closes; the world is neither updated nor drawn meanwhile. Leaves the
  // pointer shown and the 2D state as its last pass set it.
  int editAttachments();
  // Writes "gfx/sprites/<name>.att" (working folder, tableFile) from the table: 16 bytes per
  // frame of the parent, saved atomically. A write that fails (a folder in the file's place, a
  // read-only folder, a full disk) leaves the old file as it was, prints
  // "ATTACHMENTS: [gfx/sprites/<name>.att] was NOT saved: " and the system's words for why, and
  // puts those words into *reason when given. Answers whether the file was written.
  bool saveAttachments(std::string_view name, std::string* reason = nullptr);
  // The table file of an item class: "gfx/sprites/" + name + ".att".
  static std::string tableFile(std::string_view name);
  // Reads "gfx/sprites/<name>.att" into the table, which becomes one record per frame of the
  // parent now: a file that cannot be read (missing, a folder in its place, larger than any table)
  // gives the defaults (0, 0, k, 0) for every frame k, which draw the item at the body's centre, a
  // short one the defaults for the frames it does not hold. Values out of a sheet's range are
  // clamped (AttachmentTable::decode). A file not read or cut short, and one with clamped values,
  // has one console line naming it and why, the first time it is read (unreadReported,
  // clampsReported), however many creatures equip its items.
  int loadAttachments(std::string_view name);
  // The table files that have had their console line: those not read or cut short, and those
  // whose values were clamped. resetCreaturesState empties both.
  static inline std::set<std::string> unreadReported, clampsReported;
  // Removes from gfx/sprites/ the temporary files of table saves that were cut short (the program
  // killed while writing): of those that earlier builds left without a leading ".", only the
  // ".att" files' ones, never a sheet's or another file's that merely ends like one. One console
  // line when there were any. The program's start-up.
  static void removeUnfinishedSaves();

  // The item's frame from its parent's: f = frameMap of the parent's frame (clamped to the table)
  // + frameOffset; an idle staff in a creature's hands gets aura 0.2.
  void update() override;
  // Nothing: the creature places the item's entity when it draws itself.
  void draw(int i) override;
  // The editor's label, then the pulsing glow of a charged item held by a player, or by a monster
  // that has noticed someone, in a sea or interior room. 2D layer taken over.
  void draw2D() override;

  // The offsets the editor's pointer at window pixel (mouseX, mouseY) sets: the item's bottom
  // centre relative to the body's, in sheet pixels of the 12-times preview centred at (256, 384)
  // (divisions truncate toward zero).
  static AttachmentRecord editorOffsets(int mouseX, int mouseY);
  // Where the editor's 12-times preview draws the item of record r: (256, 384) moved by 12 times
  // its offsets, in window pixels.
  struct Point {
    float x, y;
  };
  static Point previewItemAt(const AttachmentRecord& r);

  // How far the creature's drawing moves the item's entity from the body's origin, once it faces
  // the camera, for record r of a body drawn with mirror 1 or -1 (facing left): the x offset
  // mirrored, both offsets in sheet pixels of 16 to an engine unit, half a unit down, and 0.1
  // behind the body or 0.2 in front of it.
  struct Shift {
    float x, y, z;
  };
  static Shift placement(const AttachmentRecord& r, int mirror);

  // The glow's base alpha for aura in a room of the given environment (0 sea, 1 interior) with
  // pulse p (0 to 0.2); a negative answer means no glow in that environment.
  static float glowAlpha(float aura, int environment, float pulse);
  // The pulse of the glow at a clock reading: |sin(ms / 30 degrees)| x 0.2, ms / 30 in whole
  // numbers.
  static float glowPulse(int milliseconds);
};
