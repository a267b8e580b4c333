// For fuzz targets whose loader takes a path: the input written to one temporary file of the
// process, rewritten for every input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The path of the process's temporary file, now holding the bytes. The file is removed at exit.
inline std::string writeFuzzFile(const uint8_t* data, size_t size, const char* suffix) {
  static const std::string path = [suffix] {
    const auto name = "gf_fuzz_" + std::to_string(::getpid()) + suffix;
    std::string made = (std::filesystem::temp_directory_path() / name).string();
    static std::string removeAtExit;
    removeAtExit = made;
    std::atexit([] { std::remove(removeAtExit.c_str()); });
    return made;
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}
