// Sprite: the base type of every world object (creatures, scenery, torches, loot, portals, spell
// effects, particles, sparks, held items): a position in world pixels, a graphic drawn as one
// camera-facing engine sprite, a facing, a kind name, ten parameter pairs and three life-cycle
// flags. Every object lives in the one list Sprite::sprites, which the frame loop walks to update,
// draw and reset them.
//
// Spaces: world pixels (x right, y down; 16 a tile, 512 a room); engine units (x right, y up, z
// forward; one tile a unit, rooms scaled 1.3 in z); local-map cells (the 96 x 96 cells of the three
// by three rooms around the current room World::wX, World::wY).
//
// Files: sprite.cpp (list, factory, walks, conversions), sprite_queries.cpp (distance, view,
// bearings, nearest player and creature), sprite_params.cpp (parameter pairs, object file),
// sprite_graphic.cpp (texture cache, graphic set-up), sprite_draw.cpp (3D placement, 2D labels,
// auras, prompts). The kinds' own types live beside it, one file each. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/objects/neighbour_grid.h"
#include "world/objects/object_file.h"
#include "world/objects/sprite_list.h"

class CollidableObject;
class Player;
class TEntity;
class TTexture;
namespace platform {
class TImage;
}

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  static constexpr int MAX_TEXTURES =
      100;  // entries of the texture cache before it reports overflow

  // ---- Fields ----
  std::shared_ptr<platform::TImage> image;  // declared for subtypes; unused here
  // During the update walk (updateAll) an object's own update may move it; code that moves another
  // object loosens it first (neighbours.loosen), or the searches for neighbours look for it where
  // it stood. Debug builds and the test programs check this in every search.
  float x = 0, y = 0;    // position, world pixels
  float a = 0;           // heading, degrees clockwise from up (read by relativeAngle)
  float zshift = 0;      // added to the engine z when placed
  float yshift = 0;      // added to the engine height when placed
  float xs = 1, ys = 1;  // engine sprite scale: frame width / 32, frame height / 32 (setGraphic)
  float vertical = 0;    // height above the ground, levels (jumps, falls, flight)
  float startX = 0, startY = 0;  // start position (reset returns there; the object file stores it)
  int texWidth = 32, texHeight = 32;  // frame size of the graphic, pixels
  int viewMode = 1;        // engine sprite view mode applied every draw (1 camera-facing, 2 free)
  int maxTileHeight = 99;  // highest ground level it stands on when placed
  int facing = 0;          // 0 up, 1 right, 2 down, 3 left
  std::string name;        // parameter "NAME"
  float z = 0;             // height used for the drawing order (Compare)
  int i = 0;               // for the subtypes' own use
  int f = 0;               // animation frame
  int frameOffset = 0;     // added to f to give the texture frame shown
  int frames = 0;          // frames of the graphic
  float quake = 0;         // shake amount: the sprite wobbles; decays by 0.1 a draw
  int dead = 0;            // 1: inactive, skipped by every walk (pooled objects waiting for reuse)
  int kill = 0;            // 1: removed at the next resetAll; not drawn
  int autoDraw = 1;        // declared for subtypes
  SpriteList::Link link;   // the object's place in Sprite::sprites
  NeighbourGrid::Slot neighbourSlot;  // its place in Sprite::neighbours
  std::shared_ptr<TEntity>
      ent;  // its engine entity (as a rule an engine sprite); nullptr until a graphic is set up
  std::shared_ptr<TTexture> entTexture;  // the texture on ent
  int store = 0;                         // 1: written to the object file
  std::string kind;                      // the editor kind name it was made from
  std::string graphic;                   // sprite graphic: "gfx/sprites/" + graphic + ".png"
  ParameterSlots parameters;             // the ten parameter pairs (params, values, nextParam)

  // ---- Type globals ----
  static inline SpriteList sprites;  // every world object
  // The spatial index of the collidable objects over which the searches for neighbours walk
  // during the update walk (world/objects/neighbour_grid.h).
  static inline NeighbourGrid neighbours{sprites};
  // The texture cache: entry k holds a file name, its frame count and its texture.
  static inline std::vector<std::string> textures;
  static inline std::vector<int> textureFrames;
  static inline std::vector<std::shared_ptr<TTexture>> tTextures;
  static inline int textureCount = 0;

  // Makes an object of type T (Sprite or a subtype) and appends it to Sprite::sprites: the one way
  // every world object comes into being.
  template <class T = Sprite, class... Args>
  static std::shared_ptr<T> New(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    sprites.append(object);
    return object;
  }

  Sprite() = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  virtual ~Sprite() = default;

  // -1 when other's y + z is greater than or equal to this object's, else 1. Never 0, not even for
  // the object itself: the list is ordered by it but never searched by value through it.
  virtual int Compare(const Sprite& other) const;
  // Frees the engine entity (FreeEntity) and forgets it.
  virtual void destroy();
  // Takes the object out of the world: it leaves Sprite::sprites and destroy frees its entity.
  // Types that bring other objects, entities or grid marks along take those away too.
  virtual void leaveWorld();

  // ---- Factory by kind name ----
  // The object of an editor kind name ("Humanoid Enemy", "Large Scenery", ...): made by the kind's
  // registered factory, or for scenery by the world itself (makeSceneryKind), given its first step
  // (its graphic or "TEXTURE"), then its kind and readParams. nullptr (nothing is made) for a name
  // that is no kind, and for a kind whose type lives above the world and has not registered: the
  // program registers every kind at start-up (registerCreatures).
  static std::shared_ptr<Sprite> Create(std::string_view kind);
  // The kinds Sprite::Create knows, in the editor's order.
  static const std::vector<std::string>& kindNames();
  // Hook for the types of the kinds: the factory that makes the (not yet set up) object of a kind
  // name; a registered factory comes before the world's own scenery types, and nullptr takes it
  // back. Answers false for a name that is no kind.
  using KindFactory = std::function<std::shared_ptr<Sprite>()>;
  static bool registerKind(std::string_view kind, KindFactory factory);

  // ---- Walks of Sprite::sprites (list order; dead objects skipped unless said) ----
  static void updateAll();  // update of every object, then the stable sort by Compare
  static void drawAll();    // draw(0) of every object: engine placement for the render
  static void drawAll2D();  // draw2D of every object (2D layer taken over)
  // reset of every object (dead ones too); those with kill set afterwards leave the list and lose
  // their entity, with the console line "Removing n dead objects."; in play mode the rooms are
  // hidden first and loaded around player 1 afterwards.
  static void resetAll();

  // ---- Object file "map/objects.obj" (working folder) ----
  // Writes every object with store set, in list order (writeParams first). Answers whether the
  // file was written; when not, the old file is kept and *reason (when given) says why.
  static bool saveAll(std::string* reason = nullptr);
  // Makes an object for every record of the file (console lines "Loading Objects", each kind and
  // parameter string, "Current Entity Count: " before and after). A record of an unknown kind gives
  // "kind of sprite not found!" and is skipped; a missing or damaged file gives a console line and
  // the objects read before the damage.
  static void loadAll();
  // The editor's load of the object file: the objects with store set leave the world
  // (leaveWorld) and the file's objects take their place, as loadAll makes them; the objects that
  // are never stored (players, their hand items, dropped loot, spell effects, particles) stay.
  // A file that cannot be read changes nothing: false, and *reason (when given) says why.
  static bool reloadAll(std::string* reason = nullptr);

  // ---- Coordinate conversions (World::wX, World::wY the current room) ----
  static float x2DTo3D(float x);   // world pixel x -> engine x: x / 16 - wX * 32
  static float y2DTo3D(float y);   // world pixel y -> engine z: (33.2 - (y / 16 - wY * 32)) * 1.3
  static int x2DToMap(float x);    // world pixel x -> local-map column (truncated toward zero)
  static int y2DToMap(float y);    // world pixel y -> local-map row
  static float x3DTo2D(float ex);  // engine x -> world pixel x: (ex + wX * 32) * 16
  static float y3DTo2D(float ez);  // engine z -> world pixel y: (32 - ez / 1.3 + wY * 32) * 16
  static float xMapTo2D(int i);    // local-map column -> world pixel x of its corner
  static float yMapTo2D(int j);    // local-map row -> world pixel y of its corner

  // ---- Life cycle ----
  virtual void update() {}  // nothing here
  virtual void reset();     // back to the start position, dead = 0

  // ---- Parameter pairs ----
  void addParam(std::string_view key, std::string_view value);  // into slot nextParam
  std::string getValue(std::string_view key) const;             // "NULL" when absent
  // Stores the value; "TEXTURE" with a new value on an object with an entity changes its graphic
  // first.
  virtual void setValue(std::string_view key, std::string_view value);
  // Applies the pairs: the graphic from "TEXTURE" when there is no entity yet, "NAME", "FACING".
  virtual void readParams();
  // Stores the fields into the pairs: "NAME" and "TEXTURE".
  virtual void writeParams();
  void readParameterString(
      std::string_view text);                // parses the string into the slots, then readParams
  std::string writeParameterString() const;  // the string of the non-empty slots

  // ---- Drawing ----
  // Places the engine entity for the render: hidden out of view; at the ground level of the local
  // map under it; scale, roll (the wobble of a shake, else restingRoll), view mode and texture
  // frame f + frameOffset.
  virtual void draw(int i);
  // The roll of the engine sprite while the object is not shaking, in degrees: 0 here; a particle
  // keeps its own spin.
  virtual float restingRoll() const { return 0; }
  // The editor's label on the object page: kind name over the object; hover and selection by mouse.
  virtual void draw2D();
  // A glow over the object when a pick through its screen point finds it (additive, tinted by r, g,
  // b 0-255; alpha taken within 0 to 1; offsets in 1440-wide screen pixels). 2D layer taken over.
  void drawAura(float r, float g, float b, float alpha, float scale, float inner, float offsetX,
                float offsetY);
  // The interaction prompt over the object for a player with the given control set: "[SPACE]"
  // (keyboard, 0), "[A]" (Xbox 360 pad, 1), "[X]" (PS3 pad, 2) followed by text, bobbing; nothing
  // for other control sets. 2D layer taken over.
  void showInteractPrompt(int controlSet, std::string_view text);
  virtual void interactionCallback() {}  // the end of a player's special action on the object

  // ---- Graphic ----
  // The texture of "gfx/sprites/<graphicName>.png" in frames of width x height (frames 0: as many
  // as the cache knows, else (image width / width)^2), with an engine sprite made when createEntity
  // is set and the object has none; full bright, both faces. The graphic in use already only
  // rescales.
  virtual void setGraphic(std::string_view graphicName, int width, int height, int frames,
                          int flags, int createEntity);
  void setTexture(std::string_view graphicName, int width, int height, int frames,
                  int flags);  // no entity made
  // The texture of a file, loaded once per file name whatever the other arguments.
  static std::shared_ptr<TTexture> loadSpriteTexture(const std::string& name, int flags, int width,
                                                     int height, int first, int frames);

  // ---- Queries ----
  int distance(const Sprite& other) const;  // whole world pixels between the positions (truncated)
  int isInView() const;  // 1 when its room lies within one room of the current room both ways
  // The nearest player of World::players with hit points above 0 (of two at the same distance the
  // earlier); nullptr when none lives or the creatures have not registered playerSprite.
  std::shared_ptr<Player> getNearestPlayer() const;
  // The nearest creature this creature or spell effect may turn on: within 160 pixels (closer than
  // 96, or less than 80 degrees off its heading), alive, less than cone degrees off its heading
  // (180 when wide is set), in view, and nearer than sightRange or in clear sight on the local map.
  // A creature looks at every other creature (not at players in cooperation); a spell effect at
  // its owner's foes. nullptr for other objects or when none qualifies. Walks Sprite::sprites.
  std::shared_ptr<Sprite> getNearestCreatureAhead(int wide, float sightRange, float cone) const;

  // ---- What the world asks of the types above it ----
  // The creatures library's types (creatures, players, spell effects, loot) override these; the
  // defaults answer for every type of the world.
  virtual bool isCreature() const { return false; }     // drawn mirrored when facing left
  virtual bool isPlayer() const { return false; }       // never blocks the path grid
  virtual bool isSpellEffect() const { return false; }  // collides with its owner's foes only
  virtual float hitPoints() const { return 0; }         // a creature's hp; alive above 0
  virtual float moveTimer() const { return 0; }  // a creature's attack: its move runs while > 0
  virtual float rollTimer() const { return 0; }  // a creature's roll: it is rolling while above 0
  // The creature a spell effect or a thrown loot item strikes for (its ownedBy); nullptr otherwise.
  virtual Sprite* owner() const { return nullptr; }
  // A loot item dropped by a breakable object keeps that object as its box, so that the item a
  // player gives up for it goes back into the object (the creatures library's Loot overrides it).
  virtual void setBox(const std::shared_ptr<Sprite>& /*box*/) {}
  // This object as a collidable object; nullptr when it is none. A cheap stand-in for dynamic_cast
  // in the collision test, which asks it of every object in the list.
  virtual CollidableObject* asCollidable() { return nullptr; }
  // Whether the neighbour grid holds this object (every collidable object but particles); the
  // same for an object's whole life.
  virtual bool inNeighbourGrid() const { return false; }
};

// The bearing from a to b in degrees clockwise from up, minus a's heading, within -180 .. 180.
float relativeAngle(const Sprite& a, const Sprite& b);
