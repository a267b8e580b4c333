// Writing the generated files into the data folder: PNG encoding and a writer that leaves a file
// untouched when its bytes are already what would be written, so repeated builds are cheap and
// do not disturb file times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

// PNG bytes of the canvas as 8-bit RGBA, deterministic (no time stamp, fixed compression).
std::vector<uint8_t> EncodePng(const Canvas& canvas);

class Output {
 public:
  explicit Output(std::string data_dir) : data_dir_(std::move(data_dir)) {}
  // Writes bytes to data_dir/relative_path (folders made as needed) unless the file already
  // holds exactly these bytes. Writes go to a temporary file in the same folder, then a rename.
  // Returns false and prints a line on failure.
  bool Write(const std::string& relative_path, const std::vector<uint8_t>& bytes);
  bool WritePng(const std::string& relative_path, const Canvas& canvas) {
    return Write(relative_path, EncodePng(canvas));
  }
  bool CopyFile(const std::string& source, const std::string& relative_path);

  int written() const { return written_; }
  int unchanged() const { return unchanged_; }
  int failed() const { return failed_; }

 private:
  std::string data_dir_;
  int written_ = 0, unchanged_ = 0, failed_ = 0;
};

}  // namespace assetmaker
