// TModel: reads model files in the B3D chunk format into the engine's scene graph: textures,
// brushes, a hierarchy of meshes (each NODE with a MESH becomes a TMesh), their surfaces, and
// for animated models the bones with their vertex weights and key frames.
//
// The file is read whole, read-only, and decoded in one pass through the platform's bounded
// reader: chunk tags are recognised wherever they start, each chunk's records are read until the
// next recognised tag, and NODE nesting follows from the nodes' end positions. Texture names
// inside the file are looked for beside the model first.
//
// Refusals: anything the reader cannot take whole answers null after freeing every entity it
// made, with one console line "MODEL: [file] <why>, nothing loaded": a missing file, a first tag
// other than "BB3D" ("Invalid b3d file"), version 100 or more ("Invalid b3d file version"), a
// file that ends inside a record, counts larger than the file or the reader's limits can hold,
// triangle corners outside the vertex list, texture or brush indices outside their tables,
// chunks that need a mesh outside one, nesting deeper than 100 nodes, and a model whose first
// entity is a bone. Textures it loaded stay in the texture cache.
//
// Main thread only (entities, textures).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/stream.h"

class TEntity;
class TMesh;
class TSurface;

class TModel {
 public:
  // The model in `file`; its root mesh gets `parent`. Null when refused (see above).
  static std::shared_ptr<TMesh> LoadAnimB3D(const std::string& file,
                                            const std::shared_ptr<TEntity>& parent = nullptr);
  // The same from the file's bytes already in memory; `file` names it in messages and gives the
  // folder its textures are looked for in.
  static std::shared_ptr<TMesh> ReadAnimB3D(std::span<const uint8_t> bytes, const std::string& file,
                                            const std::shared_ptr<TEntity>& parent = nullptr);

  // ---- The reader's steps ----
  // The next up-to-4 bytes as characters (fewer at the end), without moving the stream.
  static std::string ReadTag(platform::ByteReader& stream);
  // 1 for the nine chunk tags the reader knows ("TEXS", "BRUS", "NODE", "ANIM", "MESH", "VRTS",
  // "TRIS", "BONE", "KEYS"), else 0.
  static int NewTag(const std::string& tag);
  // The bytes up to a 0 byte, which is consumed and not included; a string that reaches the end
  // without its 0 turns the stream's ok() false.
  static std::string b3dReadString(platform::ByteReader& stream);
  // Cuts the surface's vertex arrays down to the range vmin..vmax its triangles use and renumbers
  // its triangles from there (each corner kept to 16 bits); no_verts becomes the range's size.
  // vmin and vmax keep the file's numbering, which bone weights use. Nothing for a surface
  // without triangles, or whose range is not within its vertices.
  static void TrimVerts(TSurface& surface);
};
