// Player: the actions of a living player: magic regeneration, rolling out of trouble (and the roll
// itself), the release latches, the left and right hands' moves and the drop-and-throw chords.
#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "creatures/spells/spell.h"

namespace {

constexpr float kEmptyHandCost = 30;  // stamina of a move with nothing in the hand
constexpr float kMagicRegen = 0.10333f;

// The stamina step `step` of `item`'s combo costs; an empty hand's punch costs kEmptyHandCost.
float moveCost(const std::shared_ptr<Equipment>& item, int step) {
  if (!item) return kEmptyHandCost;
  return Equipment::at(item->spCost, item->comboMove(step));
}

}  // namespace

void Player::updateActions() {
  if (mp < mmp && casting() == 0) mp += kMagicRegen + float(st[WISDOM]) * 0.03f * kMagicRegen;
  rollOutOfTrouble();

  if (!pressingC() && attack <= 0.4f) unhitX = 1;
  if (!pressingA() && recoil > 0) unhitZ = 1;
  if (!pressingD()) unpressedD = 1;
  if (!pressingE()) unpressedE = 1;
  if (!pressingB() && !pressingHeavyAttack()) unhitC = 1;

  leftHandAction();
  rightHandAction();
  dropAndThrow();
}

int Player::playerRoll() {
  Creature::playerRoll();
  run = 0;
  return 0;
}

void Player::rollOutOfTrouble() {
  if (!pressingA() || sp <= rollCost) return;
  // The end of a light recoil (once A was let go during one), or the last moments of a roll.
  const bool endOfRecoil = recoil > 0 && recoil < 0.19f && unhitZ != 0;
  const bool endOfRoll = roll > 0 && roll < 0.15f;
  if (endOfRecoil || endOfRoll) playerRoll();
}

void Player::leftHandAction() {
  if (!pressingC() || pressingD() || sp <= 10 || roll > 0.35f) return;
  // A shield may be held down; every other left-hand action needs a fresh press.
  const bool shield = lEquip && lEquip->attachmentFile == "shield";
  if (unhitX == 0 && !shield) return;
  const bool afterRightMove = attackHand == 0 && attack > 0 && attack < 0.25f;
  if (attack > 0 && !afterRightMove) return;

  fireBow = 0;
  if (lockon == 1)
    if (const auto target = lockedTarget()) faceSprite(*target);
  hitlist.clear();
  currentLeftCombo = 1;
  if (roll > 0) {
    attack = 0.8f;
    roll = 0;
  } else {
    attack = 1;
  }
  sp -= moveCost(lEquip, 1);
  attackHand = 1;
  unhitX = 0;
}

void Player::rightHandAction() {
  if (pressingD() || unhitC == 0 || roll > 0.35f) return;
  const bool heavy = pressingHeavyAttack();
  if (!pressingB() && !heavy) return;
  const bool affordable = rSpell ? mp >= float(rSpell->mpCost) : sp > 10;
  if (!affordable) return;
  const int limit = rEquip ? rEquip->comboLimit : 0;
  const bool fromBlock = attackHand == 1 && currentMove == Equipment::MOVE_BLOCK && attack < 0.65f;
  const bool comboWindow =
      attackHand == 0 && rEquip && attack > 0.25f && attack < 0.4f && currentRightCombo < limit;
  if (attack > 0 && !fromBlock && !comboWindow) return;

  if (lockon == 1 && currentRightCombo <= 1 && attack <= 0)
    if (const auto target = lockedTarget()) faceSprite(*target);
  hitlist.clear();

  if (!rEquip)
    currentRightCombo = 1;
  else if (attack > 0 && currentMove != Equipment::MOVE_BLOCK &&
           currentMove != Equipment::MOVE_SPELL_1)
    currentRightCombo += 1;
  else if (heavy)
    currentRightCombo = limit;
  else
    currentRightCombo = std::min(1, limit + 1);

  // A step that follows on within the window starts a little way in.
  const bool inWindow = attack > 0.25f && attack < 0.4f;
  const bool continues = attackHand == 1 || (attackHand == 0 && currentRightCombo - 1 < limit);
  attack = inWindow && continues ? 0.9f : 1;
  if (roll > 0) {
    attack = 0.8f;
    roll = 0;
  }
  if (!rSpell) sp -= moveCost(rEquip, currentRightCombo);
  attackHand = 0;
  if (rEquip && currentRightCombo == limit) heavyAttack = 1;
  unhitC = 0;
}

void Player::dropAndThrow() {
  const bool d = pressingD();
  const bool rightChord = d && (pressingB() || pressingHeavyAttack());
  const bool leftChord = d && pressingC();
  dropRight = rightChord && dropRight < DROP_WRAP ? dropRight + 1 : 0;
  dropLeft = leftChord && dropLeft < DROP_WRAP ? dropLeft + 1 : 0;

  const bool throwRight = dropRight >= DROP_FRAMES && rEquip;
  const bool throwLeft = dropLeft >= DROP_FRAMES && lEquip;
  if (!throwRight && !throwLeft) return;
  if (const auto target = lockon == 1 ? lockedTarget() : nullptr) {
    faceSprite(*target);
  } else if (const auto ahead = getNearestCreatureAhead(0, 0, 80)) {
    faceSprite(*ahead);
  } else {
    faceStickDirection();
  }
  throwHeldItem(dropLeft > dropRight);
  dropLeft = dropRight = 0;
}
