#include "game/hud_authoring.h"

#include <string>

#include "creatures/attachments/attachment.h"
#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "game/hud_notice.h"
#include "platform/input.h"

using namespace platform;

namespace {

// The key of one hand, hit this frame and still held: its attachment edited, or with Left Shift
// saved under its item's attachment file. A table not saved is named on screen, with why: the
// edits would otherwise be lost without a word when the item is next equipped.
void authorHand(int key, const std::shared_ptr<Attachment>& attachment,
                const std::shared_ptr<Equipment>& item) {
  if (KeyHit(key) == 0 || !KeyDown(key)) return;
  // An empty hand has no table to edit or save.
  if (!attachment || !item) return;
  if (!KeyDown(KEY_LSHIFT)) {
    attachment->editAttachments();
    return;
  }
  if (std::string reason; !attachment->saveAttachments(item->attachmentFile, &reason))
    showHudNotice(Attachment::tableFile(item->attachmentFile) + " was NOT saved: " + reason);
}

}  // namespace

void readAuthoringKeys(Player& player) {
  authorHand(KEY_0 + 1, player.rHand, player.rEquip);
  authorHand(KEY_0 + 2, player.lHand, player.lEquip);
}
