// Files and folders: type tests, listings, whole-file load, and the one atomic-save helper.
// Paths are relative to the working directory (the game's data folder) or absolute.
// Nothing here prints: failures are answered, and the caller says what they mean. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Tests and listings ----
constexpr int FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2;
int FileType(std::string_view path);  // 0 nothing there, 1 a file, 2 a folder (links are followed)
long long FileSize(std::string_view path);  // size in bytes of a file; -1 when it is not a file
std::vector<std::string> ReadDir(
    std::string_view path);  // names in the folder (no "." or ".."), sorted by byte value; empty
                             // when not a folder

// ---- Whole files ----
std::optional<std::vector<uint8_t>> LoadFile(
    std::string_view path);  // every byte; nullopt when it is not a readable file
// The same, for a file of at most `most` bytes: a larger one answers nullopt without being read
// (its size is checked first, and again while reading, in case it grows). A file not read puts
// the system's words for why into *reason when it is given ("No such file or directory", "Is a
// directory", "File too large").
std::optional<std::vector<uint8_t>> LoadFile(std::string_view path, size_t most,
                                             std::string* reason = nullptr);
std::optional<std::string> LoadText(std::string_view path);  // the same, as 8-bit text

// Writes the bytes to a temporary file in the target's folder ("." + the target's name + ".tmp" +
// the writer's process id + "-" + a number, a name that a typed name, which may not start with
// ".", never takes), flushes it to the disk and renames it over the target, so a crash or a full
// disk never leaves a half-written file. True when the file now holds the bytes; false (missing or
// read-only folder, full disk, a folder in the way) leaves the old file untouched and no temporary
// file behind, and puts the system's words for why into *reason when it is given ("Permission
// denied", "File name too long", "Is a directory").
// A replaced file keeps its permissions.
bool SaveFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                    std::string* reason = nullptr);
bool SaveTextAtomic(std::string_view path, std::string_view text,
                    std::string* reason = nullptr);  // the same for 8-bit text
// Whether name is a temporary file of SaveFileAtomic, by its shape alone: one it writes
// (".castle.tmp4711-0", whatever the target's name), or one that earlier builds wrote, without the
// leading "." ("x50y50.map.tmp4711-0"), when savedEarlierHere accepts the target's name
// ("x50y50.map"): the folder's owner says which files it saves there, since an author's
// "backup.tmp1999-01" has that shape too.
bool IsSaveTemp(std::string_view name,
                const std::function<bool(std::string_view target)>& savedEarlierHere);
// Removes the temporary files that saves cut short (a process killed mid-write) left in folder
// (IsSaveTemp), of this process and of processes no longer running, never another running
// writer's. Answers how many were removed.
int RemoveStaleSaveTemps(std::string_view folder,
                         const std::function<bool(std::string_view target)>& savedEarlierHere);

}  // namespace platform
