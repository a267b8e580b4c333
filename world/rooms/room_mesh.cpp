// Room meshes: a room's active layer as one textured mesh. For every cell a flat top quad at the
// cell's height, and vertical quads down the front, left and right edges where the ground falls
// away. Texture coordinates address the tile sheet by tile index.
//
// The build appends every quad straight to the mesh's one surface instead of making each quad a
// mesh of its own and merging it (what the quad builders do): the vertices, their order and values
// and the triangles come out the same (tests/world/rooms/room_mesh_test.cpp compares the two),
// without a mesh, a surface and an entity-list entry per quad.

#include <cmath>
#include <string>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"

std::shared_ptr<TTexture> Map::tex;

namespace {

// One quad before it is moved into place: corner positions and texture coordinates (u, v, w) in
// the room's unscaled space, and its two triangles as corner numbers.
struct QuadShape {
  float pos[4][3];
  float uvw[4][3];
  int tris[6];
};

float sheetRow(int frames) { return std::sqrt(static_cast<float>(frames)); }

QuadShape topQuad(int tile, int frames) {
  const float l = Map::GetUCoordsL(tile, frames), r = Map::GetUCoordsR(tile, frames);
  const float b = 2 * Map::GetVCoordsB(tile, frames, 1), t = 2 * Map::GetVCoordsT(tile, frames, 1);
  return {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},
          {{l, b, 0}, {r, b, 0}, {l, t, 0}, {r, t, 0}},
          {0, 2, 1, 1, 2, 3}};
}

QuadShape frontQuad(float tile, float drop, int frames) {
  const float k = sheetRow(frames);
  const int f = static_cast<int>(tile);
  // The face shows `drop` half-tile rows from the face tile's row down.
  const int bottom = static_cast<int>(tile + (drop - 1) * k);
  const float l = Map::GetUCoordsL(f, frames), r = Map::GetUCoordsR(f, frames);
  const float b = Map::GetVCoordsB(bottom, frames, 0.5f), t = Map::GetVCoordsT(f, frames, 0.5f);
  return {{{0, 0, 0}, {1, 0, 0}, {0, drop, 0}, {1, drop, 0}},
          {{l, b, 0}, {r, b, 0}, {l, t, 0}, {r, t, 0}},
          {0, 2, 1, 1, 2, 3}};
}

QuadShape sideQuad(bool right, int tile, int drop, int frames) {
  const float k = sheetRow(frames);
  const int bottom = static_cast<int>(static_cast<float>(tile) + k * static_cast<float>(drop - 1));
  const float l = Map::GetUCoordsL(tile, frames), r = Map::GetUCoordsR(tile, frames);
  const float b = Map::GetVCoordsB(bottom, frames, 1), t = Map::GetVCoordsT(tile, frames, 1);
  const float d = static_cast<float>(drop);
  if (right)
    return {{{1, 0, 0}, {1, 0, 1}, {1, d, 0}, {1, d, 1}},
            {{l, b, 0.5f}, {r, b, 0.5f}, {l, t, 0.5f}, {r, t, 0.5f}},
            {0, 2, 1, 1, 2, 3}};
  return {{{0, 0, 0}, {0, 0, 1}, {0, d, 0}, {0, d, 1}},
          {{r, b, 0.5f}, {l, b, 0.5f}, {r, t, 0.5f}, {l, t, 0.5f}},
          {0, 1, 2, 1, 3, 2}};
}

// Appends the quad moved by (ox, oy, oz) to the surface.
void appendQuad(const std::shared_ptr<TSurface>& surf, const QuadShape& q, float ox, float oy,
                float oz) {
  const int first = CountVertices(surf);
  for (int c = 0; c < 4; ++c)
    AddVertex(surf, q.pos[c][0] + ox, q.pos[c][1] + oy, q.pos[c][2] + oz, q.uvw[c][0], q.uvw[c][1],
              q.uvw[c][2]);
  AddTriangle(surf, first + q.tris[0], first + q.tris[1], first + q.tris[2]);
  AddTriangle(surf, first + q.tris[3], first + q.tris[4], first + q.tris[5]);
}

// The quad as a mesh of its own, moved into place, then merged into target and freed.
std::shared_ptr<TMesh> buildQuad(const QuadShape& q, float ox, float oy, float oz,
                                 const std::shared_ptr<TMesh>& target) {
  auto quad = CreateMesh(nullptr);
  appendQuad(CreateSurface(quad), q, 0, 0, 0);
  PositionMesh(quad, ox, oy, oz);
  if (!target) return quad;
  AddMesh(quad, target);
  FreeEntity(quad);
  return target;
}

}  // namespace

float Map::GetUCoordsL(int n, int frames) {
  const float k = sheetRow(frames);
  // The remainder of n by the sheet's row as the integers give it, where that is exactly what the
  // real remainder gives: a whole row (16 or 64 on the tile sheets) and n a whole real. The real
  // remainder of a large tile index by a small row takes many steps.
  const int row = static_cast<int>(k);
  if (static_cast<float>(row) == k && row > 0 && n > -(1 << 24) && n < (1 << 24))
    return static_cast<float>(n % row) / k;
  return static_cast<float>(static_cast<int>(std::fmod(static_cast<float>(n), k))) / k;
}

float Map::GetUCoordsR(int n, int frames) { return GetUCoordsL(n, frames) + 1 / sheetRow(frames); }

float Map::GetVCoordsT(int n, int frames, float s) {
  const float k = sheetRow(frames);
  return 0.5f * s * static_cast<float>(static_cast<int>((static_cast<float>(n) / k) / s)) / k;
}

float Map::GetVCoordsB(int n, int frames, float s) {
  return GetVCoordsT(n, frames, s) + 0.5f / sheetRow(frames);
}

int Map::faceTileIndex(int value) { return value % 64 + (value / 64) * 128; }

std::shared_ptr<TMesh> Map::CreateTopQuad(int x, int level, int row,
                                          const std::shared_ptr<TMesh>& target, int tile,
                                          int frames) {
  return buildQuad(topQuad(tile, frames), float(x), float(level), float(row), target);
}

std::shared_ptr<TMesh> Map::CreateFrontQuad(int x, int level, int row,
                                            const std::shared_ptr<TMesh>& target, float tile,
                                            float drop, int frames) {
  return buildQuad(frontQuad(tile, drop, frames), float(x), float(level) - drop, float(row),
                   target);
}

std::shared_ptr<TMesh> Map::CreateLeftQuad(int x, int level, int row,
                                           const std::shared_ptr<TMesh>& target, int tile, int drop,
                                           int frames) {
  return buildQuad(sideQuad(false, tile, drop, frames), float(x), float(level - drop), float(row),
                   target);
}

std::shared_ptr<TMesh> Map::CreateRightQuad(int x, int level, int row,
                                            const std::shared_ptr<TMesh>& target, int tile,
                                            int drop, int frames) {
  return buildQuad(sideQuad(true, tile, drop, frames), float(x), float(level - drop), float(row),
                   target);
}

int Map::regen(int force, int delay) {
  if (worldMesh && force == 0) return 0;
  if (delay > 0) {
    wait = delay;
    return 0;
  }
  const auto layer = activePlane();
  if (!layer) return 0;
  layer->reloadTiles();
  frames = layer->tilesPerSheet;
  if (EditState::viewMode == EditState::VIEW_TOPDOWN) {
    // No mesh in the top-down view: the build stays pending and runs once the 3D view is back,
    // replacing the mesh of a room edited meanwhile.
    wait = 1;
    rebuildPending = rebuildPending || force != 0;
    return 0;
  }
  rebuildPending = false;
  if (cam) CameraClsColor(cam, 102, 153, 255);
  if (isCurrentRoom(this) && EditState::mode == EditState::MODE_EDIT) {
    if (force) clearPickArray();
    generatePickArray();
  }

  // The old mesh's surface lends its storage to the new one: a rebuild takes no new memory.
  std::shared_ptr<TSurface> spare;
  if (worldMesh) {
    spare = GetSurface(worldMesh, 1);
    FreeEntity(worldMesh);
  }
  worldMesh = CreateMesh(nullptr);
  const int started = platform::MilliSecs();

  const int w = layer->w, h = layer->h;
  const IntGrid &t = layer->t, &th = layer->th, &tf = layer->tf, &ts = layer->ts;
  // How far each face of a cell drops to its neighbour (to the ground at the layer's edge); -1
  // when the neighbour is as high or higher and the face is not built.
  auto frontDrop = [&](int x, int y, int height) {
    return y == h - 1 ? height - 1 : (th(x, y + 1) < height ? height - th(x, y + 1) : -1);
  };
  auto leftDrop = [&](int x, int y, int height) {
    return x == 0 ? height - 1 : (th(x - 1, y) < height ? height - th(x - 1, y) : -1);
  };
  auto rightDrop = [&](int x, int y, int height) {
    return x == w - 1 ? height - 1 : (th(x + 1, y) < height ? height - th(x + 1, y) : -1);
  };
  // The quads counted first, so that the surface's arrays are made once at their final size.
  int quads = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const int height = th(x, y);
      if (t(x, y) <= 0 || height <= 0) continue;
      quads += 1 + (frontDrop(x, y, height) >= 0) + (leftDrop(x, y, height) >= 0) +
               (rightDrop(x, y, height) >= 0);
    }
  }
  // The merged mesh of the quad builders has one surface with a copy of a quad's default brush.
  const auto surf = CreateSurface(worldMesh);
  ReserveSurface(surf, 4 * quads, 2 * quads, spare);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const int height = th(x, y);
      if (t(x, y) <= 0 || height <= 0) continue;
      const float ox = float(x), oz = float(h - y);
      appendQuad(surf, topQuad(t(x, y), frames), ox, float(height), oz);

      const int front = faceTileIndex(tf(x, y));
      int drop = frontDrop(x, y, height);
      if (drop >= 0) {
        const float d = float(drop);
        appendQuad(surf, frontQuad(float(front), d, frames), ox, float(height) - d, oz);
      }
      const int side = faceTileIndex(ts(x, y));
      drop = leftDrop(x, y, height);
      if (drop >= 0)
        appendQuad(surf, sideQuad(false, side, drop, frames), ox, float(height - drop), oz);
      drop = rightDrop(x, y, height);
      if (drop >= 0)
        appendQuad(surf, sideQuad(true, side, drop, frames), ox, float(height - drop), oz);
    }
  }
  EntityTexture(worldMesh, tex, 0, 0);
  ScaleEntity(worldMesh, 1, 0.65f, 1.3f);
  EntityFX(worldMesh, 1);
  platform::Print("Elapsed build: " + std::to_string(platform::MilliSecs() - started));
  EditState::oldPick.reset();
  return 0;
}
