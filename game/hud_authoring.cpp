#include "game/hud_authoring.h"

#include "creatures/attachments/attachment.h"
#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "platform/input.h"

using namespace platform;

namespace {

// The key of one hand, hit this frame and still held: its attachment edited, or with Left Shift
// saved under its item's attachment file.
void authorHand(int key, const std::shared_ptr<Attachment>& attachment,
                const std::shared_ptr<Equipment>& item) {
  if (KeyHit(key) == 0 || !KeyDown(key)) return;
  // An empty hand has no table to edit or save.
  if (!attachment || !item) return;
  if (KeyDown(KEY_LSHIFT))
    attachment->saveAttachments(item->attachmentFile);
  else
    attachment->editAttachments();
}

}  // namespace

void readAuthoringKeys(Player& player) {
  authorHand(KEY_0 + 1, player.rHand, player.rEquip);
  authorHand(KEY_0 + 2, player.lHand, player.lEquip);
}
