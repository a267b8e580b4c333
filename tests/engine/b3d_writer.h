#pragma once
// Writes model files in the B3D chunk format for the model and animation tests: chunks nest by
// Begin/End (End fills in the chunk's size), numbers are little-endian.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stream.h"

namespace test_support {

class B3DWriter {
 public:
  B3DWriter() : out_(bytes_) {}

  // Starts a chunk: its tag and a size filled in by the matching End.
  B3DWriter& Begin(std::string_view tag) {
    out_.WriteString(tag);
    starts_.push_back(out_.size());
    out_.WriteInt(0);
    return *this;
  }
  B3DWriter& End() {
    const size_t start = starts_.back();
    starts_.pop_back();
    out_.WriteIntAt(start, static_cast<int>(out_.size() - start - 4));
    return *this;
  }
  B3DWriter& Int(int v) {
    out_.WriteInt(v);
    return *this;
  }
  B3DWriter& Float(float v) {
    out_.WriteFloat(v);
    return *this;
  }
  B3DWriter& Floats(std::initializer_list<float> vs) {
    for (float v : vs) out_.WriteFloat(v);
    return *this;
  }
  B3DWriter& Ints(std::initializer_list<int> vs) {
    for (int v : vs) out_.WriteInt(v);
    return *this;
  }
  B3DWriter& String(std::string_view s) {
    out_.WriteString(s);
    out_.WriteByte(0);
    return *this;
  }
  B3DWriter& Raw(std::string_view s) {
    out_.WriteString(s);
    return *this;
  }

  // ---- Whole chunks as models commonly hold them ----
  B3DWriter& Header(int version = 1) { return Begin("BB3D").Int(version); }
  // A NODE's name, position, scale (1, 1, 1 unless given) and rotation (w, x, y, z); the chunk is
  // left open for its contents and children.
  B3DWriter& Node(std::string_view name, float x = 0, float y = 0, float z = 0, float qw = 1,
                  float qx = 0, float qy = 0, float qz = 0) {
    return Begin("NODE").String(name).Floats({x, y, z, 1, 1, 1, qw, qx, qy, qz});
  }
  // A MESH with `brush` and a VRTS of plain positions (no normals, colours or texture sets); the
  // MESH is left open for its TRIS.
  B3DWriter& MeshWithVertices(const std::vector<float>& xyz, int brush = -1) {
    Begin("MESH").Int(brush);
    Begin("VRTS").Ints({0, 0, 0});
    for (float v : xyz) Float(v);
    return End();
  }
  B3DWriter& Triangles(const std::vector<int>& corners, int brush = -1) {
    Begin("TRIS").Int(brush);
    for (int c : corners) Int(c);
    return End();
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Closes every open chunk.
  B3DWriter& Close() {
    while (!starts_.empty()) End();
    return *this;
  }
  bool Save(const std::string& path) {
    Close();
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes_.data()),
            static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(f);
  }

 private:
  std::vector<uint8_t> bytes_;
  platform::ByteWriter out_;
  std::vector<size_t> starts_;
};

}  // namespace test_support
