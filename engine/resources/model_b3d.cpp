// The B3D reader behind TModel: one pass over the file's bytes through the bounded reader.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/animation_keys.h"
#include "engine/scene/bone.h"
#include "engine/resources/brush.h"
#include "engine/resources/mesh.h"
#include "engine/resources/model.h"
#include "engine/math/quaternion.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace {

using platform::ByteReader;

// Limits that keep a damaged or hostile file from asking for huge allocations; real models stay
// far below them.
constexpr int kNodeLevels = 100;              // nesting depth of NODE chunks
constexpr int kMaxEntities = 65536;           // meshes and bones made
constexpr int kMaxFrames = 100000;            // last frame of an ANIM chunk
constexpr size_t kMaxVertexCopies = 1 << 21;  // vertices copied into surfaces, deformable ones too
constexpr size_t kMaxKeyFrames = 1 << 21;     // key-frame entries over all bones
constexpr int kMaxVertexFloats = 32;          // texture-coordinate floats of one vertex
constexpr int kBrushTextures = 8;             // texture layers of a brush

constexpr std::array<std::string_view, 9> kTags = {"TEXS", "BRUS", "NODE", "ANIM", "MESH",
                                                   "VRTS", "TRIS", "BONE", "KEYS"};

// The values of the last NODE chunk, given to the mesh or bone made for it.
struct NodeValues {
  std::string name;
  float px = 0, py = 0, pz = 0;  // pz holds the file's z negated
  float sx = 0, sy = 0, sz = 0;
  float rx = 0, ry = 0, rz = 0;  // Euler angles as an entity stores them
  float qw = 0, qx = 0, qy = 0, qz = 0;
};

class B3DReader {
 public:
  B3DReader(std::span<const uint8_t> bytes, std::string file, std::shared_ptr<TEntity> parent)
      : in_(bytes), file_(std::move(file)), parent_(std::move(parent)) {
    const size_t slash = file_.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0) folder_ = file_.substr(0, slash);
  }

  std::shared_ptr<TMesh> Read() {
    if (ReadAll()) {
      if (auto mesh = std::dynamic_pointer_cast<TMesh>(root_)) return mesh;
      Fail(root_ ? "the model's first entity is a bone" : "the file holds no mesh");
    }
    for (const auto& e : made_) e->FreeEntity();
    platform::Print("MODEL: [" + file_ + "] " + error_ + ", nothing loaded");
    return nullptr;
  }

 private:
  // ---- Failure ----
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  bool Truncated() { return Fail("ends inside a " + tag_ + " chunk"); }

  // ---- Low-level reads ----
  bool NextIsKnown() { return TModel::NewTag(TModel::ReadTag(in_)) == 1; }
  bool NextIs(std::string_view tag) { return TModel::ReadTag(in_) == tag; }
  std::string ReadString() { return TModel::b3dReadString(in_); }
  // Records are read while the next bytes start no known tag.
  bool MoreRecords() { return !in_.eof() && !NextIsKnown(); }

  // ---- The chunk loop ----
  bool ReadAll() {
    const std::string first = TModel::ReadTag(in_);
    in_.seek(in_.position() + 8);
    const int version = in_.ReadInt();
    if (first != "BB3D") return Fail("Invalid b3d file");
    if (!in_.ok()) return Fail("ends inside its header");
    if (version / 100 > 0) return Fail("Invalid b3d file version");
    node_ends_.fill(0);
    while (!in_.eof()) {
      const std::string peek = TModel::ReadTag(in_);
      if (TModel::NewTag(peek) == 1) {
        prev_tag_ = tag_;
        tag_ = peek;
        in_.seek(in_.position() + 4);
        const int size = in_.ReadInt();
        if (!in_.ok()) return Truncated();
        if (tag_ == "NODE" && !Nest(size)) return false;
        FollowLevel();
      } else {
        tag_.clear();
      }
      if (!ReadChunk()) return false;
      if (!in_.ok()) return Truncated();
    }
    return error_.empty();
  }

  // A NODE one level down from the last, then up again past every enclosing node that ended
  // before this one starts.
  bool Nest(int size) {
    ++level_;
    const int64_t position = static_cast<int64_t>(in_.position());
    while (level_ > 0 && position >= node_ends_[static_cast<size_t>(level_ - 1)] + 8) --level_;
    if (level_ >= kNodeLevels)
      return Fail("nests nodes deeper than " + std::to_string(kNodeLevels));
    node_ends_[static_cast<size_t>(level_)] = position + size;
    return true;
  }

  // The parent for the current level: the last entity made when the level went down one, the
  // matching ancestor along the root's last children when it came back up.
  void FollowLevel() {
    if (level_ > parent_level_) {
      level_parent_ = level_ == 0 ? nullptr : last_;
    } else if (level_ < parent_level_) {
      level_parent_ = level_ <= 0 ? nullptr : root_;
      for (int i = 1; i < level_ && level_parent_; ++i) {
        level_parent_ =
            level_parent_->child_list.empty() ? nullptr : level_parent_->child_list.back();
      }
    }
    parent_level_ = level_;
  }

  bool ReadChunk() {
    if (tag_.empty()) {
      in_.ReadByte();  // a byte that starts no known tag
      return true;
    }
    if (tag_ == "TEXS") return ReadTextures();
    if (tag_ == "BRUS") return ReadBrushes();
    if (tag_ == "NODE") return ReadNode();
    if (tag_ == "MESH") return ReadMesh();
    if (tag_ == "VRTS") return ReadVertices();
    if (tag_ == "TRIS") return ReadTriangles();
    if (tag_ == "ANIM") return ReadAnim();
    if (tag_ == "BONE") return ReadBone();
    return ReadKeys();
  }

  // ---- Materials ----
  bool ReadTextures() {
    while (MoreRecords()) {
      const std::string name = ReadString();
      const int flags = in_.ReadInt();
      const int blend = in_.ReadInt();
      const float u_pos = in_.ReadFloat(), v_pos = in_.ReadFloat();
      const float u_scale = in_.ReadFloat(), v_scale = in_.ReadFloat();
      const float rotation = in_.ReadFloat();
      if (!in_.ok()) return Truncated();
      auto tex = std::make_shared<TTexture>();
      tex->blend = blend;
      tex->coords = (flags & 65536) ? 1 : 0;
      tex->u_pos = u_pos, tex->v_pos = v_pos;
      tex->u_scale = u_scale, tex->v_scale = v_scale;
      tex->angle = rotation * 57.29577951308232f;
      textures_.push_back(TTexture::LoadTexture(TextureFile(name), flags & ~65536, tex));
    }
    return true;
  }

  // A texture name as the model means it: beside the model (as given, then by its bare name),
  // else as given.
  std::string TextureFile(const std::string& name) const {
    if (folder_.empty() || name.empty() || name[0] == '/') return name;
    const std::string beside = folder_ + "/" + name;
    if (platform::FileType(beside) == platform::FILETYPE_FILE) return beside;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
      const std::string bare = folder_ + "/" + name.substr(slash + 1);
      if (platform::FileType(bare) == platform::FILETYPE_FILE) return bare;
    }
    return name;
  }

  bool ReadBrushes() {
    const int count = in_.ReadInt();
    if (!in_.ok()) return Truncated();
    if (count < 0 || static_cast<size_t>(count) > in_.remaining() / 4)
      return Fail("has a BRUS chunk of " + std::to_string(count) + " textures a brush");
    while (MoreRecords()) {
      auto brush = TBrush::CreateBrush(255, 255, 255);
      brush->no_texs = std::min(count, kBrushTextures);
      brush->name = ReadString();
      brush->red = in_.ReadFloat();
      brush->green = in_.ReadFloat();
      brush->blue = in_.ReadFloat();
      brush->alpha = in_.ReadFloat();
      brush->shine = in_.ReadFloat();
      brush->blend = in_.ReadInt();
      brush->fx = in_.ReadInt();
      for (int i = 0; i < count; ++i) {
        const int index = in_.ReadInt();
        if (!in_.ok()) return Truncated();
        if (index >= static_cast<int>(textures_.size()))
          return Fail("names texture " + std::to_string(index) + " of " +
                      std::to_string(textures_.size()));
        // Layers past the brush's eight are read and dropped.
        if (i < kBrushTextures) brush->tex[i] = index < 0 ? nullptr : textures_[index];
      }
      if (!in_.ok()) return Truncated();
      brushes_.push_back(std::move(brush));
    }
    return true;
  }

  // The brush of an index (-1 none); false for an index outside the table.
  bool BrushAt(int index, std::shared_ptr<TBrush>& brush) {
    brush = nullptr;
    if (index == -1) return true;
    if (index < 0 || index >= static_cast<int>(brushes_.size()))
      return Fail("names brush " + std::to_string(index) + " of " +
                  std::to_string(brushes_.size()));
    brush = brushes_[static_cast<size_t>(index)];
    return true;
  }

  // ---- Nodes, meshes and bones ----
  bool ReadNode() {
    NodeValues n;
    n.name = ReadString();
    n.px = in_.ReadFloat(), n.py = in_.ReadFloat(), n.pz = -in_.ReadFloat();
    n.sx = in_.ReadFloat(), n.sy = in_.ReadFloat(), n.sz = in_.ReadFloat();
    n.qw = in_.ReadFloat(), n.qx = in_.ReadFloat(), n.qy = in_.ReadFloat(), n.qz = in_.ReadFloat();
    if (!in_.ok()) return Truncated();
    float pitch = 0, yaw = 0, roll = 0;
    TQuaternion::QuatToEuler(n.qw, n.qx, n.qy, -n.qz, pitch, yaw, roll);
    n.rx = -pitch, n.ry = yaw, n.rz = roll;
    node_ = std::move(n);
    // A node with no mesh of its own before its children still takes its place in the tree.
    if (NextIs("NODE") || NextIs("ANIM")) return MakeMesh() != nullptr;
    return true;
  }

  bool CountEntity() {
    if (static_cast<int>(made_.size()) >= kMaxEntities)
      return Fail("has more than " + std::to_string(kMaxEntities) + " nodes");
    return true;
  }

  // Gives a new entity the node's values and its place: the first becomes the root under the
  // reader's parent, later ones go under the current level's parent.
  void Place(const std::shared_ptr<TEntity>& e, const std::string& class_name) {
    e->class_name = class_name;
    e->name = node_.name;
    e->px = node_.px, e->py = node_.py, e->pz = node_.pz;
    e->sx = node_.sx, e->sy = node_.sy, e->sz = node_.sz;
    e->rx = node_.rx, e->ry = node_.ry, e->rz = node_.rz;
    e->qw = node_.qw, e->qx = node_.qx, e->qy = node_.qy, e->qz = node_.qz;
    made_.push_back(e);
    if (!root_) {
      root_ = e;
      e->AddParent(parent_);
    } else if (level_ > 0) {
      e->AddParent(level_parent_);
    }
  }

  std::shared_ptr<TMesh> MakeMesh() {
    if (!CountEntity()) return nullptr;
    auto mesh = std::make_shared<TMesh>();
    Place(mesh, "Mesh");
    mesh->EntityListAdd(TEntity::entity_list, mesh->entity_slot);
    last_ = mesh;
    TMatrix m;
    TQuaternion::QuatToMat(-node_.qw, node_.qx, node_.qy, -node_.qz, m);
    m.grid[3][0] = node_.px, m.grid[3][1] = node_.py, m.grid[3][2] = node_.pz;
    m.Scale(node_.sx, node_.sy, node_.sz);
    if (mesh->parent) {
      mesh->mat = mesh->parent->mat;
      mesh->mat.Multiply(m);
    } else {
      mesh->mat = m;
    }
    return mesh;
  }

  bool ReadMesh() {
    mesh_brush_ = in_.ReadInt();
    if (!in_.ok()) return Truncated();
    mesh_ = MakeMesh();
    surface_ = nullptr;
    return mesh_ != nullptr;
  }

  bool ReadBone() {
    if (!CountEntity()) return false;
    auto bone = std::make_shared<TBone>();
    bone_ = bone;
    bone_listed_ = false;
    ++bone_count_;
    while (MoreRecords()) {
      const int vertex = in_.ReadInt();
      const float weight = in_.ReadFloat();
      if (!in_.ok()) return Truncated();
      if (mesh_) Weigh(vertex, weight);
    }
    Place(bone, "Bone");
    bone->n_px = node_.px, bone->n_py = node_.py, bone->n_pz = node_.pz;
    bone->n_sx = node_.sx, bone->n_sy = node_.sy, bone->n_sz = node_.sz;
    bone->n_rx = node_.rx, bone->n_ry = node_.ry, bone->n_rz = node_.rz;
    bone->n_qw = node_.qw, bone->n_qx = node_.qx, bone->n_qy = node_.qy, bone->n_qz = node_.qz;
    key_frames_ += static_cast<size_t>(anim_frames_) + 1;
    if (key_frames_ > kMaxKeyFrames)
      return Fail("has more key frames than " + std::to_string(kMaxKeyFrames));
    bone->keys = std::make_shared<TAnimationKeys>();
    TAnimationKeys& k = *bone->keys;
    const size_t n = static_cast<size_t>(anim_frames_) + 1;
    k.frames = anim_frames_;
    for (auto* a : {&k.px, &k.py, &k.pz, &k.sx, &k.sy, &k.sz, &k.qw, &k.qx, &k.qy, &k.qz})
      a->assign(n, 0.0f);
    k.flags.assign(n, 0);
    TMatrix m;
    TQuaternion::QuatToMat(-node_.qw, node_.qx, node_.qy, -node_.qz, m);
    m.grid[3][0] = node_.px, m.grid[3][1] = node_.py, m.grid[3][2] = node_.pz;
    if (dynamic_cast<const TBone*>(bone->parent)) {
      bone->mat = bone->parent->mat;
      bone->mat.Multiply(m);
    } else {
      bone->mat = m;
    }
    bone->inv_mat = bone->mat.Inverse();
    if (!NextIs("KEYS")) ListBone();
    return true;
  }

  // Puts the current bone into the entity list and the mesh's bones, once.
  void ListBone() {
    if (!bone_ || bone_listed_) return;
    bone_listed_ = true;
    bone_->EntityListAdd(TEntity::entity_list, bone_->entity_slot);
    if (mesh_) {
      mesh_->bones.push_back(bone_);
      mesh_->no_bones = static_cast<int>(mesh_->bones.size());
    }
    last_ = bone_;
  }

  // Enters the current bone into the four weight slots of `vertex` (file numbering) of every
  // deformable surface that holds it, kept in falling weight order; the lightest falls out.
  void Weigh(int vertex, float weight) {
    for (const auto& s : mesh_->anim_surf_list) {
      if (vertex < s->vmin || vertex > s->vmax) continue;
      const size_t i = static_cast<size_t>(vertex - s->vmin);
      if (i >= s->vert_bone1_no.size()) continue;
      std::array<int*, 4> bone = {&s->vert_bone1_no[i], &s->vert_bone2_no[i], &s->vert_bone3_no[i],
                                  &s->vert_bone4_no[i]};
      std::array<float*, 4> w = {&s->vert_weight1[i], &s->vert_weight2[i], &s->vert_weight3[i],
                                 &s->vert_weight4[i]};
      for (int slot = 0; slot < 4; ++slot) {
        if (!(weight > *w[slot])) continue;
        for (int j = 3; j > slot; --j) {
          *bone[j] = *bone[j - 1];
          *w[j] = *w[j - 1];
        }
        *bone[slot] = bone_count_;
        *w[slot] = weight;
        break;
      }
    }
  }

  bool ReadKeys() {
    const int flags = in_.ReadInt();
    if (!in_.ok()) return Truncated();
    while (MoreRecords()) {
      const int frame = in_.ReadInt();
      float p[3] = {0, 0, 0}, s[3] = {0, 0, 0}, q[4] = {0, 0, 0, 0};
      if (flags & 1) p[0] = in_.ReadFloat(), p[1] = in_.ReadFloat(), p[2] = -in_.ReadFloat();
      if (flags & 2) s[0] = in_.ReadFloat(), s[1] = in_.ReadFloat(), s[2] = in_.ReadFloat();
      if (flags & 4) {
        q[0] = -in_.ReadFloat(), q[1] = in_.ReadFloat(), q[2] = in_.ReadFloat();
        q[3] = -in_.ReadFloat();
      }
      if (!in_.ok()) return Truncated();
      // Keys outside the animation's frames have nowhere to go: dropped.
      if (!bone_ || !bone_->keys || frame < 0 || frame > bone_->keys->frames) continue;
      TAnimationKeys& k = *bone_->keys;
      const size_t f = static_cast<size_t>(frame);
      k.flags[f] |= flags;
      if (flags & 1) k.px[f] = p[0], k.py[f] = p[1], k.pz[f] = p[2];
      if (flags & 2) k.sx[f] = s[0], k.sy[f] = s[1], k.sz[f] = s[2];
      if (flags & 4) k.qw[f] = q[0], k.qx[f] = q[1], k.qy[f] = q[2], k.qz[f] = q[3];
    }
    if (!NextIs("KEYS")) ListBone();
    return true;
  }

  // ---- Geometry ----
  bool ReadVertices() {
    const int flags = in_.ReadInt();
    const int sets = in_.ReadInt();
    const int components = in_.ReadInt();
    if (!in_.ok()) return Truncated();
    if (sets < 0 || components < 0 || sets > kMaxVertexFloats || components > kMaxVertexFloats ||
        sets * components > kMaxVertexFloats)
      return Fail("has vertices of " + std::to_string(sets) + " texture sets of " +
                  std::to_string(components) + " components");
    scratch_ = std::make_unique<TSurface>();
    scratch_normals_ = (flags & 1) != 0;
    while (MoreRecords()) {
      const float x = in_.ReadFloat(), y = in_.ReadFloat(), z = in_.ReadFloat();
      if (flags & 1) normal_ = {in_.ReadFloat(), in_.ReadFloat(), in_.ReadFloat()};
      if (flags & 2) colour_ = {in_.ReadFloat(), in_.ReadFloat(), in_.ReadFloat(), in_.ReadFloat()};
      float uvw[2][3] = {};
      for (int set = 0; set < sets; ++set) {
        for (int c = 0; c < components; ++c) {
          const float value = in_.ReadFloat();
          if (set < 2 && c < 3) uvw[set][c] = value;
        }
      }
      if (!in_.ok()) return Truncated();
      const int v = scratch_->AddVertex(x, y, z, 0, 0, 0);
      scratch_->VertexColor(v, colour_[0] * 255, colour_[1] * 255, colour_[2] * 255, colour_[3]);
      scratch_->VertexNormal(v, normal_[0], normal_[1], normal_[2]);
      if (sets > 0) scratch_->VertexTexCoords(v, uvw[0][0], uvw[0][1], uvw[0][2], 0);
      if (sets > 1) scratch_->VertexTexCoords(v, uvw[1][0], uvw[1][1], uvw[1][2], 1);
    }
    return true;
  }

  // Consecutive TRIS chunks of one brush fill one surface; a new one starts with copies of the
  // last VRTS list, takes the triangles in the file's numbering and is trimmed to the vertices
  // they use once the chunks of its brush end.
  bool ReadTriangles() {
    const int brush_index = in_.ReadInt();
    if (!in_.ok()) return Truncated();
    if (!mesh_) return Fail("has triangles outside a mesh");
    if (prev_tag_ != "TRIS" || brush_index != tris_brush_ || !surface_) {
      if (prev_tag_ == "TRIS" && surface_ && !Trim(*surface_)) return false;
      if (!NewSurface()) return false;
    }
    tris_brush_ = brush_index;
    const int verts = scratch_ ? scratch_->no_verts : 0;
    while (MoreRecords()) {
      int c[3];
      for (int& i : c) i = in_.ReadInt();
      if (!in_.ok()) return Truncated();
      for (int i : c) {
        if (i < 0 || i >= verts)
          return Fail("has a triangle corner " + std::to_string(i) + " outside its " +
                      std::to_string(verts) + " vertices");
        surface_->vmin = std::min(surface_->vmin, i);
        surface_->vmax = std::max(surface_->vmax, i);
      }
      surface_->AddTriangle(c[0], c[1], c[2]);
    }
    std::shared_ptr<TBrush> brush;
    if (!BrushAt(mesh_brush_, brush)) return false;
    if (brush) mesh_->PaintEntity(*brush);
    if (!BrushAt(brush_index, brush)) return false;
    if (brush) surface_->PaintSurface(brush);
    if (!NextIs("TRIS")) {
      // Trimmed before the normals are worked out, so that every 16-bit corner names the vertex
      // it means however long the list was.
      if (!Trim(*surface_)) return false;
      if (!scratch_normals_) mesh_->UpdateNormals();
    }
    return true;
  }

  // A new surface of the current mesh holding copies of the last VRTS list.
  bool NewSurface() {
    surface_ = mesh_->CreateSurface(nullptr);
    if (!scratch_) return true;
    if (!ChargeVertices(scratch_->no_verts)) return false;
    surface_->vert_coords = scratch_->vert_coords;
    surface_->vert_col = scratch_->vert_col;
    surface_->vert_norm = scratch_->vert_norm;
    surface_->vert_tex_coords0 = scratch_->vert_tex_coords0;
    surface_->vert_tex_coords1 = scratch_->vert_tex_coords1;
    surface_->no_verts = scratch_->no_verts;
    surface_->vert_array_size = scratch_->vert_array_size;
    surface_->reset_vbo = VBO_ALL;
    return true;
  }

  // TrimVerts, refusing a surface that would keep more vertices than 16-bit corners can name.
  bool Trim(TSurface& surface) {
    const int count = surface.no_tris > 0 ? surface.vmax - surface.vmin + 1 : surface.no_verts;
    if (count > 65536)
      return Fail("has a surface over " + std::to_string(count) + " vertices, more than 65536");
    TModel::TrimVerts(surface);
    return true;
  }

  bool ChargeVertices(int count) {
    vertex_copies_ += static_cast<size_t>(count);
    if (vertex_copies_ > kMaxVertexCopies)
      return Fail("has more vertices than " + std::to_string(kMaxVertexCopies));
    return true;
  }

  bool ReadAnim() {
    in_.ReadInt();  // flags, not used
    const int frames = in_.ReadInt();
    in_.ReadFloat();  // frames per second, not used
    if (!in_.ok()) return Truncated();
    if (frames < 0 || frames > kMaxFrames)
      return Fail("has an animation of " + std::to_string(frames) + " frames");
    anim_frames_ = frames;
    if (!mesh_) return true;
    mesh_->anim = 1;
    mesh_->anim_seqs_first[0] = 0;
    mesh_->anim_seqs_last[0] = frames;
    for (const auto& s : *mesh_->surf_list) {
      if (!ChargeVertices(s->no_verts)) return false;
      auto d = std::make_shared<TSurface>();
      const size_t n = static_cast<size_t>(s->no_verts) + 1;
      d->no_verts = s->no_verts;
      d->vert_coords = s->vert_coords;
      for (auto* a : {&d->vert_bone1_no, &d->vert_bone2_no, &d->vert_bone3_no, &d->vert_bone4_no})
        a->assign(n, 0);
      for (auto* a : {&d->vert_weight1, &d->vert_weight2, &d->vert_weight3, &d->vert_weight4})
        a->assign(n, 0.0f);
      d->vmin = s->vmin;
      d->vmax = s->vmax;
      mesh_->anim_surf_list.push_back(std::move(d));
    }
    return true;
  }

  ByteReader in_;
  std::string file_;
  std::string folder_;
  std::shared_ptr<TEntity> parent_;
  std::string error_;

  std::string tag_, prev_tag_;
  int level_ = -1;
  int parent_level_ = -1;
  std::array<int64_t, kNodeLevels> node_ends_{};
  std::vector<std::shared_ptr<TTexture>> textures_;
  std::vector<std::shared_ptr<TBrush>> brushes_;
  NodeValues node_;

  std::shared_ptr<TMesh> mesh_;
  int mesh_brush_ = -1;
  int tris_brush_ = -1;
  std::shared_ptr<TSurface> surface_;  // the one the last TRIS chunks filled
  std::unique_ptr<TSurface> scratch_;  // the last VRTS list
  bool scratch_normals_ = false;
  std::array<float, 3> normal_{};  // carried to vertices without normals
  std::array<float, 4> colour_{};  // carried to vertices without colours
  int anim_frames_ = 0;
  std::shared_ptr<TBone> bone_;
  bool bone_listed_ = false;
  int bone_count_ = 0;
  size_t vertex_copies_ = 0;
  size_t key_frames_ = 0;

  std::shared_ptr<TEntity> root_;
  std::shared_ptr<TEntity> last_;
  std::shared_ptr<TEntity> level_parent_;
  std::vector<std::shared_ptr<TEntity>> made_;
};

}  // namespace

std::shared_ptr<TMesh> TModel::LoadAnimB3D(const std::string& file,
                                           const std::shared_ptr<TEntity>& parent) {
  const auto bytes = platform::LoadFile(file);
  if (!bytes) {
    platform::Print("MODEL: [" + file + "] File not found, nothing loaded");
    return nullptr;
  }
  return ReadAnimB3D(*bytes, file, parent);
}

std::shared_ptr<TMesh> TModel::ReadAnimB3D(std::span<const uint8_t> bytes, const std::string& file,
                                           const std::shared_ptr<TEntity>& parent) {
  return B3DReader(bytes, file, parent).Read();
}

std::string TModel::ReadTag(platform::ByteReader& stream) {
  const size_t at = stream.position();
  std::string tag;
  for (int i = 0; i < 4 && !stream.eof(); ++i) tag += static_cast<char>(stream.ReadByte());
  stream.seek(at);
  return tag;
}

int TModel::NewTag(const std::string& tag) {
  for (std::string_view known : kTags)
    if (known == tag) return 1;
  return 0;
}

std::string TModel::b3dReadString(platform::ByteReader& stream) {
  std::string s;
  for (;;) {
    if (stream.eof()) {
      stream.ReadByte();  // marks the stream failed
      return s;
    }
    const int c = stream.ReadByte();
    if (c == 0) return s;
    s += static_cast<char>(c);
  }
}

void TModel::TrimVerts(TSurface& surface) {
  const int a = surface.vmin, b = surface.vmax;
  if (surface.no_tris == 0 || a < 0 || a > b || b >= surface.no_verts) return;
  const size_t n = static_cast<size_t>(b - a) + 1, from = static_cast<size_t>(a);
  // Each array keeps its entries a..b and one spare vertex's room, as the surface's arrays do.
  auto cut = [&](std::vector<float>& values, size_t width) {
    std::vector<float> kept((n + 1) * width, 0.0f);
    const size_t begin = std::min(values.size(), from * width);
    const size_t end = std::min(values.size(), (from + n) * width);
    std::copy(values.begin() + static_cast<std::ptrdiff_t>(begin),
              values.begin() + static_cast<std::ptrdiff_t>(end), kept.begin());
    values = std::move(kept);
  };
  cut(surface.vert_coords, 3);
  cut(surface.vert_norm, 3);
  cut(surface.vert_col, 4);
  cut(surface.vert_tex_coords0, 2);
  cut(surface.vert_tex_coords1, 2);
  for (size_t i = 0; i < static_cast<size_t>(surface.no_tris) * 3; ++i)
    surface.tris[i] = static_cast<uint16_t>(surface.tris[i] - a);
  surface.no_verts = static_cast<int>(n);
  surface.vert_array_size = static_cast<int>(n) + 1;
  surface.reset_vbo = VBO_ALL;
}
