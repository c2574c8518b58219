#pragma once
// Replaces a file so that a crash or a kill at any moment leaves either the
// old file or the new one, whole: the bytes go to a temporary file in the
// same directory, are flushed to the disk, and the temporary file is renamed
// over the old one. Each write has a temporary file of its own
// ("<name>.tmp-<pid>-<n>"), so two processes writing one file never mix
// their bytes; the replaced file's permissions are kept.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// Stops a write part way, as a crash, a kill or a full disk would.
struct WriteFault {
  std::optional<std::size_t> stop_after_bytes{};  // write only this many bytes
  bool stop_before_rename = false;              // everything written, never renamed
  bool leave_temporary = true;                  // a kill leaves the temporary file behind
};

struct WriteResult {
  bool ok = false;
  std::string error;
};

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const WriteFault* fault = nullptr);

// The temporary files of writes to `path` that are still there (a write cut
// short by a crash or a kill, or one under way in another process).
std::vector<std::filesystem::path> TemporaryFilesOf(const std::filesystem::path& path);
// Removes those not touched for `age` (a write takes milliseconds, so an
// old one is what a crash left behind, never another process's write).
void RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age);

}  // namespace engine::io
