/*
 * Loads, lists and tests files through std::filesystem, and saves them atomically through POSIX
 * calls. Errors come back as a return value, with the system's message for the errno placed in an
 * optional reason string. SaveFileAtomic writes a uniquely named hidden temporary file beside the
 * target, syncs it, renames it over the target and then syncs the folder. parseSaveTemp, saveTemp
 * and running recognise the temporaries that an interrupted save leaves behind. IsSaveTemp and
 * RemoveStaleSaveTemps use them to spot those files and to delete the ones whose writer is gone.
 */
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {
fs::path toPath(std::string_view path) { return fs::path(std::string(path)); }

// Writes all bytes to the descriptor, retrying short writes and interruptions; errno says why
// when it answers false.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried from the same offset, since nothing was written.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // nothing written and no error: the disk is full
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Best effort: makes the rename itself survive a power cut.
void syncFolder(const fs::path& folder) {
  // An empty folder means the target had no parent part, so the working directory is synced.
  // O_DIRECTORY makes the open fail on anything that is not a folder, and fsync's result is
  // ignored.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

// fs::status follows links. A missing path and a failed lookup both answer FILETYPE_NONE.
int FileType(std::string_view path) {
  std::error_code error;
  auto status = fs::status(toPath(path), error);
  if (error) return FILETYPE_NONE;
  if (fs::is_directory(status)) return FILETYPE_DIR;
  if (fs::exists(status)) return FILETYPE_FILE;
  return FILETYPE_NONE;
}

long long FileSize(std::string_view path) {
  std::error_code error;
  auto p = toPath(path);
  // is_regular_file follows links, so a folder, a missing path or a device answers -1 before any
  // size is read.
  if (!fs::is_regular_file(p, error)) return -1;
  auto size = fs::file_size(p, error);
  return error ? -1 : static_cast<long long>(size);
}

std::vector<std::string> ReadDir(std::string_view path) {
  std::vector<std::string> names;
  std::error_code error;
  // An error while opening or stepping stops the loop quietly, and the names gathered so far are
  // still sorted and returned.
  for (fs::directory_iterator it(toPath(path), error), end; !error && it != end;
       it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<uint8_t>> LoadFile(std::string_view path) {
  return LoadFile(path, std::numeric_limits<size_t>::max());
}

std::optional<std::vector<uint8_t>> LoadFile(std::string_view path, size_t most,
                                             std::string* reason) {
  const auto fail = [reason](int error) -> std::optional<std::vector<uint8_t>> {
    if (reason) *reason = std::generic_category().message(error);
    return std::nullopt;
  };
  auto p = toPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(p, error);
  if (error) return fail(error.value());
  if (fs::is_directory(status)) return fail(EISDIR);
  if (!fs::is_regular_file(status)) return fail(EINVAL);
  const auto size = fs::file_size(p, error);
  // When file_size fails, the early check and the reserve are skipped; the limit is still enforced
  // while reading.
  if (!error && size > most) return fail(EFBIG);
  std::FILE* file = std::fopen(p.c_str(), "rb");
  if (!file) return fail(errno);
  std::vector<uint8_t> bytes;
  if (!error) bytes.reserve(static_cast<size_t>(size));
  uint8_t chunk[65536];
  // Read to the end rather than trusting the size: the file may change under us.
  int readError = 0;
  // errno is cleared so that a stream error that leaves errno unset is reported as EIO.
  errno = 0;
  for (size_t n; readError == 0 && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    // Written as a subtraction so bytes.size() + n cannot overflow. With most = 100, 90 bytes held
    // and a 20-byte chunk, 20 > 10 gives EFBIG.
    if (n > most - bytes.size())
      readError = EFBIG;
    else
      bytes.insert(bytes.end(), chunk, chunk + n);
  }
  if (readError == 0 && std::ferror(file) != 0) readError = errno != 0 ? errno : EIO;
  std::fclose(file);
  if (readError != 0) return fail(readError);
  return bytes;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto bytes = LoadFile(path);
  if (!bytes) return std::nullopt;
  // The bytes are copied unchanged, so embedded zero bytes stay in the string.
  return std::string(bytes->begin(), bytes->end());
}

bool SaveFileAtomic(std::string_view path, std::span<const uint8_t> bytes, std::string* reason) {
  // Shared by all calls in the process, so two saves from different threads never build the same
  // temporary name.
  static std::atomic<unsigned> counter{0};
  // The system's words for the error, taken before the clean-up can change errno.
  const auto fail = [reason](int error) {
    if (reason) *reason = std::generic_category().message(error);
    return false;
  };
  fs::path target = toPath(path);
  // A path that ends in a separator has an empty filename and is refused before anything is
  // created.
  if (target.filename().empty()) return fail(EISDIR);
  fs::path folder = target.parent_path();
  // Built by appending: g++ 12 at -O3 warns of an overlap that cannot happen in "." + name.
  std::string tempName = ".";
  tempName.append(target.filename().string()).append(".tmp").append(std::to_string(::getpid()));
  tempName.append("-").append(std::to_string(counter++));
  // For "saves/castle" in process 4711, the first call makes "saves/.castle.tmp4711-0".
  const fs::path temp = folder / tempName;

  // O_EXCL makes the open fail rather than reuse a file already at that name.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  int error = 0;
  if (!writeAll(fd, bytes)) error = errno;
  struct stat old {};
  // The target's mode bits are copied only from an existing regular file, and fchmod's result is
  // ignored.
  if (error == 0 && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd, old.st_mode & 07777);
  // The data reaches the disk before the rename, so the target never names a file whose contents
  // were not written.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // A failing close counts as an error only when nothing failed before it, so the first errno is
  // the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return fail(error);
  }
  syncFolder(folder);
  return true;
}

namespace {

// A temporary file's name taken apart: the target's name, the writer's process id, and whether it
// has the shape earlier builds wrote, without the leading ".".
struct SaveTemp {
  std::string_view target;
  long long writer = 0;
  bool earlierShape = false;
};

// For ".castle.tmp4711-0" this yields target "castle", writer 4711 and earlierShape false. rfind
// takes the last ".tmp", so a target name that itself contains ".tmp" still splits correctly. tmp
// == 0 rejects an empty target name.
std::optional<SaveTemp> parseSaveTemp(std::string_view name) {
  const bool earlierShape = !name.starts_with('.');
  if (!earlierShape) name.remove_prefix(1);
  const size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
  const std::string_view rest = name.substr(tmp + 4);
  const size_t dash = rest.find('-');
  const auto digits = [](std::string_view text) {
    // At most 18 digits stay below the long long maximum, so stoll cannot throw. The counter after
    // the dash is checked for shape but not kept.
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
      !digits(rest.substr(dash + 1)))
    return std::nullopt;
  const long long pid = std::stoll(std::string(rest.substr(0, dash)));
  // An all-zero process id such as "0000" is rejected.
  if (pid <= 0) return std::nullopt;
  return SaveTemp{name.substr(0, tmp), pid, earlierShape};
}

bool running(long long pid) {
  if (pid == ::getpid()) return false;  // this process has no save in flight while it cleans
  if (pid > std::numeric_limits<pid_t>::max()) return false;
  // kill with signal 0 only probes for the process. EPERM means it exists but belongs to another
  // user, so it still counts as running.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// name taken apart when it is a temporary file of SaveFileAtomic by IsSaveTemp's rule.
std::optional<SaveTemp> saveTemp(std::string_view name,
                                 const std::function<bool(std::string_view)>& savedEarlierHere) {
  auto temp = parseSaveTemp(name);
  // Names of the current shape are accepted by shape alone; the older shape needs the caller's
  // approval of the target name.
  if (temp && temp->earlierShape && !savedEarlierHere(temp->target)) return std::nullopt;
  return temp;
}

}  // namespace

bool IsSaveTemp(std::string_view name,
                const std::function<bool(std::string_view target)>& savedEarlierHere) {
  return saveTemp(name, savedEarlierHere).has_value();
}

int RemoveStaleSaveTemps(std::string_view folder,
                         const std::function<bool(std::string_view target)>& savedEarlierHere) {
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(toPath(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto temp = saveTemp(name, savedEarlierHere);
    std::error_code ignored;
    // Only regular files are removed. A failed removal is skipped without being counted, and an
    // iteration error ends the scan.
    if (temp && !running(temp->writer) && it->is_regular_file(ignored) &&
        fs::remove(it->path(), ignored))
      ++removed;
  }
  return removed;
}

bool SaveTextAtomic(std::string_view path, std::string_view text, std::string* reason) {
  // The characters are viewed as bytes in place, without copying the text.
  return SaveFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                        reason);
}

}  // namespace platform
