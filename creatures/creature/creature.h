// Creature: every world object that fights (monsters and players derive from it): its stats and
// everything derived from them (maxima, burden, speed, defences), its armour and its two
// equipment hands, and the placement parameters it keeps in the object file.
//
// Units: positions in world pixels (16 a tile), y growing downward. Every timer is a real that
// counts down by fixed steps per update. Hands: 0 is the right hand, any other value the left.
//
// Ownership: the creature holds its hands' attachments (which also live in Sprite::sprites), its
// path unit, its lists and its engine sprites; the engine sprites leave the scene only through
// FreeEntity. Files: creature.cpp (construction, reset, parameters, what the world asks),
// creature_stats.cpp (maxima, burden, speed, defences), creature_equipment.cpp (armour, hands,
// helmet), creature_movement.cpp (update, path following, teleport, falling), creature_facing.cpp
// (turns and facing tests), creature_draw.cpp (body, overlay, shadow, hand items, lock-on marks),
// creature_moves.cpp (the move machine: recoil, roll, swings, spins, casts, blocks, bow shots and
// punches), creature_melee.cpp (the moves' frames and lunges by move kind), creature_hits.cpp (the
// hit test, damage, blocks and parries, sparks).
// Main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/objects/destructible_object.h"

class Armour;
class Attachment;
class Equipment;
class Particle;
class PlayerInput;
class Spark;
class Spell;
class TSprite;
class Tunit;

class Creature : public DestructibleObject {
 public:
  // Path policies of the unit (Tunit::pathAI): only a CHASE unit searches for paths.
  static constexpr int USERCONTROLLED = 1, CHASE = 2;
  // Stat indices of st.
  static constexpr int VITALITY = 0, ENDURANCE = 1, HARDINESS = 2, WISDOM = 3, STRENGTH = 4,
                       DEXTERITY = 5, INTELLIGENCE = 6, FAITH = 7;

  // Every path unit ever made; a new unit's ID is the count before it joins. Nothing else reads it.
  static inline std::vector<std::shared_ptr<Tunit>> unitList;

  // ---- Fields ----
  float showHP = 0;        // health-bar timer: 1 after a hit, falls by 0.001 an update
  float hpDrawOffset = 0;  // vertical lift, window pixels, of the lock-on marker being drawn
  std::vector<std::weak_ptr<Sprite>> hitlist;  // objects struck by the current attack
  std::array<int, 8> st{};                     // stats, indexed by VITALITY ... FAITH
  float mhp = 0, msp = 0, mmp = 0;             // maxima of hit points, stamina, magic
  float hp = 0, sp = 0, mp = 0;                // current values (stamina may fall to -20)
  std::shared_ptr<Armour> armourSet;           // worn armour; nullptr when none
  // Defences: the fraction removed from each damage channel.
  float armourPhysical = 0, armourStun = 0, armourPositive = 0, armourNegative = 0;
  float armourWeight = 0;                     // kept at 0
  float stunToRecoil = 0;                     // stun above which a hit makes the creature recoil
  float rollCost = 30;                        // stamina a roll costs
  float rollPenalty = 0;                      // fraction of roll distance the burden takes off
  int unskilledLeft = 0, unskilledRight = 0;  // that hand's item is used without its stats
  int burden = 0;                             // 0 none, 1 light, 2 heavy, 3 overloaded
  float teleportPause = 0;                    // set by portals; cleared by reset
  float fallIn = 0;      // height still to fall after dropping into the world below
  int walking = 0;       // walking this update
  float speed = 0;       // walking speed, world pixels an update
  int diagonalRoll = 0;  // the current roll runs diagonally
  float roll = 0;        // roll timer: a roll runs while it is 0 or above
  float attack = 0;      // move timer: a move runs while it is above 0
  float recoil = 0;      // recoil timer, 0 to 1
  float fireBow = 0;     // bow shot timer
  int attackHand = 0;    // hand of the current move: 0 right, 1 left
  int heavyAttack = 0;   // a player began a heavy attack
  float stun = 0;        // accumulated stun
  int knockdown = 0, parry = 0, block = 0;
  int currentMove = 0;                                      // move kind of the current move
  int attackDir = 0;                                        // direction of a spin attack
  std::shared_ptr<Spell> lSpell, rSpell, l2Spell, r2Spell;  // spells of the left and right items
  int hit = 0;  // the current swing has struck its target
  // Decision state of monsters; aggro is set by any hit and by sight of a player.
  int stateAI = 0, facingAI = 0, circleAI = 1, stopkiting = 0, LOS = 0;
  float LOSsmooth = 0;
  int aggro = 0;
  float viewDist = 180;
  std::shared_ptr<Tunit> unit;                      // the path-search unit
  int targetOffsetX = 0, targetOffsetY = 0;         // added to the path target
  int currentLeftCombo = 0, currentRightCombo = 0;  // combo counters (1 after unequipping)
  int move = 0;
  // Kept at 0. (The move's own timer is attack: moveTimer() answers it to the world.)
  int moveStage = 0;
  // 0 up, 1 right, 2 down, 3 left: the creature's own facing, which every creature operation uses.
  // It hides Sprite::facing, which only the "FACING" parameter sets.
  int facing = 0;
  int skinR = 255, skinG = 255, skinB = 255;  // skin colour; tints nothing
  std::shared_ptr<Attachment> lHand, rHand;   // the drawn items of the two hands
  std::shared_ptr<Equipment> lEquip, rEquip;  // the item definitions of the two hands
  int hideLeftHand = 0, hideRightHand = 0;    // hide that hand's item for one draw
  int skinArmour = 0;
  std::shared_ptr<platform::TImage> helmet;       // helmet frame sheet or none
  std::array<int, 4> isTarget{};                  // per player index: that player has locked on
  std::shared_ptr<TSprite> shadowEnt, armourEnt;  // engine sprites of shadow and armour overlay
  std::shared_ptr<TTexture> shadowTexture, armourTexture;
  std::shared_ptr<Particle> magicCylinder;  // casting cylinder of the current spell
  int ticks = 0;                            // drawn frames since the current move began
  float recoilMovement = 0;                 // knock-back strength; its sign sets the direction

  // A creature with every stat 0, store 1, and a new path unit (CHASE) in Creature::unitList.
  Creature();
  // Its hands' items leave the world with it, its shadow and armour sprites are freed and its
  // path unit leaves Creature::unitList.
  void leaveWorld() override;

  // ---- What the world asks of a creature ----
  bool isCreature() const override { return true; }
  virtual bool isMonster() const { return false; }  // the Monster type answers true
  float hitPoints() const override { return hp; }
  float moveTimer() const override { return attack; }
  float rollTimer() const override { return roll; }
  // Not in the middle of a roll (roll below 0.15 or above 0.95), recoil below 0.75, and the
  // caster on the other side (testHurtAble).
  bool touchableBySpellOf(const Sprite* owner) const override;
  bool facesSprite(const Sprite& sprite) const override { return facingSprite(sprite, 1) != 0; }

  // ---- Movement (creature_movement.cpp) ----
  // The deepest a creature sinks, in levels below the ground, when it falls where nothing catches
  // it (a monster in an interior room over a world below): there it stops and is hidden.
  static constexpr float SINK_LIMIT = -12;

  // Once an update (monsters and players call it from their own update): recovery, death,
  // stamina, path following, then collision. Does nothing outside the rooms in view.
  void update() override;
  // The unit's location from the position (local-map pixels); over a pit edge, moved to the first
  // probe 4 then 7 pixels up, down, left or right that stands at the walking level.
  int setTargetLoc();
  // Decides whether to search for a path to the unit's target, searches, and follows it.
  int updatePath();
  // One step along the found path (ranged creatures hold at shooting distance).
  int moveUnit();
  // Moves to (x, y), truncated and snapped to the centre of its tile, with no path and no
  // path-grid hole.
  int teleport(float x, float y);
  // The fall step of each drawn frame: answers the ground level h the creature stands on (a centre
  // less than 6 pixels over a pit edge stands on the edge); over a pit, in play and not rolling,
  // the creature sinks, a player drops into the world below of an interior room, and a creature in
  // a room with nothing below or at sea dies.
  int fall();

  // ---- Facing (creature_facing.cpp); 0 up, 1 right, 2 down, 3 left ----
  int turnLeft();
  int turnRight();
  int reverse();
  int faceSprite(const Sprite& sprite);  // toward it along the larger of the two distances
  // Faces the sprite and stands distance pixels from it on the side it faces it from.
  int faceAtDistance(const Sprite& sprite, float distance);
  // Whether the creature faces the sprite: loosely (anything but straight away from it along the
  // larger distance) or strictly (toward it, and within the collision box on one axis).
  int facingSprite(const Sprite& sprite, int loose) const;
  // The nearest living player as a creature (Sprite::getNearestPlayer); nullptr when none.
  virtual Creature* nearestPlayer() const;

  // ---- Moves (creature_moves.cpp) ----
  // One update of what the body does, outside view nothing: a recoil if one runs, else a roll if
  // one runs (roll 0 or above), else the current move while attack is above 0; then dust when the
  // creature moved far enough. Callers start a move by raising attack, setting attackHand and that
  // hand's combo counter and renewing hitlist; a roll by setting roll to 1 (or playerRoll).
  int doMove();
  // Starts a roll steered by the held directions of input(): attack and recoil 0, roll 1, the roll
  // sound, rollCost stamina, facing and diagonalRoll from the held arrows. Only players roll this
  // way; the player type also stops running.
  virtual int playerRoll();
  // The input of the person steering this creature; nullptr for a creature nobody steers. The
  // moves read it for the walk while blocking or aiming a bow and for the roll out of them.
  virtual PlayerInput* input() { return nullptr; }

  // ---- Hits (creature_hits.cpp) ----
  // The hit test of the current move's strike window: a wall just ahead stops the blade with a
  // spark; otherwise what lies in the hit box of the hand's combo step is struck.
  virtual int testHit();
  // Damage in the four channels (after the defences), with rolls and recoils immune, shield blocks,
  // parries, guard breaks, blows from behind and the recoil the stun earns. attacker may be nullptr
  // or an object that is no creature (then no creature is behind the blow).
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
  // 1 when the attacker (nullptr or any object) is on the other side from this creature: players
  // never hurt each other in cooperation, monsters never hurt monsters.
  int testHurtAble(const Sprite* attacker) const;
  // A hit spark at this creature: a finished one reused, or a new one; placed near its feet,
  // facing the camera, not yet emitted.
  std::shared_ptr<Spark> makeSpark();
  // Lets the world's scenery ask a creature that struck it for its spark (the world's makeSpark
  // hook answers nullptr for an object that is no creature). Called once at program start-up.
  static void registerSparkMaker();

  // ---- Stats (creature_stats.cpp) ----
  // Recomputes the maxima, the stun threshold, the burden, the speed and the defences from the
  // stats, the armour and the held items; hp, sp and mp stay.
  virtual int recalcStats();
  // Each recomputes its defence field and answers it.
  float physicalDefense();
  float stunDefense();
  float positiveDefense();
  float negativeDefense();

  // ---- Armour and hands (creature_equipment.cpp) ----
  // Wears the armour of that name (Armour::get); "NULL" takes the armour sprite off. Stats are not
  // recomputed: the callers do that.
  int setArmour(std::string_view name);
  // Puts the item of that name (Equipment::get) into the hand, with its attachment, table and
  // spells, sets "RIGHT EQUIP" or "LEFT EQUIP", prints "equipping: " + name and recomputes the
  // stats. The item already in that hand changes nothing.
  int equip(std::string_view name, int hand);
  // Empties the hand (its attachment leaves the world objects), sets its parameter to "NULL", its
  // combo counter to 1 and its spells to none; recomputes the stats either way.
  int unequip(int hand);
  int skinColour(int r, int g, int b);
  // The helmet sheet name + ".png": 16 x 16 frames, 256 of them, handle (8, 16).
  int setHelmet(std::string_view name);
  // 1 while a shield block holds the left item up (0.25 < attack < 0.75).
  int usingShield() const;
  int isRanged() const;  // 1 when the right item's first move is a spell cast
  int casting() const;   // 1 while a spell move runs

  // ---- Drawing (creature_draw.cpp) ----
  // The base graphic set-up, with the creature's ground shadow made on first use.
  void setGraphic(std::string_view name, int width, int height, int frames, int flags,
                  int createEntity) override;
  // Places the body, the armour overlay, the shadow and both hand items for the render; a creature
  // facing left shows its right-facing frames mirrored. Runs the fall step.
  void draw(int i) override;
  // Places one hand item at the body: its table row for the body's frame, mirror 1 or -1.
  int positionAttachment(Attachment& attachment, int mirror);
  // The lock-on markers ("+", "++", ...) of the players locked on, then the editor's label.
  void draw2D() override;

  // ---- Sprite overrides (creature.cpp) ----
  // Back to the start: full hit points, stamina and magic, facing down, every timer cleared, no
  // path, stats recomputed.
  void reset() override;
  // The base parameters, then "RIGHT EQUIP", "LEFT EQUIP" and "ARMOUR"; leaves the creature at full
  // hit points, stamina and magic.
  void readParams() override;
  // The base parameters, then "ARMOUR" when armour is worn.
  void writeParams() override;

 private:
  // Moves (creature_moves.cpp, creature_melee.cpp).
  bool recoilStep();
  bool rollStep();
  bool moveStep();
  void punchStep();
  void meleeStep(int moveKind, float t, float m);
  void castStep(int moveKind);
  void blockStep(float t);
  void bowStep(float t);
  void walkHeld(float step, bool turn);  // a player's walk while blocking or aiming
  // One step of d pixels toward a facing (0 up .. 3 left), skipped when that side is blocked.
  void stepToward(int direction, float d);
  void lunge(int direction, float d);  // four steps of d, each followed by the collision test
  bool inHitList(const Sprite* object) const;
  // Strikes an object with the current blow; creatures as creatures (turned toward the blow).
  void strike(Sprite& object, bool asCreature, float damage, float stunAmount, float push);

  int storedFacing_ = 0;  // the facing while draw shows another (left as mirrored right, rolls)
  std::shared_ptr<Attachment>& handAttachment(int hand) { return hand == 0 ? rHand : lHand; }
  std::shared_ptr<Equipment>& handItem(int hand) { return hand == 0 ? rEquip : lEquip; }
};
