// TAnimation: skeletal animation of meshes read from model files. A mesh's bones (TBone) carry
// key frames (TAnimationKeys); every surface of an animated mesh has a deformable copy in
// anim_surf_list whose vertices are recomputed from up to four weighted bones each.
//
// Posing: AnimateMesh poses every bone for a frame of a sequence, interpolating between the
// nearest position and rotation keys around it (wrapping within the sequence); a bone without
// keys of a kind in the sequence takes its rest value. AnimateMesh2 blends from the pose of the
// last AnimateMesh toward the first keys of a sequence. Both then skin (VertexDeform). Bones
// are posed in array order, which is the order the reader made them (parents first).
//
// Conventions: bone matrices are in the right-handed space of the stored vertex arrays (z
// negated). Rotation keys are stored with w and z negated, the same convention as the rest
// matrix the reader builds from the rest quaternion (QuatToMat(-qw, qx, qy, -qz)), and a bone
// without rotation keys is posed from its rest quaternion in that same convention.
//
// Robustness: frames outside a bone's key arrays hold no key; bone numbers past a mesh's bones
// (or naming no bone) add nothing to a vertex. Nothing is reported. Main thread only.
//
// Cost: key searches start at the current frame and stop at the first key found; skinning
// touches only vertices with a first bone and multiplies each by the bones it names.
#pragma once

class TEntity;
class TMesh;

class TAnimation {
 public:
  // Poses every bone of `ent` (a TMesh with anim set; others are left alone) for frame
  // `framef` of the sequence first..last (clamped into it), then skins. Sets anim_render.
  static void AnimateMesh(TEntity& ent, float framef, int first, int last);
  // Poses every bone part way (`weight` 0..1) from the pose of the last AnimateMesh to the first
  // keys of the sequence first..last, then skins. The last pose itself is kept.
  static void AnimateMesh2(TEntity& ent, float weight, int first, int last);
  // Recomputes the deformable surfaces from the rest surfaces and the bones' skinning matrices:
  // each vertex with a first bone becomes the weighted sum of its rest position moved by each
  // bone it names (weights as stored); normals are left alone.
  static void VertexDeform(TMesh& mesh);
  // Rescales the four weights of every vertex of the deformable surfaces whose sum lies outside
  // 0.99 .. 1.01 so that they add up to 1 (a sum of 0 is left as it is).
  static void NormaliseWeights(TMesh& mesh);
};
