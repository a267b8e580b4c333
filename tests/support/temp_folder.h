// Temporary folders for tests, fuzz targets and benchmarks: a fresh folder that is removed with
// everything in it when it goes, and a working-folder switch that puts the old one back.
//
// A folder that cannot be made or entered throws with the reason. GoogleTest reports an exception
// from a fixture's constructor or SetUp as the test's failure and does not run its body, so no test
// runs in the wrong folder; a fuzz target or benchmark ends with the message.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {

namespace detail {

// The temporary folders alive in the process. Those still there when the program ends (a death
// test's child, or code under test that exits) are removed then; only by the process that made
// them, so a forked child that exits leaves its parent's folders alone.
class LiveFolders {
 public:
  static LiveFolders& get() {
    static LiveFolders live;  // made before the exit handler is set, so it outlives the handler
    static const bool handler = std::atexit([] { get().removeAll(); }) == 0;
    (void)handler;
    return live;
  }
  void add(const std::filesystem::path& folder) {
    const std::lock_guard lock(mutex_);
    folders_.emplace_back(folder, ::getpid());
  }
  void forget(const std::filesystem::path& folder) {
    const std::lock_guard lock(mutex_);
    std::erase_if(folders_, [&](const auto& live) { return live.first == folder; });
  }

 private:
  void removeAll() {
    const std::lock_guard lock(mutex_);
    for (const auto& [folder, maker] : folders_) {
      std::error_code ignored;
      if (maker == ::getpid()) std::filesystem::remove_all(folder, ignored);
    }
    folders_.clear();
  }

  std::mutex mutex_;
  std::vector<std::pair<std::filesystem::path, pid_t>> folders_;
};

}  // namespace detail

class TempFolder {
 public:
  // A folder named `name` and six random characters under the system's temporary folder, holding
  // the given subfolders (relative paths, made with their parents).
  explicit TempFolder(std::string_view name = "gf_test",
                      std::initializer_list<std::filesystem::path> subfolders = {}) {
    const auto temp = std::filesystem::absolute(std::filesystem::temp_directory_path());
    std::string pattern = (temp / name).string() + "_XXXXXX";
    if (!::mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(),
                              "could not make the temporary folder " + pattern);
    path_ = pattern;
    detail::LiveFolders::get().add(path_);
    try {
      for (const auto& sub : subfolders) std::filesystem::create_directories(path_ / sub);
    } catch (...) {
      remove();
      throw;
    }
  }
  ~TempFolder() { remove(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file or folder inside: `folder.file("map/template.map")`.
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  void remove() noexcept {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    detail::LiveFolders::get().forget(path_);
  }

  std::filesystem::path path_;
};

// Makes `folder` the working folder for the life of the object, then puts the old one back.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder)
      : old_(std::filesystem::current_path()) {
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) throw std::filesystem::filesystem_error("could not enter the folder", folder, error);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace testsupport
