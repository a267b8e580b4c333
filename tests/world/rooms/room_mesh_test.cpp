// Room meshes: texture coordinates, which faces a cell gets, the built mesh against the quad
// builders' merge, and the pick cubes.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"
#include "platform/console.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "tests/world/world_test_support.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

class RoomMesh : public FreshState<resetWorldState> {};

// A room of one w by h layer of the given tile set, every cell top tile 1 at height 4.
std::shared_ptr<Map> flatRoom(int w, int h, int tileset = 0, int height = 4) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(w, h, tileset);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      layer->t(x, y) = 1;
      layer->th(x, y) = height;
    }
  return room;
}

std::shared_ptr<TSurface> onlySurface(const TMesh& mesh) {
  EXPECT_EQ(mesh.CountSurfaces(), 1);
  return mesh.GetSurface(1);
}

// The room mesh as the quad builders make it: each quad a mesh of its own merged into the room's.
std::shared_ptr<TMesh> referenceBuild(const Plane& layer, int frames) {
  auto mesh = TMesh::CreateMesh(nullptr);
  const int w = layer.w, h = layer.h;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int H = layer.th(x, y);
      if (layer.t(x, y) <= 0 || H <= 0) continue;
      Map::CreateTopQuad(x, H, h - y, mesh, layer.t(x, y), frames);
      const int F = Map::faceTileIndex(layer.tf(x, y));
      if (y == h - 1)
        Map::CreateFrontQuad(x, H, h - y, mesh, float(F), float(H - 1), frames);
      else if (layer.th(x, y + 1) < H)
        Map::CreateFrontQuad(x, H, h - y, mesh, float(F), float(H - layer.th(x, y + 1)), frames);
      const int S = Map::faceTileIndex(layer.ts(x, y));
      if (x == 0)
        Map::CreateLeftQuad(x, H, h - y, mesh, S, H - 1, frames);
      else if (layer.th(x - 1, y) < H)
        Map::CreateLeftQuad(x, H, h - y, mesh, S, H - layer.th(x - 1, y), frames);
      if (x == w - 1)
        Map::CreateRightQuad(x, H, h - y, mesh, S, H - 1, frames);
      else if (layer.th(x + 1, y) < H)
        Map::CreateRightQuad(x, H, h - y, mesh, S, H - layer.th(x + 1, y), frames);
    }
  return mesh;
}

// Bitwise equality of the vertex arrays actually in use, and of the triangles.
void expectSameSurface(const TSurface& a, const TSurface& b) {
  ASSERT_EQ(a.no_verts, b.no_verts);
  ASSERT_EQ(a.no_tris, b.no_tris);
  const auto same = [](const std::vector<float>& x, const std::vector<float>& y, std::size_t n) {
    return std::memcmp(x.data(), y.data(), n * sizeof(float)) == 0;
  };
  const std::size_t n = static_cast<std::size_t>(a.no_verts);
  EXPECT_TRUE(same(a.vert_coords, b.vert_coords, n * 3));
  EXPECT_TRUE(same(a.vert_tex_coords0, b.vert_tex_coords0, n * 2));
  EXPECT_TRUE(same(a.vert_tex_coords1, b.vert_tex_coords1, n * 2));
  EXPECT_TRUE(same(a.vert_norm, b.vert_norm, n * 3));
  EXPECT_TRUE(same(a.vert_col, b.vert_col, n * 4));
  for (int t = 0; t < a.no_tris; ++t)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(a.TriangleVertex(t, c), b.TriangleVertex(t, c)) << t;
  EXPECT_TRUE(TBrush::CompareBrushes(a.brush, b.brush));
}

// Quads of the built mesh whose four corners all lie at engine x (unscaled) = xPlane.
int quadsInPlaneX(const TSurface& s, float xPlane) {
  int count = 0;
  for (int q = 0; q < s.no_verts / 4; ++q) {
    bool all = true;
    for (int c = 0; c < 4; ++c) all = all && s.VertexX(q * 4 + c) == xPlane;
    // top quads span x .. x + 1, so only vertical side quads lie in one x plane
    count += all ? 1 : 0;
  }
  return count;
}

}  // namespace

TEST_F(RoomMesh, TextureCoordinates) {
  EXPECT_FLOAT_EQ(Map::GetUCoordsL(65, 4096), 0.015625f);
  EXPECT_FLOAT_EQ(Map::GetUCoordsR(65, 4096), 0.03125f);
  EXPECT_FLOAT_EQ(Map::GetVCoordsT(40, 4096, 0.5f), 0.00390625f);
  EXPECT_FLOAT_EQ(Map::GetVCoordsB(40, 4096, 0.5f), 0.00390625f + 0.5f / 64);
  EXPECT_FLOAT_EQ(Map::GetUCoordsL(17, 256), 1.0f / 16);
  // The left edge of the column of n, the remainder of n by the sheet's row taken on reals: for
  // large, negative and not exactly real tile indices too, and sheets of other sizes.
  const struct {
    int n, frames;
    float u;
  } columns[] = {
      {8127, 256, 15.0f / 16},           {8127, 4096, 63.0f / 64},
      {-16319, 4096, -63.0f / 64},       {-17, 256, -1.0f / 16},
      {(1 << 24) + 1, 4096, 0},          {-(1 << 24) - 3, 4096, -4.0f / 64},
      {(1 << 24) - 1, 4096, 63.0f / 64}, {100, 1000, 5 / std::sqrt(1000.0f)},
  };
  for (const auto& c : columns)
    EXPECT_FLOAT_EQ(Map::GetUCoordsL(c.n, c.frames), c.u) << c.n << " on " << c.frames;
  EXPECT_EQ(Map::faceTileIndex(70), 134);
  EXPECT_EQ(Map::faceTileIndex(63), 63);
  EXPECT_EQ(Map::faceTileIndex(128), 256);

  // A top quad of tile 65 spans v 0.015625 (far edge) to 0.03125 (near edge).
  auto quad = Map::CreateTopQuad(0, 4, 1, nullptr, 65, 4096);
  const auto s = onlySurface(*quad);
  ASSERT_EQ(s->no_verts, 4);
  EXPECT_FLOAT_EQ(s->VertexV(0), 0.03125f);
  EXPECT_FLOAT_EQ(s->VertexV(2), 0.015625f);
  EXPECT_FLOAT_EQ(s->VertexU(0), 0.015625f);
  EXPECT_FLOAT_EQ(s->VertexU(1), 0.03125f);
  // Moved to (x, H, row).
  EXPECT_FLOAT_EQ(s->VertexY(0), 4);
  EXPECT_FLOAT_EQ(s->VertexZ(0), 1);
  EXPECT_FLOAT_EQ(s->VertexZ(2), 2);
  quad->FreeEntity();
}

TEST_F(RoomMesh, FacesWhereTheGroundFallsAway) {
  // One row of three cells: heights 5, 5, 4; the last cell's top tile is 0.
  auto room = flatRoom(3, 1, 0, 5);
  auto layer = room->activePlane();
  layer->th(2, 0) = 4;
  layer->t(2, 0) = 0;
  room->regen(0, 0);
  ASSERT_NE(room->worldMesh, nullptr);
  const auto s = onlySurface(*room->worldMesh);
  // Cells 0 and 1 only: each a top and a front (last row); cell 0 a left border face, cell 1 a
  // right face of drop 1 over the empty cell, which still counts by its height.
  EXPECT_EQ(s->no_verts, 4 * (2 + 2 + 1 + 1));
  EXPECT_EQ(quadsInPlaneX(*s, 0), 1) << "the left border face";
  EXPECT_EQ(quadsInPlaneX(*s, 1), 0) << "no face between cells of equal height";
  ASSERT_EQ(quadsInPlaneX(*s, 2), 1) << "the right face of cell 1";
  // The right face runs from level 4 to 5 (drop 1).
  float lo = 99, hi = -99;
  for (int q = 0; q < s->no_verts / 4; ++q) {
    bool inPlane = true;
    for (int c = 0; c < 4; ++c) inPlane = inPlane && s->VertexX(q * 4 + c) == 2;
    for (int c = 0; inPlane && c < 4; ++c) {
      lo = std::min(lo, s->VertexY(q * 4 + c));
      hi = std::max(hi, s->VertexY(q * 4 + c));
    }
  }
  EXPECT_FLOAT_EQ(lo, 4);
  EXPECT_FLOAT_EQ(hi, 5);

  // Raising the empty cell to the same height removes the face: only heights are compared.
  layer->th(2, 0) = 5;
  room->regen(1, 0);
  EXPECT_EQ(quadsInPlaneX(*onlySurface(*room->worldMesh), 2), 0);
}

TEST_F(RoomMesh, FlatRoomAtHeightOneHasDegenerateBorderFaces) {
  auto room = flatRoom(4, 4, 0, 1);
  room->regen(0, 0);
  const auto s = onlySurface(*room->worldMesh);
  // 16 tops, 4 front faces on the last row, 4 left and 4 right border faces, all of drop 0.
  EXPECT_EQ(s->no_verts, 4 * (16 + 4 + 4 + 4));
  for (int v = 0; v < s->no_verts; ++v) ASSERT_FLOAT_EQ(s->VertexY(v), 1);
}

TEST_F(RoomMesh, BuildMatchesTheQuadBuildersMerge) {
  // Layers of every tile set and of three sizes, with tops over the whole sheet (mirrored ones
  // too), heights from 0 to 9 and faces over the whole face sheet; each built after a build of
  // other content whose arrays were then written all over (as if normals and second texture
  // coordinates had been set): a rebuild takes over that storage, and must still come out as a
  // fresh build.
  for (const int tileset : {0, 1, 2, 3})
    for (const int size : {16, 32, 64}) {
      SCOPED_TRACE(testing::Message() << "tile set " << tileset << ", " << size << " cells");
      auto room = std::make_shared<Map>();
      auto layer = room->addPlane(size, size, tileset);
      unsigned seed = 12345u + unsigned(tileset * 100 + size);
      const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
      };
      for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
          layer->t(x, y) = 1 + (x + y) % 2;
          layer->th(x, y) = 4 + 3 * ((x * 7 + y) % 2);
        }
      room->regen(0, 0);
      const auto first = onlySurface(*room->worldMesh);
      for (int v = 0; v < first->no_verts; ++v) {
        first->VertexNormal(v, 0.5f, -1, 2);
        first->VertexTexCoords(v, 3, 4, 0, 1);
        first->VertexColor(v, 9, 8, 7, 0.5f);
      }

      const int tops = 2 * (tileset == 0 ? 4096 : 256);
      for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
          layer->t(x, y) = next(8) == 0 ? 0 : 1 + next(tops - 1);
          layer->th(x, y) = next(10) == 0 ? 0 : 1 + next(9);
          layer->tf(x, y) = next(4096);
          layer->ts(x, y) = next(4096);
        }
      room->regen(1, 0);
      layer->reloadTiles();
      auto reference = referenceBuild(*layer, layer->tilesPerSheet);
      expectSameSurface(*onlySurface(*room->worldMesh), *onlySurface(*reference));
      EXPECT_FLOAT_EQ(room->worldMesh->EntityScaleY(), 0.65f);
      EXPECT_FLOAT_EQ(room->worldMesh->EntityScaleZ(), 1.3f);
      reference->FreeEntity();
      room->worldMesh->FreeEntity();
    }
}

// A crafted room file with face tiles of 2^24 and more and a drop of 2^26 levels would overflow
// the face texture rows when its mesh is built. The reader keeps every value a real room holds and
// reads the rest in range, with one line for the layer.
TEST_F(RoomMesh, TileValuesAndHeightsPastWhatARoomCanMeanAreReadInRange) {
  Map crafted;
  auto made = crafted.addPlane(3, 1, 0);
  const int cells[3][4] = {
      {1, 1 << 26, 1 << 24, INT_MIN},  // top, height, front, side
      {8191, 19, -8191, 8191},         // the largest values a room holds
      {-9000, INT_MAX, 8192, -8192},
  };
  for (int x = 0; x < 3; ++x) {
    made->t(x, 0) = cells[x][0];
    made->th(x, 0) = cells[x][1];
    made->tf(x, 0) = cells[x][2];
    made->ts(x, 0) = cells[x][3];
  }
  auto room = std::make_shared<Map>();
  platform::ConsoleCapture console;
  room->decode(*crafted.encode());
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(console.lines()[0],
            "ROOM: layer 1 of 1 holds 7 tile values or heights out of range; tiles read as 0, "
            "heights as 1024");
  const auto& layer = *room->activePlane();
  const int read[3][4] = {{1, 1024, 0, 0}, {8191, 19, -8191, 8191}, {0, 1024, 0, 0}};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(layer.t(x, 0), read[x][0]) << x;
    EXPECT_EQ(layer.th(x, 0), read[x][1]) << x;
    EXPECT_EQ(layer.tf(x, 0), read[x][2]) << x;
    EXPECT_EQ(layer.ts(x, 0), read[x][3]) << x;
  }
  room->regen(0, 0);  // the sanitizer build stops here on an overflow
  ASSERT_NE(room->worldMesh, nullptr);
  EXPECT_GT(onlySurface(*room->worldMesh)->no_verts, 0);
}

TEST_F(RoomMesh, RegenKeepsAnExistingMeshUnlessForcedAndDefersWithADelay) {
  auto room = flatRoom(2, 2);
  room->regen(0, 5);
  EXPECT_EQ(room->wait, 5);
  EXPECT_EQ(room->worldMesh, nullptr);
  room->regen(0, 0);
  const auto first = room->worldMesh;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(room->frames, 4096);
  room->regen(0, 0);
  EXPECT_EQ(room->worldMesh, first);
  room->regen(1, 0);
  EXPECT_NE(room->worldMesh, first);
  EXPECT_TRUE(first->Freed());
}

TEST_F(RoomMesh, TopDownViewBuildsNoMeshAndKeepsTheBuildPending) {
  auto room = flatRoom(2, 2);
  EditState::viewMode = EditState::VIEW_TOPDOWN;
  room->regen(0, 0);
  EXPECT_EQ(room->worldMesh, nullptr);
  EXPECT_EQ(room->wait, 1);
  EditState::viewMode = EditState::VIEW_3D;
  room->regen(0, 0);
  EXPECT_NE(room->worldMesh, nullptr);
}

TEST_F(RoomMesh, PickCubesStandOnTheirCellsAndFollowTheLayerSize) {
  auto room = flatRoom(32, 32);
  room->activePlane()->th(3, 7) = 6;
  room->generatePickArray();
  ASSERT_EQ(Map::generatedPickArray, 1);
  ASSERT_EQ(Map::pickW, 32);
  const auto cube = Map::pickCube(3, 7);
  ASSERT_NE(cube, nullptr);
  EXPECT_FLOAT_EQ(cube->EntityX(), 3.5f);
  EXPECT_FLOAT_EQ(cube->EntityY(), 6 * 0.325f + 0.1f);
  EXPECT_FLOAT_EQ(cube->EntityZ(), (32 - 7 + 0.5f) * 1.3f);
  EXPECT_FLOAT_EQ(cube->EntityScaleY(), 6 * 0.65f * 0.5f);
  EXPECT_EQ(cube->pick_mode, 2);

  // A later call reuses the cubes; a layer of another size gets a grid of its own size.
  room->generatePickArray();
  EXPECT_EQ(Map::pickCube(3, 7), cube);
  auto small = flatRoom(8, 40);
  small->generatePickArray();
  EXPECT_EQ(Map::pickW, 8);
  EXPECT_EQ(Map::pickH, 40);
  EXPECT_TRUE(cube->Freed());
  EXPECT_NE(Map::pickCube(7, 39), nullptr);
  EXPECT_EQ(Map::pickCube(8, 0), nullptr);
  EXPECT_FLOAT_EQ(Map::pickCube(7, 39)->EntityZ(), (40 - 39 + 0.5f) * 1.3f);

  auto picked = Map::pickCube(1, 1);
  EditState::oldPick = picked;
  Map::clearPickArray();
  EXPECT_TRUE(EditState::oldPick.expired());
}

TEST_F(RoomMesh, ScrollFactorOfTheTopDownView) {
  EXPECT_FLOAT_EQ(Map::scrollFactor(32, 32, 4, 1024), 1);
  EXPECT_FLOAT_EQ(Map::scrollFactor(64, 32, 1, 256), (1024.0f - 256) / (512 - 256));
  EXPECT_FLOAT_EQ(Map::scrollFactor(16, 32, 1, 256), 0);
  // A game layer exactly as wide in pixels as the screen: no divisor, the layer scrolls at 1.
  EXPECT_FLOAT_EQ(Map::scrollFactor(40, 32, 2, 1024), 1);
}
