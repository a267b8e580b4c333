#include "engine/scene/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/bone.h"
#include "engine/resources/mesh.h"
#include "engine/math/quaternion.h"
#include "engine/resources/surface.h"

// The entity's animation steps reach the posing through these (tests may count calls instead).
void (*TEntity::animate_mesh)(TEntity&, float, int, int) = &TAnimation::AnimateMesh;
void (*TEntity::animate_mesh2)(TEntity&, float, int, int) = &TAnimation::AnimateMesh2;

namespace {

enum : int { KEY_POSITION = 1, KEY_ROTATION = 4 };

// True when the keys hold a key of kind `flag` at `frame`; frames outside the arrays hold none.
bool HasKey(const TAnimationKeys& keys, int frame, int flag) {
  return frame >= 0 && frame < static_cast<int>(keys.flags.size()) &&
         (keys.flags[static_cast<size_t>(frame)] & flag) != 0;
}

// The nearest key at or before `frame`, wrapping to the sequence's end; -1 when none.
int PrevKey(const TAnimationKeys& keys, int frame, int first, int last, int flag) {
  for (int f = frame; f >= first; --f)
    if (HasKey(keys, f, flag)) return f;
  for (int f = last; f >= first; --f)
    if (HasKey(keys, f, flag)) return f;
  return -1;
}

// The nearest key after `frame`, wrapping to the sequence's start; -1 when none.
int NextKey(const TAnimationKeys& keys, int frame, int first, int last, int flag) {
  for (int f = frame + 1; f <= last; ++f)
    if (HasKey(keys, f, flag)) return f;
  for (int f = first; f <= last; ++f)
    if (HasKey(keys, f, flag)) return f;
  return -1;
}

// The first key of the sequence; -1 when none.
int FirstKey(const TAnimationKeys& keys, int first, int last, int flag) {
  for (int f = first; f <= last; ++f)
    if (HasKey(keys, f, flag)) return f;
  return -1;
}

struct Pose {
  float x, y, z;
  float qw, qx, qy, qz;
};

// The rest pose, its rotation in the convention of the rotation keys and the rest matrix.
Pose RestPose(const TBone& bone) {
  return {bone.n_px, bone.n_py, bone.n_pz, -bone.n_qw, bone.n_qx, bone.n_qy, -bone.n_qz};
}

void KeyPosition(const TAnimationKeys& k, int f, Pose& p) {
  p.x = k.px[f], p.y = k.py[f], p.z = k.pz[f];
}
void KeyRotation(const TAnimationKeys& k, int f, Pose& p) {
  p.qw = k.qw[f], p.qx = k.qx[f], p.qy = k.qy[f], p.qz = k.qz[f];
}

// The bone's pose at `framef` of first..last, interpolated between the keys around it.
Pose Interpolate(const TBone& bone, float framef, int first, int last) {
  Pose pose = RestPose(bone);
  if (!bone.keys) return pose;
  const TAnimationKeys& k = *bone.keys;
  const int frame = static_cast<int>(framef);
  const int p0 = PrevKey(k, frame, first, last, KEY_POSITION);
  const int p1 = NextKey(k, frame, first, last, KEY_POSITION);
  if (p0 >= 0 && p1 >= 0) {
    const float d_prev = framef - static_cast<float>(p0);
    const float d_next = static_cast<float>(p1) - framef;
    const float span = d_prev + d_next;
    KeyPosition(k, p0, pose);
    if (span != 0) {
      pose.x += d_prev * (k.px[p1] - pose.x) / span;
      pose.y += d_prev * (k.py[p1] - pose.y) / span;
      pose.z += d_prev * (k.pz[p1] - pose.z) / span;
    }
  }
  const int r0 = PrevKey(k, frame, first, last, KEY_ROTATION);
  const int r1 = NextKey(k, frame, first, last, KEY_ROTATION);
  if (r0 >= 0 && r1 >= 0) {
    const float d_prev = framef - static_cast<float>(r0);
    const float d_next = static_cast<float>(r1) - framef;
    const float span = d_prev + d_next;
    if (span != 0) {
      TQuaternion::Slerp(k.qw[r0], k.qx[r0], k.qy[r0], k.qz[r0], k.qw[r1], k.qx[r1], k.qy[r1],
                         k.qz[r1], pose.qw, pose.qx, pose.qy, pose.qz, d_prev * (1 / span));
    } else {
      KeyRotation(k, r0, pose);
    }
  }
  return pose;
}

// Sets the bone's local transform from the pose and brings its matrices up to date: mat global,
// mat2 relative to the skeleton's root, tform_mat the skinning matrix; then its children.
void PlaceBone(TBone& bone, const Pose& pose) {
  TMatrix local;
  TQuaternion::QuatToMat(pose.qw, pose.qx, pose.qy, pose.qz, local);
  local.grid[3][0] = pose.x, local.grid[3][1] = pose.y, local.grid[3][2] = pose.z;
  float pitch = 0, yaw = 0, roll = 0;
  TQuaternion::QuatToEuler(pose.qw, pose.qx, pose.qy, pose.qz, pitch, yaw, roll);
  bone.rx = -pitch, bone.ry = yaw, bone.rz = roll;
  bone.px = pose.x, bone.py = pose.y, bone.pz = pose.z;
  bone.mat2 = local;
  bone.mat = local;
  if (bone.parent) {
    bone.mat = bone.parent->mat;
    bone.mat.Multiply(local);
    if (const auto* parent_bone = dynamic_cast<const TBone*>(bone.parent)) {
      bone.mat2 = parent_bone->mat2;
      bone.mat2.Multiply(local);
    }
  }
  bone.tform_mat = bone.mat2;
  if (bone.inv_mat) bone.tform_mat.Multiply(*bone.inv_mat);
  if (!bone.child_list.empty()) TEntity::UpdateChildren(bone);
}

TMesh* AnimatedMesh(TEntity& ent) {
  auto* mesh = ent.IsMesh() ? dynamic_cast<TMesh*>(&ent) : nullptr;
  return (mesh && mesh->anim != 0) ? mesh : nullptr;
}

// The bone a vertex names (numbers count from 1), or null for 0 or a number past the bones.
const TBone* NamedBone(const TMesh& mesh, int number) {
  if (number < 1 || number > static_cast<int>(mesh.bones.size())) return nullptr;
  return mesh.bones[static_cast<size_t>(number - 1)].get();
}

// Adds weight x (the point moved by the bone's skinning matrix) to out.
void AddWeighted(const TBone& bone, float weight, const float p[3], float out[3]) {
  const auto& m = bone.tform_mat.grid;
  for (int c = 0; c < 3; ++c)
    out[c] += weight * (p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c]);
}

}  // namespace

void TAnimation::AnimateMesh(TEntity& ent, float framef, int first, int last) {
  TMesh* mesh = AnimatedMesh(ent);
  if (!mesh) return;
  mesh->anim_render = 1;
  if (!(framef <= static_cast<float>(last))) framef = static_cast<float>(last);  // NaN too
  if (framef < static_cast<float>(first)) framef = static_cast<float>(first);
  for (const auto& bone : mesh->bones) {
    if (!bone) continue;
    const Pose pose = Interpolate(*bone, framef, first, last);
    bone->kx = pose.x, bone->ky = pose.y, bone->kz = pose.z;
    bone->kqw = pose.qw, bone->kqx = pose.qx, bone->kqy = pose.qy, bone->kqz = pose.qz;
    PlaceBone(*bone, pose);
  }
  VertexDeform(*mesh);
}

void TAnimation::AnimateMesh2(TEntity& ent, float weight, int first, int last) {
  TMesh* mesh = AnimatedMesh(ent);
  if (!mesh) return;
  mesh->anim_render = 1;
  for (const auto& bone : mesh->bones) {
    if (!bone) continue;
    Pose target = RestPose(*bone);
    if (bone->keys) {
      const TAnimationKeys& k = *bone->keys;
      if (const int f = FirstKey(k, first, last, KEY_POSITION); f >= 0) KeyPosition(k, f, target);
      if (const int f = FirstKey(k, first, last, KEY_ROTATION); f >= 0) KeyRotation(k, f, target);
    }
    Pose pose;
    pose.x = bone->kx + weight * (target.x - bone->kx);
    pose.y = bone->ky + weight * (target.y - bone->ky);
    pose.z = bone->kz + weight * (target.z - bone->kz);
    TQuaternion::Slerp(bone->kqw, bone->kqx, bone->kqy, bone->kqz, target.qw, target.qx, target.qy,
                       target.qz, pose.qw, pose.qx, pose.qy, pose.qz, weight);
    PlaceBone(*bone, pose);
  }
  VertexDeform(*mesh);
}

void TAnimation::VertexDeform(TMesh& mesh) {
  const SurfaceList& rest = *mesh.surf_list;
  const size_t count = std::min(rest.size(), mesh.anim_surf_list.size());
  for (size_t s = 0; s < count; ++s) {
    TSurface& anim = *mesh.anim_surf_list[s];
    const TSurface& base = *rest[s];
    anim.reset_vbo |= VBO_COORDS;
    // Only vertices that every array involved holds.
    size_t verts = static_cast<size_t>(std::max(anim.no_verts, 0));
    verts =
        std::min({verts, anim.vert_coords.size() / 3, base.vert_coords.size() / 3,
                  anim.vert_bone1_no.size(), anim.vert_bone2_no.size(), anim.vert_bone3_no.size(),
                  anim.vert_bone4_no.size(), anim.vert_weight1.size(), anim.vert_weight2.size(),
                  anim.vert_weight3.size(), anim.vert_weight4.size()});
    for (size_t i = 0; i < verts; ++i) {
      const int n1 = anim.vert_bone1_no[i];
      if (n1 == 0) continue;
      const int n2 = anim.vert_bone2_no[i], n3 = anim.vert_bone3_no[i], n4 = anim.vert_bone4_no[i];
      const float* p = &base.vert_coords[i * 3];
      float out[3] = {0, 0, 0};
      bool moved = false;
      const int numbers[4] = {n1, n2 != 0 ? n2 : 0, (n2 != 0 && n3 != 0) ? n3 : 0,
                              (n2 != 0 && n3 != 0 && n4 != 0) ? n4 : 0};
      const float weights[4] = {anim.vert_weight1[i], anim.vert_weight2[i], anim.vert_weight3[i],
                                anim.vert_weight4[i]};
      for (int b = 0; b < 4; ++b) {
        if (const TBone* bone = NamedBone(mesh, numbers[b])) {
          AddWeighted(*bone, weights[b], p, out);
          moved = true;
        }
      }
      if (!moved) continue;  // names no bone the mesh has: left where it was
      anim.vert_coords[i * 3] = out[0];
      anim.vert_coords[i * 3 + 1] = out[1];
      anim.vert_coords[i * 3 + 2] = out[2];
    }
  }
}

void TAnimation::NormaliseWeights(TMesh& mesh) {
  for (const auto& anim : mesh.anim_surf_list) {
    TSurface& s = *anim;
    const size_t verts = std::min({s.vert_weight1.size(), s.vert_weight2.size(),
                                   s.vert_weight3.size(), s.vert_weight4.size()});
    for (size_t i = 0; i < verts; ++i) {
      const float sum =
          s.vert_weight4[i] + (s.vert_weight3[i] + (s.vert_weight1[i] + s.vert_weight2[i]));
      if (sum >= 0.99f && sum <= 1.01f) continue;
      const float scale = sum == 0 ? 1.0f : 1.0f / sum;
      s.vert_weight1[i] *= scale;
      s.vert_weight2[i] *= scale;
      s.vert_weight3[i] *= scale;
      s.vert_weight4[i] *= scale;
    }
  }
}
