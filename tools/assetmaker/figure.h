// The humanoid figure behind every creature sheet: a small 3D skeleton posed by joint angles,
// seen from one of three facings (up, right, down) and painted into a 32 by 32 frame. The same
// pose painted with and without armour gives the body and the armour overlay, so overlays always
// match the body; the projected hand positions and weapon directions feed the attachment tables.
#pragma once

#include <array>
#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// Angles in degrees. pitch swings the limb forward (0 hanging, 90 forward, 180 straight up,
// negative backward), out raises it sideways, elbow bends the forearm further forward, wrist
// turns the held item from the forearm's line.
struct ArmPose {
  float pitch = 8, out = 12, elbow = 25, wrist = 75;
  Vec3 item;  // held item's direction in the torso's frame (x right, y up, z forward); zero: from
              // wrist
};

// A foot's target in the body's frame: x is added to the hip's side, y lifts, z steps forward.
struct FootPose {
  float x = 0, y = 0, z = 0;
};

struct Pose {
  float lean = 0;    // torso pitch forward, degrees
  float twist = 0;   // torso yaw, degrees; positive brings the right shoulder forward
  float crouch = 0;  // pelvis lowered, pixels
  ArmPose right, left;
  FootPose rightFoot, leftFoot;
  bool eyesClosed = false;
  bool curled =
      false;         // a roll: the body turns about its own middle, set at tumbleY above the ground
  float tumble = 0;  // whole-body rotation about the body's right axis (rolls), degrees
  float tumbleY = 6;  // height of the tumble's pivot above the ground, pixels
  float spin =
      0;  // rotation in the picture plane about the feet (falls), degrees, positive clockwise
  float shiftX = 0,
        shiftY = 0;  // picture offset after everything else (keeps falls inside the frame)
};

// Facings drawn; the left group of a sheet is the right group mirrored.
enum Facing { kFacingUp = 0, kFacingRight = 1, kFacingDown = 2 };

// Colours of one body look.
struct Look {
  Rgba skin, hair, eyes, shorts;
  bool bald = false;
  int hairStyle = 0;  // 0 a mop with a fringe, 1 tied up in a knot, 2 cropped short
};

// An armour set: which body parts it covers and in what colours.
struct Armour {
  Rgba main, dark, accent;
  bool chest = false, sleeves = false, forearms = false, gloves = false;
  bool thighs = false, shins = false, boots = false;
  int helmet = 0;   // 0 none, 1 closed helm, 2 hood, 3 cap
  float skirt = 0;  // length of a skirt or robe below the waist, pixels (0 none)
  bool loincloth = false;
  bool strap = false;  // a strap across the chest in the accent colour; caps (helmet 3) take it too
};

// Where a hand and its held item ended up in the painted frame (pixel coordinates, 32 by 32).
struct HandResult {
  float x = 0, y = 0;      // hand centre
  float angle = 0;         // item direction on screen, degrees clockwise from up
  float length = 1;        // share of the item's length visible (foreshortening), 0 to 1
  bool behind = false;     // the item is farther from the viewer than the body
  float facingCamera = 0;  // the item's forward normal toward the viewer (-1 away to 1 toward)
};

struct FigureResult {
  Canvas frame{32, 32};
  HandResult right, left;
};

// Paints the pose. With armour null the bare body is painted; with armour and overlayOnly the
// result holds only the pixels the armour covers (everything else transparent black).
FigureResult PaintFigure(const Pose& pose, Facing facing, const Look& look, const Armour* armour,
                         bool overlayOnly);

// The pose of frame n (0-63) within a facing group of a creature sheet.
Pose PoseForFrame(int n);

// What cell k (0-255) of a creature sheet shows, and so what record k of an attachment table
// describes: the pose (a frame number for PoseForFrame) painted from a facing, mirrored or not.
// The rule for the sheet painter and the table maker alike:
// - the left group (192-255) is the right group mirrored; its table records are the right group's
//   (the game mirrors the item and its x offset itself);
// - a warrior standing side-on shows its group's frame 0 (1 in a blink) lowered by 16
//   (creatures/players/player_update.cpp), so facing right it shows cells 48 and 49: the
//   right-facing stand and blink, not the up group's. Facing left it is drawn from those same
//   cells mirrored, but its hand items are placed by the records of its own facing, 192 - 16:
//   cells 176 and 177 are that stand, the right-facing one mirrored;
// - every other cell is its group's frame k % 64 seen from its group's facing.
struct SheetCell {
  Facing facing;
  int pose;
  bool mirrored;
};
SheetCell SheetCellSource(int k);

// Whether frame n of a group belongs to a move of the left hand (the item tables then follow
// the left hand for melee items).
bool LeftHandMoveFrame(int n);

}  // namespace assetmaker
