// For fuzz targets whose loader takes a path: the input written to one file in a temporary folder
// of the process, rewritten for every input. The folder goes at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

// The path of the process's input file (named with `suffix` on the first call), now holding the
// bytes.
inline std::string writeFuzzFile(const uint8_t* data, size_t size, const char* suffix) {
  static const testsupport::TempFolder folder("gf_fuzz");
  static const std::string path = folder.file(std::string("input") + suffix);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}
