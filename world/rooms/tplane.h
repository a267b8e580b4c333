#pragma once
// TPlane: the endless ground under the rooms. One flat square mesh at height 0, as wide as the
// camera can see (twice its far minus near range), kept under the camera in x and z every frame so
// that its edge never shows. The world keeps one (World::groundPlane), drawn full-bright in the
// colour of the current room's environment. The square is a grid of small cells rather than one
// quad, so that the fog, worked out at the vertices, fades the ground's colour with distance
// instead of covering all of it. Main thread only.

#include <memory>
#include <vector>

class TCamera;
class TMesh;
class TSurface;
class TTexture;

class TPlane {
 public:
  std::shared_ptr<TMesh> mesh;        // the quad; nullptr until the first update
  std::shared_ptr<TSurface> surf;     // the quad's one surface
  float range = 0;                    // half-width in engine units, from the camera's range
  std::shared_ptr<TTexture> texture;  // optional; repeats once per engine unit, fixed on the ground

  // The grid's cells are about kCellSize units wide, at most kMaxCells to a side.
  static constexpr float kCellSize = 5;
  static constexpr int kMaxCells = 64;

  // Every plane created, in creation order.
  static inline std::vector<std::shared_ptr<TPlane>> planeList;

  // A new plane with range 0 and no mesh, appended to planeList.
  static std::shared_ptr<TPlane> CreatePlane();
  // For every plane: rebuilds the square (printing "redrawn!") when it has none or the camera's
  // far - near range differs from `range` by more than 0.0001; then places it under the camera
  // (global x, 0, global z) and moves its texture by (-x, -z). A rebuild loses the mesh's colour
  // and effects.
  static void UpdatePlanes(const std::shared_ptr<TCamera>& camera);

  // Sets the texture, and textures the mesh with it at once when the mesh exists.
  void SetTexture(const std::shared_ptr<TTexture>& tex);
  // Forgets the mesh and surface and leaves planeList; the engine mesh itself is left alone.
  void FreeEntity();
  std::shared_ptr<TPlane> CopyEntity(const std::shared_ptr<TPlane>& /*parent*/) const {
    return nullptr;
  }
  void Delete() {}

 private:
  void rebuild(float newRange);
};
