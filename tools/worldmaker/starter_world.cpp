#include "tools/worldmaker/starter_world.h"

#include <cmath>

namespace worldmaker {

namespace {

// First cell of room X (or Y) of the overworld in the land's grid.
constexpr int ox(int roomX) { return (roomX - FIRST_X) * ROOM; }
constexpr int oy(int roomY) { return (roomY - FIRST_Y) * ROOM; }

// The objects, each written the way the game's own save writes it: the parameter pairs in the
// order the object's creation, its set-up and its writeParams put them into its slots.
class Objects {
 public:
  explicit Objects(std::vector<ObjectRecord>& out) : out_(out) {}

  // A "Humanoid Enemy" in room (X, Y) at cell (cx, cy) with its two hands and armour ("NULL":
  // none).
  void monster(int X, int Y, int cx, int cy, const char* right, const char* left,
               const char* armour) {
    ParameterSlots p;
    p.storeValue("TEXTURE", "BaseHumanMaleStone");
    p.storeValue("RIGHT EQUIP", right);
    p.storeValue("LEFT EQUIP", left);
    p.storeValue("NAME", "");
    p.storeValue("ARMOUR", armour);
    add("Humanoid Enemy", X, Y, cx, cy, p);
  }
  // Scenery whose look is a frame of its texture ("Large Scenery", "Medium Scenery", the
  // destructible kinds); loot names what a broken pot drops.
  void scenery(const char* kind, const char* texture, int X, int Y, int cx, int cy, int frame,
               const char* loot = nullptr) {
    ParameterSlots p;
    p.storeValue("TEXTURE", texture);
    if (loot) p.storeValue("LOOT", loot);
    p.storeValue("NAME", "");
    p.storeValue("FRAME", std::to_string(frame));
    add(kind, X, Y, cx, cy, p);
  }
  void tree(int X, int Y, int cx, int cy, int frame) {
    scenery("Large Scenery", "Trees", X, Y, cx, cy, frame);
  }
  void prop(int X, int Y, int cx, int cy, int frame) {
    scenery("Medium Scenery", "MedScenery", X, Y, cx, cy, frame);
  }
  void pot(int X, int Y, int cx, int cy, int frame, const char* loot = "NULL") {
    scenery("Small Dest. Scenery", "SmallDestructibleScenery", X, Y, cx, cy, frame, loot);
  }
  void foliage(int X, int Y, int cx, int cy, int frame) {
    scenery("Small Dest. Foliage", "SmallDestructibleScenery", X, Y, cx, cy, frame);
  }
  void tall(int X, int Y, int cx, int cy, int frame) {
    scenery("Tall Dest. Scenery", "SmallTallDestructibleScenery", X, Y, cx, cy, frame);
  }
  void wide(int X, int Y, int cx, int cy, int frame) {
    scenery("Wide Dest. Scenery", "SmallWideDestructibleScenery", X, Y, cx, cy, frame);
  }
  // Objects whose graphic the factory sets without a "TEXTURE" pair; writeParams adds it.
  void sheetObject(const char* kind, const char* texture, int X, int Y, int cx, int cy) {
    ParameterSlots p;
    p.storeValue("NAME", "");
    p.storeValue("TEXTURE", texture);
    add(kind, X, Y, cx, cy, p);
  }
  void lever(int X, int Y, int cx, int cy) {
    sheetObject("Small Interactive Scenery", "SmallInteractiveScenery", X, Y, cx, cy);
  }
  void torch(int X, int Y, int cx, int cy) {
    sheetObject("Wall Torch", "SmallInteractiveScenery", X, Y, cx, cy);
  }
  void mudPatch(int X, int Y, int cx, int cy) {
    ParameterSlots p;
    p.storeValue("TEXTURE", "Seedling");
    p.storeValue("NAME", "");
    add("Mud Patch", X, Y, cx, cy, p);
  }
  // Loot lying in the world: the item's name and its icon frame.
  void loot(int X, int Y, int cx, int cy, const char* item, int frame) {
    ParameterSlots p;
    p.storeValue("LOOT", item);
    p.storeValue("FRAME", std::to_string(frame));
    p.storeValue("NAME", "");
    p.storeValue("TEXTURE", "Loot");
    add("Loot", X, Y, cx, cy, p);
  }
  // A portal: "Up" travels to the world below, "Down" to the world above. size = its span in
  // pixels.
  void portal(int X, int Y, int cx, int cy, const char* facing, int size) {
    ParameterSlots p;
    p.storeValue("NAME", "");
    p.storeValue("TEXTURE", "Blank");
    p.storeValue("FACING", facing);
    p.storeValue("SIZE", std::to_string(size));
    add("Portal", X, Y, cx, cy, p);
  }

 private:
  void add(const char* kind, int X, int Y, int cx, int cy, const ParameterSlots& p) {
    out_.push_back({kind, cellCentre(X, cx), cellCentre(Y, cy), p.writeParameterString()});
  }
  std::vector<ObjectRecord>& out_;
};

// --- The overworld's ground ------------------------------------------------------------------

// Cliffs around the land's north, west and south edges with a ragged inner edge, and the sea
// along the east, so that nothing walks off the rooms that have files.
void rimAndSea(Terrain& t) {
  const int n = t.width();
  // The coast: sand, a shallow band and the deep sea. Room (52, 49) holds a bay.
  for (int y = 0; y < n; ++y) {
    float coast = 137 + 2.5f * std::sin(y / 7.0f) + 1.5f * std::sin(y / 3.1f);
    if (y >= oy(49) - 4 && y <= oy(49) + ROOM + 4) {
      const float d = (y - (oy(49) + 16)) / 20.0f;
      coast -= 9 * std::max(0.0f, 1 - d * d);
    }
    const int c = static_cast<int>(coast);
    t.fill(c - 5, y, c - 1, y, Ground::Sand, WALK);
    t.fill(c, y, c + 3, y, Ground::Water, WALK - 1);
    t.fill(c + 4, y, n - 1, y, Ground::DeepWater, WALK - 2);
  }
  // Cliffs on every edge cell that is not sea, with a ragged inner edge.
  auto cliff = [&](int x, int y) {
    const Ground g = t.at(x, y).ground;
    if (g != Ground::Water && g != Ground::DeepWater)
      t.fill(x, y, x, y, Ground::WallRock, HIGH_WALL);
  };
  for (int i = 0; i < n; ++i) {
    const int top = 2 + static_cast<int>(cellHash(i / 3, 0, 11) % 3);
    const int bottom = 2 + static_cast<int>(cellHash(i / 3, 1, 11) % 3);
    const int side = 2 + static_cast<int>(cellHash(0, i / 3, 12) % 3);
    for (int d = 0; d < top; ++d) cliff(i, d);
    for (int d = 0; d < bottom; ++d) cliff(i, n - 1 - d);
    for (int d = 0; d < side; ++d) cliff(d, i);
  }
}

void roads(Terrain& t) {
  // The main road from the western meadows past the start to the beach, and the road from the
  // ruins in the north to the chasm in the south; cobbles round the village square.
  t.path({{3, 47}, {30, 47}, {52, 45}, {81, 46}, {104, 47}, {124, 48}, {132, 48}}, 1,
         Ground::PathDirt);
  t.path({{81, 26}, {81, 30}, {80, 46}, {81, 70}, {82, 96}, {81, 118}, {81, 136}}, 1,
         Ground::PathDirt);
  t.fill(72, 40, 90, 53, Ground::PathCobble, WALK);
  // To the keep's north gate and its west door.
  t.path({{82, 62}, {100, 64}, {111, 70}, {111, 82}}, 1, Ground::PathDirt);
  t.path({{81, 111}, {95, 111}}, 1, Ground::PathDirt);
  // Side tracks: to the farm, the ruins' courtyard and the pond.
  t.path({{52, 45}, {50, 60}, {46, 74}}, 0, Ground::PathDirt);
  t.path({{104, 47}, {106, 40}}, 0, Ground::PathDirt);
}

void forests(Terrain& t, Objects& o) {
  // (48, 48) and (49, 48): dark woods with tall grass and hedges, thinning out at their edge.
  t.fillGround(2, 2, 63, 29, Ground::GrassDark);
  t.scatter(2, 30, 63, 34, Ground::Grass, Ground::GrassDark, 0.45f, 23);
  t.scatter(2, 2, 63, 31, Ground::GrassDark, Ground::TallGrass, 0.18f, 21);
  t.fill(38, 12, 58, 13, Ground::Hedge, LOW_WALL);
  t.fill(38, 12, 39, 24, Ground::Hedge, LOW_WALL);
  t.fill(38, 22, 50, 23, Ground::Hedge, LOW_WALL);  // a gap at 51-53 lets walkers through
  t.fill(54, 22, 58, 23, Ground::Hedge, LOW_WALL);
  const int trees[][3] = {{48, 48, 6}, {48, 48, 14}, {48, 48, 22}, {48, 48, 28},
                          {49, 48, 4}, {49, 48, 26}, {49, 48, 30}};
  const int rows[] = {6, 12, 19, 25};
  for (const auto& tr : trees)
    for (int r = 0; r < 4; ++r) {
      const int cx = tr[2] - 1 + static_cast<int>(cellHash(tr[2], r, 5) % 3);
      if (cx < 3 || cx > 30) continue;
      o.tree(tr[0], tr[1], cx, rows[r] + static_cast<int>(cellHash(tr[2], r, 6) % 3),
             r % 2 ? 4 + (cx % 3) : cx % 4);
    }
  o.foliage(48, 48, 10, 9, 10);
  o.foliage(48, 48, 11, 17, 25);
  o.foliage(49, 48, 12, 17, 10);
  o.wide(49, 48, 16, 28, 0);
  o.loot(49, 48, 13, 18, "WoodenShield", 5);  // inside the hedge garden
  o.monster(49, 48, 20, 7, "dagger", "NULL", "GreyLeatherArmour");

  // (48, 51), (48, 52): the south-western woods and their archer.
  t.fillGround(2, 96, 29, 157, Ground::GrassDark);
  t.scatter(30, 96, 34, 157, Ground::Grass, Ground::GrassDark, 0.45f, 24);
  t.scatter(2, 92, 34, 95, Ground::Grass, Ground::GrassDark, 0.45f, 25);
  t.scatter(2, 96, 31, 157, Ground::GrassDark, Ground::TallGrass, 0.2f, 22);
  for (int i = 0; i < 12; ++i) {
    const int Y = i < 6 ? 51 : 52;
    const int cx = 4 + static_cast<int>(cellHash(i, 1, 7) % 24);
    const int cy = 4 + (i % 6) * 4 + static_cast<int>(cellHash(i, 2, 7) % 2);
    if (Y == 52 && cy > 24) continue;
    o.tree(48, Y, cx, cy, i % 3 == 0 ? 8 : (i % 2 ? 4 : 1));
  }
  o.monster(48, 51, 18, 14, "NULL", "longbow", "BrownLeatherArmour");
  o.foliage(48, 51, 9, 20, 25);
  o.pot(48, 52, 14, 8, 30);  // mushrooms
}

void hills(Terrain& t, Objects& o) {
  // (51, 48): rock plateaus; (48, 50): a canyon with a pass to the farm.
  const int X0 = ox(51);
  t.disc(X0 + 8, 10, 5, Ground::WallRock, LOW_WALL);
  t.disc(X0 + 22, 20, 6, Ground::WallRock, LOW_WALL);
  t.disc(X0 + 26, 7, 3.5f, Ground::WallRock, HIGH_WALL);
  t.scatter(X0, 2, X0 + 31, 31, Ground::Grass, Ground::Dirt, 0.12f, 31);
  o.tree(51, 48, 14, 22, 10);
  o.tree(51, 48, 6, 24, 11);
  o.prop(51, 48, 16, 9, 2);
  o.prop(51, 48, 29, 27, 3);
  o.pot(51, 48, 12, 16, 5);  // a small rock

  const int Y0 = oy(50);
  t.fill(2, Y0, 12, Y0 + 12, Ground::WallRock, HIGH_WALL);
  t.fill(2, Y0 + 19, 14, Y0 + 31, Ground::WallRock, HIGH_WALL);
  t.fill(13, Y0 + 2, 16, Y0 + 9, Ground::WallRock, LOW_WALL);
  t.fillGround(13, Y0 + 13, 31, Y0 + 18, Ground::Dirt);
  o.tree(48, 50, 22, 6, 10);
  o.prop(48, 50, 20, 24, 14);
  o.monster(48, 50, 24, 15, "greatclub", "NULL", "loincloth");
}

void meadows(Terrain& t, Objects& o) {
  // (48, 49): a pond; (49, 49): the start, where the players arrive (cells 3 to 9 of row 15).
  t.disc(14, oy(49) + 8, 4.5f, Ground::Water, WALK - 1);
  t.scatter(2, oy(49), 63, oy(49) + 31, Ground::Grass, Ground::GrassFlowers, 0.15f, 41);
  t.scatter(2, oy(49), 63, oy(49) + 31, Ground::Grass, Ground::TallGrass, 0.06f, 42);
  o.foliage(48, 49, 8, 5, 10);
  o.foliage(48, 49, 20, 9, 25);
  o.tree(48, 49, 24, 24, 2);
  o.tree(48, 49, 6, 26, 13);
  o.lever(49, 49, 6, 12);      // north of the players: they face up to pull it
  o.prop(49, 49, 12, 12, 6);   // a signpost by the road
  o.wide(49, 49, 18, 11, 10);  // a bench
  o.tree(49, 49, 26, 4, 0);
  o.tree(49, 49, 4, 26, 3);
  o.foliage(49, 49, 14, 22, 25);
  o.foliage(49, 49, 22, 24, 10);
  o.loot(49, 49, 10, 19, "shortsword", 2);

  // (49, 51): open meadow with rocks along the road.
  o.prop(49, 51, 10, 8, 2);
  o.prop(49, 51, 24, 20, 3);
  o.tree(49, 51, 6, 22, 14);
  o.foliage(49, 51, 16, 14, 10);
}

void ruins(Terrain& t, Objects& o) {
  // (50, 48): a ruined temple: a flagstone court with broken walls, menhirs and a statue.
  const int X0 = ox(50), Y0 = oy(50 - 2);
  t.fill(X0 + 5, Y0 + 6, X0 + 27, Y0 + 24, Ground::Dirt, WALK);
  t.fill(X0 + 7, Y0 + 8, X0 + 25, Y0 + 22, Ground::PathStone, WALK);
  // Broken walls around the court: runs with gaps.
  t.fill(X0 + 5, Y0 + 5, X0 + 12, Y0 + 5, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 20, Y0 + 5, X0 + 27, Y0 + 5, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 5, Y0 + 5, X0 + 5, Y0 + 12, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 5, Y0 + 17, X0 + 5, Y0 + 25, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 27, Y0 + 5, X0 + 27, Y0 + 10, Ground::WallStone, HIGH_WALL);
  t.fill(X0 + 27, Y0 + 20, X0 + 27, Y0 + 25, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 5, Y0 + 25, X0 + 13, Y0 + 25, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 22, Y0 + 25, X0 + 27, Y0 + 25, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 11, Y0 + 12, X0 + 12, Y0 + 13, Ground::WallStone, HIGH_WALL);  // pillars
  t.fill(X0 + 20, Y0 + 12, X0 + 21, Y0 + 13, Ground::WallStone, HIGH_WALL);
  t.fill(X0 + 11, Y0 + 18, X0 + 11, Y0 + 18, Ground::WallStone, LOW_WALL);
  o.tree(50, 48, 16, 10, 15);  // menhir at the court's head
  o.prop(50, 48, 16, 16, 15);  // statue
  o.torch(50, 48, 8, 6);
  o.torch(50, 48, 24, 6);
  o.tall(50, 48, 13, 9, 0);  // braziers beside the menhir
  o.tall(50, 48, 19, 9, 0);
  o.tall(50, 48, 24, 21, 5);  // amphora
  o.monster(50, 48, 14, 19, "longsword", "WoodenShield", "KnightArmour");
  o.monster(50, 48, 23, 15, "Claymore", "NULL", "RedKnightArmour");
  o.loot(50, 48, 9, 21, "longsword", 3);
  o.tree(50, 48, 3, 28, 9);
  o.tree(50, 48, 29, 28, 11);
}

void village(Terrain& t, Objects& o) {
  // (50, 49): houses round a cobbled square where the roads cross, with a well in its middle.
  const int X0 = ox(50), Y0 = oy(49);
  auto house = [&](int x0, int y0, int x1, int y1) {
    t.fill(X0 + x0, Y0 + y0, X0 + x1, Y0 + y1, Ground::Roof, LOW_WALL + 1);
  };
  t.fill(X0 + 8, Y0 + 8, X0 + 26, Y0 + 21, Ground::PathCobble, WALK);
  house(2, 2, 9, 7);
  house(22, 2, 29, 7);
  house(2, 24, 8, 29);
  house(23, 24, 29, 29);
  t.path({{X0, Y0 + 14}, {X0 + 8, Y0 + 14}}, 1, Ground::PathDirt);
  t.path({{X0 + 26, Y0 + 15}, {X0 + 31, Y0 + 15}}, 1, Ground::PathDirt);
  t.path({{X0 + 17, Y0 + 0}, {X0 + 17, Y0 + 8}}, 1, Ground::PathDirt);
  t.path({{X0 + 17, Y0 + 21}, {X0 + 17, Y0 + 31}}, 1, Ground::PathDirt);
  o.prop(50, 49, 13, 12, 7);  // the well
  o.prop(50, 49, 10, 9, 4);   // barrels and crates by the houses
  o.prop(50, 49, 24, 9, 5);
  o.prop(50, 49, 21, 19, 9);  // a lamp
  o.prop(50, 49, 12, 8, 12);  // haystack
  o.pot(50, 49, 5, 9, 0, "dagger");
  o.pot(50, 49, 6, 9, 15);
  o.pot(50, 49, 25, 22, 20, "standardshield");
  o.pot(50, 49, 26, 9, 0);
  o.wide(50, 49, 4, 21, 10);
  o.torch(50, 49, 5, 8);
  o.torch(50, 49, 25, 8);
  o.tree(50, 49, 29, 19, 14);
}

void pond(Terrain& t, Objects& o) {
  // (51, 49): a pond with a deep middle, reeds and a bench.
  const int X0 = ox(51), Y0 = oy(49);
  t.disc(X0 + 18, Y0 + 22, 6.5f, Ground::Water, WALK - 1);
  t.disc(X0 + 18, Y0 + 22, 3.5f, Ground::DeepWater, WALK - 2);
  t.scatter(X0, Y0, X0 + 31, Y0 + 31, Ground::Grass, Ground::GrassFlowers, 0.1f, 51);
  o.foliage(51, 49, 10, 20, 10);
  o.foliage(51, 49, 11, 25, 10);
  o.foliage(51, 49, 26, 19, 25);
  o.wide(51, 49, 18, 12, 10);
  o.tree(51, 49, 6, 8, 2);
  o.tree(51, 49, 27, 28, 0);
  o.monster(51, 49, 24, 8, "shortsword", "WoodenShield", "BrownLeatherArmour");
}

void farm(Terrain& t, Objects& o) {
  // (49, 50): fields of mud with seedlings, a fence and hay.
  const int X0 = ox(49), Y0 = oy(50);
  for (int r = 0; r < 3; ++r)
    t.fill(X0 + 8, Y0 + 6 + r * 6, X0 + 24, Y0 + 9 + r * 6, Ground::Mud, WALK);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) o.mudPatch(49, 50, 10 + c * 4, 7 + r * 6 + (c % 2));
  for (int c = 0; c < 4; ++c) o.wide(49, 50, 9 + c * 4, 26, 5);  // the fence below the fields
  o.prop(49, 50, 28, 8, 12);
  o.prop(49, 50, 28, 14, 12);
  o.prop(49, 50, 4, 28, 13);
  o.tall(49, 50, 27, 22, 10);  // a sapling
  o.foliage(49, 50, 4, 4, 25);
}

void churchyard(Terrain& t, Objects& o) {
  // (50, 50): a walled graveyard on the road; the first room the world loads.
  const int X0 = ox(50), Y0 = oy(50);
  t.fillGround(X0 + 5, Y0 + 4, X0 + 29, Y0 + 27, Ground::GrassDark);
  t.ring(X0 + 4, Y0 + 3, X0 + 30, Y0 + 28, 1, Ground::WallStone, LOW_WALL);
  t.path({{X0 + 17, Y0 + 0}, {X0 + 18, Y0 + 31}}, 1,
         Ground::PathDirt);                                           // the road through both gates
  t.fill(X0 + 4, Y0 + 15, X0 + 4, Y0 + 16, Ground::GrassDark, WALK);  // a side gate to the west
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) o.prop(50, 50, 7 + c * 3, 6 + r * 5, 10);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) o.prop(50, 50, 22 + c * 3, 8 + r * 6, 10);
  o.tall(50, 50, 15, 5, 0);
  o.tall(50, 50, 21, 5, 0);
  o.tree(50, 50, 25, 24, 8);
  o.tree(50, 50, 7, 24, 9);
  o.foliage(50, 50, 12, 22, 25);
  o.monster(50, 50, 10, 17, "battleaxe", "NULL", "KnightArmour2");  // where a new monster stands
}

void keepGrounds(Terrain& t, Objects& o) {
  // (51, 50): the approach to the keep's north gate, flanked by low walls with torches.
  const int X0 = ox(51), Y0 = oy(50);
  t.fill(X0 + 10, Y0 + 18, X0 + 12, Y0 + 27, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 19, Y0 + 18, X0 + 21, Y0 + 27, Ground::WallStone, LOW_WALL);
  t.fill(X0 + 13, Y0 + 18, X0 + 18, Y0 + 31, Ground::PathStone, WALK);
  o.torch(51, 50, 11, 28);  // on the walls' south faces
  o.torch(51, 50, 20, 28);
  o.tall(51, 50, 13, 19, 0);
  o.tall(51, 50, 18, 19, 0);
  o.prop(51, 50, 24, 10, 11);  // fences
  o.prop(51, 50, 28, 10, 11);
  o.tree(51, 50, 4, 6, 1);
  o.tree(51, 50, 26, 26, 2);
  o.monster(51, 50, 24, 20, "longsword", "standardshield", "KnightArmour3");
}

void marsh(Terrain& t, Objects& o) {
  // (50, 51): a marsh of mud and puddles west of the keep, with dead trees and mushrooms.
  const int X0 = ox(50), Y0 = oy(51);
  t.scatter(X0, Y0, X0 + 31, Y0 + 31, Ground::Grass, Ground::Mud, 0.3f, 61);
  t.disc(X0 + 6, Y0 + 6, 3.0f, Ground::Water, WALK - 1);
  t.disc(X0 + 26, Y0 + 24, 3.5f, Ground::Water, WALK - 1);
  t.disc(X0 + 9, Y0 + 25, 2.5f, Ground::Water, WALK - 1);
  o.tree(50, 51, 25, 6, 8);
  o.tree(50, 51, 5, 16, 9);
  o.pot(50, 51, 12, 10, 30);
  o.pot(50, 51, 23, 17, 30);
  o.foliage(50, 51, 20, 8, 10);
  o.monster(50, 51, 22, 20, "StaffOfRa", "NULL", "BlueMageRobe");
}

void southLands(Terrain& t, Objects& o) {
  // (49, 52): a hedge garden; (50, 52): a chasm crossed by a stone bridge to a shrine.
  const int X0 = ox(49), Y0 = oy(52);
  for (int i = 0; i < 3; ++i) {
    t.fill(X0 + 4 + i * 8, Y0 + 4, X0 + 5 + i * 8, Y0 + 20, Ground::Hedge, LOW_WALL);
    t.fill(X0 + 4 + i * 8, Y0 + 4 + (i % 2) * 16, X0 + 11 + i * 8, Y0 + 5 + (i % 2) * 16,
           Ground::Hedge, LOW_WALL);
  }
  o.wide(49, 52, 14, 12, 0);
  o.foliage(49, 52, 8, 10, 25);
  o.tall(49, 52, 22, 14, 5);

  const int CX = ox(50);
  t.fill(CX, Y0 + 9, CX + 31, Y0 + 14, Ground::Pit, 1);
  t.fill(CX + 16, Y0 + 9, CX + 18, Y0 + 14, Ground::Flagstone, WALK);  // the bridge
  t.fill(CX + 12, Y0 + 17, CX + 23, Y0 + 25, Ground::PathStone, WALK);
  o.prop(50, 52, 17, 22, 15);  // statue of the shrine
  o.tall(50, 52, 13, 18, 0);
  o.tall(50, 52, 22, 18, 0);
  o.pot(50, 52, 14, 24, 20, "Claymore");
  o.loot(50, 52, 20, 23, "longbow", 9);
  o.tree(50, 52, 5, 4, 3);
  o.tree(50, 52, 27, 20, 12);

  // (51, 52): a rocky shore.
  const int RX = ox(51);
  t.disc(RX + 10, Y0 + 14, 4, Ground::WallRock, LOW_WALL);
  o.tree(51, 52, 20, 8, 10);
  o.tree(51, 52, 24, 18, 12);  // a palm by the sea
}

void beach(Objects& o) {
  // The coast rooms (52, 48 .. 52): palms, rocks and a wreck's crates on the sand.
  o.tree(52, 48, 4, 10, 12);
  o.tree(52, 49, 1, 26, 12);
  o.prop(52, 50, 3, 14, 5);
  o.prop(52, 50, 8, 20, 4);
  o.pot(52, 50, 5, 18, 15, "battleaxe");
  o.monster(52, 50, 6, 24, "greatclub", "NULL", "GreyLeatherArmour");
  o.tree(52, 51, 5, 8, 12);
  o.prop(52, 51, 3, 20, 3);
}

// --- The keep (51, 51), an interior room, and the cellar below it ------------------------------

void keep(Terrain& t, Objects& o) {
  const int X0 = ox(KEEP_X), Y0 = oy(KEEP_Y);
  auto fill = [&](int x0, int y0, int x1, int y1, Ground g, int h) {
    t.fill(X0 + x0, Y0 + y0, X0 + x1, Y0 + y1, g, h);
  };
  fill(0, 0, 31, 31, Ground::Flagstone, WALK);
  t.ring(X0, Y0, X0 + 31, Y0 + 31, 2, Ground::WallStone, HIGH_WALL);
  fill(15, 0, 17, 1, Ground::Carpet, WALK);     // the north gate
  fill(0, 14, 1, 16, Ground::Flagstone, WALK);  // the west door
  fill(15, 2, 17, 19, Ground::Carpet, WALK);    // a runner down the hall
  // The hall's pillars and the wall across the south with two doorways.
  for (const int px : {6, 25})
    for (const int py : {6, 12}) fill(px, py, px + 1, py + 1, Ground::WallStone, HIGH_WALL);
  fill(2, 20, 29, 20, Ground::WallStone, HIGH_WALL);
  fill(7, 20, 8, 20, Ground::Flagstone, WALK);
  fill(22, 20, 23, 20, Ground::WoodFloor, WALK);
  fill(16, 21, 16, 29, Ground::WallStone, HIGH_WALL);
  // South-west: the pit into the cellar; south-east: the stairs down (a portal on a landing).
  fill(5, 23, 10, 27, Ground::Pit, 1);
  fill(17, 21, 29, 29, Ground::WoodFloor, WALK);
  fill(23, 24, 27, 27, Ground::CheckerFloor, WALK);

  o.portal(KEEP_X, KEEP_Y, 25, 25, "Up", 32);
  for (const int cx : {4, 10, 21, 27}) o.torch(KEEP_X, KEEP_Y, cx, 2);
  o.torch(KEEP_X, KEEP_Y, 4, 21);
  o.torch(KEEP_X, KEEP_Y, 26, 21);
  o.tall(KEEP_X, KEEP_Y, 3, 3, 0);
  o.tall(KEEP_X, KEEP_Y, 28, 3, 0);
  o.tall(KEEP_X, KEEP_Y, 3, 18, 5);
  o.tall(KEEP_X, KEEP_Y, 28, 18, 5);
  o.pot(KEEP_X, KEEP_Y, 13, 28, 20, "StaffOfRa");
  o.pot(KEEP_X, KEEP_Y, 3, 28, 0);
  o.pot(KEEP_X, KEEP_Y, 18, 28, 15);
  o.prop(KEEP_X, KEEP_Y, 28, 28, 4);
  o.wide(KEEP_X, KEEP_Y, 21, 8, 10);
  o.monster(KEEP_X, KEEP_Y, 16, 10, "Claymore", "NULL", "RedKnightArmour");
  o.monster(KEEP_X, KEEP_Y, 20, 25, "StaffOfRa", "NULL", "MageRobe2");
}

void cellar(Terrain& t, Objects& o) {
  // Dim stone halls under the keep. Every cell under the keep's portal and pit is floor, so a
  // traveller or a faller lands on its feet; the way back up is a portal facing down.
  t.fill(0, 0, 31, 31, Ground::WallDungeon, HIGH_WALL, true);
  t.fill(3, 3, 28, 28, Ground::Flagstone, WALK, true);
  t.fill(2, 2, 29, 2, Ground::WallDungeon, LOW_WALL, true);
  for (const int px : {8, 15, 22})
    for (const int py : {7, 18}) t.fill(px, py, px, py, Ground::WallDungeon, HIGH_WALL, true);
  t.fill(3, 13, 28, 14, Ground::Water, WALK - 1, true);  // an underground stream
  t.fill(11, 13, 12, 14, Ground::Flagstone, WALK, true);
  t.fill(24, 13, 25, 14, Ground::Flagstone, WALK, true);
  t.fill(23, 20, 27, 22, Ground::CheckerFloor, WALK, true);
  t.fill(4, 4, 7, 6, Ground::Cobble, WALK, true);  // a storeroom floor

  o.portal(CELLAR_X, CELLAR_Y, 25, 21, "Down", 32);
  for (const int cx : {5, 12, 19, 26}) o.torch(CELLAR_X, CELLAR_Y, cx, 3);
  o.tall(CELLAR_X, CELLAR_Y, 4, 25, 0);
  o.tall(CELLAR_X, CELLAR_Y, 27, 25, 0);
  o.pot(CELLAR_X, CELLAR_Y, 5, 5, 20, "Claymore");
  o.pot(CELLAR_X, CELLAR_Y, 6, 5, 0);
  o.pot(CELLAR_X, CELLAR_Y, 26, 5, 15, "longbow");
  o.prop(CELLAR_X, CELLAR_Y, 20, 5, 4);
  o.loot(CELLAR_X, CELLAR_Y, 16, 26, "StaffOfRa", 7);
  o.monster(CELLAR_X, CELLAR_Y, 12, 22, "greatclub", "NULL", "KnightArmour4");
  o.monster(CELLAR_X, CELLAR_Y, 18, 9, "battleaxe", "standardshield", "KnightArmour");
}

}  // namespace

StarterWorld buildStarterWorld() {
  StarterWorld w;
  Objects o(w.objects);
  Terrain& land = w.land;
  land.fill(0, 0, land.width() - 1, land.height() - 1, Ground::Grass, WALK);

  // Patches of darker grass, flowers and tall grass over the open land.
  for (int i = 0; i < 40; ++i) {
    const float cx = 8 + static_cast<float>(cellHash(i, 0, 81) % 120),
                cy = 8 + static_cast<float>(cellHash(i, 1, 81) % 144);
    const Ground kinds[] = {Ground::GrassDark, Ground::GrassFlowers, Ground::TallGrass,
                            Ground::GrassDark};
    land.patch(cx, cy, 2.5f + static_cast<float>(cellHash(i, 2, 81) % 4), Ground::Grass,
               kinds[i % 4], 82 + i);
  }
  forests(land, o);
  hills(land, o);
  meadows(land, o);
  ruins(land, o);
  farm(land, o);
  churchyard(land, o);
  marsh(land, o);
  southLands(land, o);
  village(land, o);
  pond(land, o);
  keepGrounds(land, o);
  roads(land);
  keep(land, o);  // after the roads: its walls stand over the tracks that lead to its doors
  rimAndSea(land);
  beach(o);
  cellar(w.cellar, o);

  for (int Y = FIRST_Y; Y < FIRST_Y + ROOMS; ++Y)
    for (int X = FIRST_X; X < FIRST_X + ROOMS; ++X) {
      RoomPlan room;
      room.x = X;
      room.y = Y;
      room.cellX = ox(X);
      room.cellY = oy(Y);
      if (X == KEEP_X && Y == KEEP_Y) {
        room.environment = ENV_INTERIOR;
        room.belowX = CELLAR_X;
        room.belowY = CELLAR_Y;
      }
      w.rooms.push_back(room);
    }
  RoomPlan below;
  below.x = CELLAR_X;
  below.y = CELLAR_Y;
  below.inCellar = true;
  below.environment = ENV_INTERIOR;
  below.aboveX = KEEP_X;
  below.aboveY = KEEP_Y;
  w.rooms.push_back(below);
  return w;
}

}  // namespace worldmaker
