// Loading models as meshes: the model reader's hierarchy as it is, or collapsed into one mesh.

#include "engine/mesh.h"
#include "engine/model.h"
#include "platform/files.h"

std::shared_ptr<TMesh> TMesh::LoadAnimMesh(const std::string& file,
                                           const std::shared_ptr<TEntity>& parent) {
  // Every .3ds in the name becomes .b3d, but only when the name ends in .3ds: models/a.3ds loads
  // models/a.b3d.
  std::string name = file;
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".3ds") == 0) {
    for (size_t at = name.find(".3ds"); at != std::string::npos; at = name.find(".3ds", at + 4))
      name.replace(at, 4, ".b3d");
  }
  // A name that is not a plain file gives a cube rather than null.
  if (platform::FileType(name) != platform::FILETYPE_FILE) return CreateCube(nullptr);
  return TModel::LoadAnimB3D(name, parent);
}

std::shared_ptr<TMesh> TMesh::LoadMesh(const std::string& file,
                                       const std::shared_ptr<TEntity>& parent) {
  // The hierarchy is loaded without a parent, hidden, and freed once collapsed, so only the single
  // collapsed mesh remains, with class Mesh and registered under parent.
  const auto loaded = LoadAnimMesh(file, nullptr);
  if (!loaded) return nullptr;
  loaded->HideEntity();
  auto mesh = loaded->CollapseAnimMesh(nullptr);
  loaded->FreeEntity();
  mesh->class_name = "Mesh";
  mesh->Register(parent);
  return mesh;
}
