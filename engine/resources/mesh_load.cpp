// Loading models as meshes: the model reader's hierarchy as it is, or collapsed into one mesh;
// and a model's animation added to a mesh as a further sequence.

#include <vector>

#include "engine/scene/animation_keys.h"
#include "engine/scene/bone.h"
#include "engine/resources/mesh.h"
#include "engine/resources/model.h"
#include "platform/files.h"

std::shared_ptr<TMesh> TMesh::LoadAnimMesh(const std::string& file,
                                           const std::shared_ptr<TEntity>& parent) {
  std::string name = file;
  // Only a name ending in ".3ds" is changed, and then every occurrence is: "a.3ds/b.3ds" becomes
  // "a.b3d/b.b3d".
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".3ds") == 0) {
    for (size_t at = name.find(".3ds"); at != std::string::npos; at = name.find(".3ds", at + 4))
      name.replace(at, 4, ".b3d");
  }
  // A missing file gives a cube registered with no parent; `parent` is not used for it.
  if (platform::FileType(name) != platform::FILETYPE_FILE) return CreateCube(nullptr);
  return TModel::LoadAnimB3D(name, parent);
}

std::shared_ptr<TMesh> TMesh::LoadMesh(const std::string& file,
                                       const std::shared_ptr<TEntity>& parent) {
  // The hierarchy is loaded without a parent, since it is freed after collapsing.
  const auto loaded = LoadAnimMesh(file, nullptr);
  if (!loaded) return nullptr;
  loaded->HideEntity();
  // The target is made outside the entity list, so it gets its class name and registration below.
  auto mesh = loaded->CollapseAnimMesh(nullptr);
  // Freeing the hierarchy leaves the collapsed mesh intact: its surfaces hold appended copies of
  // the vertices and brushes.
  loaded->FreeEntity();
  mesh->class_name = "Mesh";
  mesh->Register(parent);
  return mesh;
}

int TEntity::LoadAnimSeq(const std::string& file) {
  if (platform::FileType(file) != platform::FILETYPE_FILE) return 0;
  const auto loaded = TModel::LoadAnimB3D(file);
  if (!loaded) return 0;
  auto* mesh = dynamic_cast<TMesh*>(this);
  // Both this entity and the loaded model must be animated and this entity must be a mesh;
  // otherwise the model is freed and 0 is answered.
  if (anim == 0 || !mesh || loaded->anim == 0) {
    loaded->FreeEntity();
    return 0;
  }
  const int start = SeqLast(0);
  // Example: sequence 0 of this entity ends at 40 and the loaded one spans 0 to 20, so the new
  // sequence runs 40 to 60.
  const int end = start + (loaded->SeqLast(0) - loaded->SeqFirst(0));
  ++no_seqs;
  // Index 0 stays the whole-range sequence, so the arrays hold no_seqs + 1 entries.
  anim_seqs_first.resize(static_cast<size_t>(no_seqs) + 1, 0);
  anim_seqs_last.resize(static_cast<size_t>(no_seqs) + 1, 0);
  anim_seqs_first[static_cast<size_t>(no_seqs)] = start;
  anim_seqs_last[static_cast<size_t>(no_seqs)] = end;
  // Sequence 0 is extended to cover the added frames.
  anim_seqs_last[0] = end;
  for (const auto& bone : mesh->bones) {
    // Bones without keys, or without a keyed namesake in the model, are left as they were.
    if (!bone || !bone->keys) continue;
    const auto namesake = std::dynamic_pointer_cast<TBone>(loaded->FindChild(bone->name));
    if (!namesake || !namesake->keys) continue;
    TAnimationKeys& keys = *bone->keys;
    const TAnimationKeys& more = *namesake->keys;
    // The key at the old last frame gives way to the namesake's first.
    auto splice = [](auto& to, const auto& from) {
      // If the arrays hold one key per frame, 41 keys for frames 0 to 40 plus 21 loaded keys give
      // 61, for frames 0 to 60.
      if (!to.empty()) to.pop_back();
      to.insert(to.end(), from.begin(), from.end());
    };
    splice(keys.flags, more.flags);
    splice(keys.px, more.px), splice(keys.py, more.py), splice(keys.pz, more.pz);
    splice(keys.sx, more.sx), splice(keys.sy, more.sy), splice(keys.sz, more.sz);
    splice(keys.qw, more.qw), splice(keys.qx, more.qx), splice(keys.qy, more.qy);
    splice(keys.qz, more.qz);
    keys.frames = end;
  }
  loaded->FreeEntity();
  return no_seqs;
}
