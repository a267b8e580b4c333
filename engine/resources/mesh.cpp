/*
 * Builds and edits meshes: creation and copying, appending one mesh's surfaces into another by
 * brush, whole-mesh edits, surface lookup, bounds and collapsing a hierarchy into one mesh. Edits
 * change the stored arrays, set each surface's upload bits and call MarkChanged, so bounds are
 * recomputed only by the next GetBounds. CopyEntity's copies share surf_list and the collision
 * tree, while CopyMesh and AddMesh build independent surfaces by appending vertices. ScaleMesh,
 * PositionMesh, RotateMesh, TransformMesh, UpdateNormals, AddMesh and the counts stop at this
 * mesh's no_surfs, but FlipMesh, PaintMesh, FitMesh, GetBounds, FindSurface and EntityBlend walk
 * the whole shared list.
 */
#include "engine/resources/mesh.h"

#include <algorithm>
#include <cmath>

#include "collision/interface.h"
#include "engine/scene/bone.h"
#include "engine/resources/brush.h"
#include "engine/collide/col_tree.h"
#include "engine/resources/surface.h"

// Each mesh starts with its own empty list and tree; CopyMeshFieldsTo later points a copy at the
// original's instead.
TMesh::TMesh()
    : surf_list(std::make_shared<SurfaceList>()), col_tree(std::make_shared<TColTree>()) {}

TMesh::~TMesh() = default;

void TMesh::MarkChanged() {
  // Only flags are set here, so a run of edits costs one recomputation when GetBounds or the
  // collision code next reads them.
  reset_bounds = 1;
  if (col_tree) col_tree->reset_col_tree = 1;
}

std::shared_ptr<TMesh> TMesh::CreateMesh(const std::shared_ptr<TEntity>& parent) {
  auto mesh = std::make_shared<TMesh>();
  mesh->class_name = "Mesh";
  mesh->Register(parent);
  return mesh;
}

void TMesh::CopyMeshFieldsTo(TMesh& copy) const {
  copy.auto_fade = auto_fade;
  copy.fade_near = fade_near;
  copy.fade_far = fade_far;
  copy.brush = brush;  // Copy(): every field, tex_frame included
  copy.min_x = min_x;
  copy.min_y = min_y;
  copy.min_z = min_z;
  copy.max_x = max_x;
  copy.max_y = max_y;
  copy.max_z = max_z;
  copy.no_surfs = no_surfs;
  copy.reset_bounds = reset_bounds;
  // Only the pointers are copied, so both meshes edit the same surfaces; a surface created later
  // through either one lands in the shared list but raises only its creator's no_surfs.
  copy.surf_list = surf_list;
  copy.col_tree = col_tree;
}

std::shared_ptr<TEntity> TMesh::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TMesh>();
  // Children are copied before anything else because the bone list built at the end is read from
  // the copy's own children.
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent);
  CopyMeshFieldsTo(*copy);
  copy->anim = anim;
  copy->anim_render = anim_render;
  copy->anim_mode = anim_mode;
  copy->anim_time = anim_time;
  copy->anim_speed = anim_speed;
  copy->anim_seq = anim_seq;
  copy->anim_trans = anim_trans;
  copy->anim_dir = anim_dir;
  copy->anim_seqs_first = anim_seqs_first;
  copy->anim_seqs_last = anim_seqs_last;
  copy->no_seqs = no_seqs;
  copy->anim_update = anim_update;
  // Animated surfaces: own coordinates, shared bone numbers and weights.
  for (const auto& src : anim_surf_list) {
    // The new surface gets only the coordinates, bone numbers, weights and sizes; no brush,
    // triangles or texture coordinates are copied into it.
    auto s = std::make_shared<TSurface>();
    s->vert_coords = src->vert_coords;
    s->vert_bone1_no = src->vert_bone1_no;
    s->vert_bone2_no = src->vert_bone2_no;
    s->vert_bone3_no = src->vert_bone3_no;
    s->vert_bone4_no = src->vert_bone4_no;
    s->vert_weight1 = src->vert_weight1;
    s->vert_weight2 = src->vert_weight2;
    s->vert_weight3 = src->vert_weight3;
    s->vert_weight4 = src->vert_weight4;
    s->no_verts = src->no_verts;
    s->vert_array_size = src->vert_array_size;
    s->tri_array_size = src->tri_array_size;
    s->vmin = src->vmin;
    s->vmax = src->vmax;
    copy->anim_surf_list.push_back(std::move(s));
  }
  // The copy's bones are the copies among its children; their count is not kept.
  int bone_count = 0;
  // The count is discarded; only the filled bones list is kept.
  CopyBonesList(*copy, copy->bones, bone_count);
  return copy;
}

void TMesh::FreeEntity() {
  const auto self = shared_from_this();  // the engine's lists may hold the last reference
  TEntity::FreeEntity();
  // These are cleared after the base freeing, which the reference held in self keeps from
  // destroying this object midway; surf_list is left alone.
  anim_surf_list.clear();
  bones.clear();
}

std::shared_ptr<TMesh> TMesh::CopyMesh(const std::shared_ptr<TEntity>& newParent) {
  // Because AddMesh merges surfaces whose brushes compare equal, a mesh of three surfaces, two of
  // them with equal brushes, copies into a mesh of two.
  auto mesh = CreateMesh(newParent);
  AddMesh(*mesh);
  return mesh;
}

namespace {

// Appends every vertex and triangle of `src` to `dst`, triangle corners offset by dst's former
// vertex count.
void AppendSurface(const TSurface& src, TSurface& dst) {
  // Example: dst already has 4 vertices, so a source triangle (0, 1, 2) is added as (4, 5, 6).
  const int offset = dst.no_verts;
  for (int v = 0; v < src.no_verts; ++v) {
    const int n = dst.AddVertex(src.VertexX(v), src.VertexY(v), src.VertexZ(v));
    dst.VertexColor(n, src.VertexRed(v), src.VertexGreen(v), src.VertexBlue(v), src.VertexAlpha(v));
    dst.VertexNormal(n, src.VertexNX(v), src.VertexNY(v), src.VertexNZ(v));
    // Only texture coordinate sets 0 and 1 are carried over.
    dst.VertexTexCoords(n, src.VertexU(v, 0), src.VertexV(v, 0), 0, 0);
    dst.VertexTexCoords(n, src.VertexU(v, 1), src.VertexV(v, 1), 0, 1);
  }
  for (int t = 0; t < src.no_tris; ++t) {
    dst.AddTriangle(src.TriangleVertex(t, 0) + offset, src.TriangleVertex(t, 1) + offset,
                    src.TriangleVertex(t, 2) + offset);
  }
  // The whole surface is marked for upload, since both its vertex and triangle arrays grew.
  dst.reset_vbo = VBO_ALL;
}

}  // namespace

void TMesh::AddMesh(TMesh& target) {
  // The loop stops at this mesh's own surface count, not the length of the shared list.
  for (int i = 1; i <= CountSurfaces(); ++i) {
    const auto src = GetSurface(i);
    if (!src || (src->no_verts == 0 && src->no_tris == 0)) continue;
    std::shared_ptr<TSurface> dst;
    // Surfaces created on the target earlier in this same call are searched too, which is how two
    // equal source brushes end up in one surface.
    for (int j = 1; j <= target.CountSurfaces(); ++j) {
      auto s = target.GetSurface(j);
      if (s && TBrush::CompareBrushes(s->brush, src->brush)) {
        dst = std::move(s);
        break;
      }
    }
    if (dst) {
      AppendSurface(*src, *dst);
    } else {
      // The surface starts without a brush and gets a copy of the source's afterwards; a null
      // source brush leaves it without one.
      dst = target.CreateSurface(nullptr);
      AppendSurface(*src, *dst);
      dst->brush = src->brush ? src->brush->Copy() : nullptr;
    }
  }
  // Only the target is marked; this mesh is unchanged.
  target.MarkChanged();
}

void TMesh::FlipMesh() {
  for (const auto& s : *surf_list) {
    // Swapping the first and third corners reverses the winding: (a, b, c) becomes (c, b, a).
    for (int t = 0; t < s->no_tris; ++t) std::swap(s->tris[t * 3], s->tris[t * 3 + 2]);
    // The bound keeps the loop inside both the normal array and the used vertices.
    const size_t n = std::min(s->vert_norm.size(), static_cast<size_t>(s->no_verts) * 3);
    for (size_t i = 0; i < n; ++i) s->vert_norm[i] = -s->vert_norm[i];
    s->reset_vbo |= VBO_NORMALS | VBO_TRIS;
  }
  // Positions do not move, so bounds stay valid and only the collision tree is flagged.
  if (col_tree) col_tree->reset_col_tree = 1;
}

void TMesh::PaintMesh(const TBrush& paint) {
  for (const auto& s : *surf_list) {
    // A surface without a brush gets a default one first, so Paint has something to write into.
    if (!s->brush) s->brush = std::make_shared<TBrush>();
    s->brush->Paint(paint);
  }
}

void TMesh::FitMesh(float x, float y, float z, float width, float height, float depth,
                    int uniform) {
  // With uniform 1 the axis whose mesh extent is largest relative to its box extent sets the scale
  // for all three, and the other two are centred in their box. Example: mesh 4 x 2 x 2 into a 2 x
  // 2 x 2 box gives rw 2, rh 1, rd 1, so height and depth become 1 and y and z each move by 0.5.
  if (uniform == 1) {
    const float rw = MeshWidth() / width;
    const float rh = MeshHeight() / height;
    const float rd = MeshDepth() / depth;
    if (rw >= rh && rw >= rd) {
      y += (height - MeshHeight() / rw) / 2;
      z += (depth - MeshDepth() / rw) / 2;
      height = MeshHeight() / rw;
      depth = MeshDepth() / rw;
    } else if (rh > rd) {
      x += (width - MeshWidth() / rh) / 2;
      z += (depth - MeshDepth() / rh) / 2;
      width = MeshWidth() / rh;
      depth = MeshDepth() / rh;
    } else {
      x += (width - MeshWidth() / rd) / 2;
      y += (height - MeshHeight() / rd) / 2;
      width = MeshWidth() / rd;
      height = MeshHeight() / rd;
    }
  }
  // These are mesh extent over target extent per axis, the inverse of the factor applied to
  // positions.
  const float fw = MeshWidth() / width;
  const float fh = MeshHeight() / height;
  const float fd = MeshDepth() / depth;
  // lo starts above and hi below any coordinate the loop compares, so the first vertex sets both.
  float lo[3] = {1410065408.0f, 1410065408.0f, 1410065408.0f};
  float hi[3] = {-1410065408.0f, -1410065408.0f, -1410065408.0f};
  for (const auto& s : *surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      const float p[3] = {s->VertexX(v), s->VertexY(v), s->VertexZ(v)};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
  }
  auto fraction = [&](float value, int k) {
    const float span = hi[k] - lo[k];
    // An axis with almost no extent maps every vertex to the box's low edge instead of dividing by
    // zero.
    if (span > -0.0001f && span < 0.0001f) return 0.0f;
    return (value - lo[k]) / span;
  };
  for (const auto& s : *surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      const float tx = fraction(s->VertexX(v), 0);
      const float ty = fraction(s->VertexY(v), 1);
      const float tz = fraction(s->VertexZ(v), 2);
      // Example: a vertex halfway along the x span gets fraction 0.5 and lands at x + width / 2.
      s->VertexCoords(v, x + width * tx, y + height * ty, z + depth * tz);
      // Each normal component is multiplied by the inverse of its axis's position scale.
      s->VertexNormal(v, s->VertexNX(v) * fw, s->VertexNY(v) * fh, s->VertexNZ(v) * fd);
    }
  }
  MarkChanged();
}

void TMesh::ScaleMesh(float sx_, float sy_, float sz_) {
  for (int i = 1; i <= no_surfs; ++i) {
    const auto s = GetSurface(i);
    if (!s) continue;
    for (int v = 0; v < s->no_verts; ++v) {
      // A factor works the same on the stored negated z, so sz is applied directly; normals are
      // not changed.
      s->vert_coords[v * 3] *= sx_;
      s->vert_coords[v * 3 + 1] *= sy_;
      s->vert_coords[v * 3 + 2] *= sz_;
    }
    s->reset_vbo |= VBO_COORDS;
  }
  MarkChanged();
}

void TMesh::PositionMesh(float px_, float py_, float pz_) {
  for (int i = 1; i <= no_surfs; ++i) {
    const auto s = GetSurface(i);
    if (!s) continue;
    for (int v = 0; v < s->no_verts; ++v) {
      s->vert_coords[v * 3] += px_;
      s->vert_coords[v * 3 + 1] += py_;
      // Stored z is the public z negated, so a public move of pz is subtracted: with pz 3, stored
      // -5 becomes -8 (public 5 becomes 8).
      s->vert_coords[v * 3 + 2] -= pz_;
    }
    s->reset_vbo |= VBO_COORDS;
  }
  MarkChanged();
}

namespace {

// Row vector (x, y, z, w) times the matrix: component k = x m[0][k] + y m[1][k] + z m[2][k]
// (+ m[3][k] when w is 1), in place on a stored array of three floats per vertex.
void TransformArray(std::vector<float>& a, int count, const TMatrix& m, bool translate) {
  // The count is clamped to the whole vertices the array holds.
  const int n = std::min(count, static_cast<int>(a.size() / 3));
  for (int v = 0; v < n; ++v) {
    // The three inputs are read first because each output component uses all of them.
    const float x = a[v * 3];
    const float y = a[v * 3 + 1];
    const float z = a[v * 3 + 2];
    for (int k = 0; k < 3; ++k) {
      float r = x * m.grid[0][k] + y * m.grid[1][k] + z * m.grid[2][k];
      // Passing false for normals keeps the translation row from shifting direction vectors.
      if (translate) r += m.grid[3][k];
      a[v * 3 + k] = r;
    }
  }
}

}  // namespace

void TMesh::RotateMesh(float pitch, float yaw, float roll) {
  TMatrix m;
  m.LoadIdentity();
  // The matrix is built with pitch negated and applied to the stored arrays.
  m.Rotate(-pitch, yaw, roll);
  for (int i = 1; i <= no_surfs; ++i) {
    const auto s = GetSurface(i);
    if (!s) continue;
    TransformArray(s->vert_coords, s->no_verts, m, true);
    TransformArray(s->vert_norm, s->no_verts, m, false);
    s->reset_vbo |= VBO_COORDS | VBO_NORMALS;
  }
  MarkChanged();
}

// Nothing is marked here: no upload bits and no MarkChanged; CollapseAnimMesh only reads the
// arrays afterwards through AddMesh, which marks the target.
void TMesh::TransformMesh(const TMatrix& m) {
  for (int i = 1; i <= no_surfs; ++i) {
    const auto s = GetSurface(i);
    if (!s) continue;
    TransformArray(s->vert_coords, s->no_verts, m, true);
    TransformArray(s->vert_norm, s->no_verts, m, false);
  }
}

void TMesh::UpdateNormals() {
  for (int i = 1; i <= CountSurfaces(); ++i) {
    const auto s = GetSurface(i);
    if (!s || s->no_verts == 0) continue;
    // Normals are recomputed from the triangles and coordinates; positions are unchanged, so
    // bounds are not marked.
    C_UpdateNormals(s->no_tris, s->no_verts, s->tris.data(), s->vert_coords.data(),
                    s->vert_norm.data());
    s->reset_vbo |= VBO_NORMALS;
  }
}

std::shared_ptr<TSurface> TMesh::CreateSurface(const std::shared_ptr<TBrush>& new_brush) {
  auto s = std::make_shared<TSurface>();
  // The brush is copied, so later changes to the caller's brush do not reach the surface.
  if (new_brush) s->brush = new_brush->Copy();
  surf_list->push_back(s);
  ++no_surfs;
  MarkChanged();
  return s;
}

std::shared_ptr<TSurface> TMesh::GetSurface(int number) const {
  // Copies share surf_list but not no_surfs, so the list may hold more than this mesh counts.
  if (number < 1 || number > static_cast<int>(surf_list->size())) return nullptr;
  // Numbers start at 1: surface 1 is element 0.
  return (*surf_list)[number - 1];
}

std::shared_ptr<TSurface> TMesh::FindSurface(const TBrush& b) const {
  for (const auto& s : *surf_list) {
    // A surface with a null brush never matches, since CompareBrushes is equal only when both are
    // null and &b never is.
    if (TBrush::CompareBrushes(s->brush.get(), &b)) return s;
  }
  return nullptr;
}

int TMesh::CountVertices() const {
  int n = 0;
  for (int i = 1; i <= CountSurfaces(); ++i) {
    if (auto s = GetSurface(i)) n += s->no_verts;
  }
  return n;
}

int TMesh::CountTriangles() const {
  int n = 0;
  for (int i = 1; i <= CountSurfaces(); ++i) {
    if (auto s = GetSurface(i)) n += s->no_tris;
  }
  return n;
}

float TMesh::MeshWidth() {
  GetBounds();
  return max_x - min_x;
}

float TMesh::MeshHeight() {
  GetBounds();
  return max_y - min_y;
}

float TMesh::MeshDepth() {
  GetBounds();
  return max_z - min_z;
}

void TMesh::GetBounds() {
  // While reset_bounds is 0 the cached box and radius are returned untouched.
  if (reset_bounds != 1) return;
  reset_bounds = 0;
  // A mesh with no vertices keeps these values, so its width, height and depth come out as -2e9.
  min_x = min_y = min_z = 1000000000.0f;
  max_x = max_y = max_z = -1000000000.0f;
  for (const auto& s : *surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      const float x = s->vert_coords[v * 3];
      const float y = s->vert_coords[v * 3 + 1];
      // Stored z is negated back to public space before it is compared.
      const float z = -s->vert_coords[v * 3 + 2];
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      min_y = std::min(min_y, y);
      max_y = std::max(max_y, y);
      min_z = std::min(min_z, z);
      max_z = std::max(max_z, z);
    }
  }
  // A negative cull_radius is kept as set by hand. Otherwise h is half the largest extent and the
  // radius is h times the square root of 3: extents 2, 4, 2 give h 2 and a radius of about 3.46.
  if (cull_radius >= 0) {
    const float h = std::max({max_x - min_x, max_y - min_y, max_z - min_z}) / 2.0f;
    cull_radius = std::sqrt(3.0f * h * h);
  }
}

bool TMesh::LocalBoundsCentre(float& x, float& y, float& z) const {
  // Reads the cached bounds without calling GetBounds; example: min_x -1 and max_x 3 give x 1.
  x = (min_x + max_x) / 2.0f;
  y = (min_y + max_y) / 2.0f;
  z = (min_z + max_z) / 2.0f;
  return true;
}

void TMesh::EntityBlend(int blend) {
  TEntity::EntityBlend(blend);
  for (const auto& s : *surf_list) {
    // Each surface's own blend is overwritten and not restored.
    if (s->brush) s->brush->blend = blend;
  }
}

void TMesh::CopyBonesList(const TEntity& ent, std::vector<std::shared_ptr<TBone>>& list,
                          int& count) {
  for (const auto& child : ent.child_list) {
    // A bone is added before any bones below it.
    if (auto bone = std::dynamic_pointer_cast<TBone>(child)) {
      list.push_back(std::move(bone));
      ++count;
    }
    // Every child is searched, not only bones, so bones under other entities are found as well.
    CopyBonesList(*child, list, count);
  }
}

std::shared_ptr<TMesh> TMesh::CollapseAnimMesh(std::shared_ptr<TMesh> target) {
  if (!target) target = std::make_shared<TMesh>();
  // The global matrix is applied to this mesh's own arrays so its vertices reach the target in
  // world placement; the source stays changed.
  TransformMesh(mat);
  AddMesh(*target);
  return CollapseChildren(*this, std::move(target));
}

std::shared_ptr<TMesh> TMesh::CollapseChildren(const TEntity& ent, std::shared_ptr<TMesh> target) {
  for (const auto& child : ent.child_list) {
    // A child that is not a mesh adds nothing but is still searched below.
    if (auto* mesh = dynamic_cast<TMesh*>(child.get())) {
      mesh->TransformMesh(mesh->mat);
      mesh->AddMesh(*target);
    }
    CollapseChildren(*child, target);
  }
  return target;
}
