// Fuzz target: the model reader. Any bytes load or are refused without a crash, a hang or a huge
// allocation, and whatever loads can be posed, skinned and collapsed without reading out of
// bounds; an animated model also takes the same file again as a further sequence, and is posed
// through it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/animation.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/resources/model.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto root = TModel::ReadAnimB3D({data, size}, "fuzz/model.b3d");
  if (root) {
    std::vector<TMesh*> animated;
    for (const auto& e : TEntity::entity_list)
      if (e->anim != 0 && e->IsMesh()) animated.push_back(static_cast<TMesh*>(e.get()));
    for (TMesh* mesh : animated) {
      const int last = mesh->SeqLast(0);
      TAnimation::AnimateMesh(*mesh, 0.5f * static_cast<float>(last), 0, last);
      TAnimation::AnimateMesh2(*mesh, 0.5f, 0, last);
      TAnimation::NormaliseWeights(*mesh);
    }
    if (!animated.empty()) {
      TMesh& mesh = *animated.front();
      const int seq = mesh.LoadAnimSeq(writeFuzzFile(data, size, ".b3d"));
      if (seq > 0) {
        const int first = mesh.SeqFirst(seq), last = mesh.SeqLast(seq);
        TAnimation::AnimateMesh(mesh, 0.5f * static_cast<float>(first + last), first, last);
        TAnimation::AnimateMesh(mesh, static_cast<float>(last), 0, mesh.SeqLast(0));
      }
    }
    root->CollapseAnimMesh(nullptr);
  }
  TGlobal::ClearWorld(1, 1, 1);
  return 0;
}
