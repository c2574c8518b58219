#pragma once
// Replaces a file so that a crash or a kill at any moment leaves either the
// old file or the new one, whole: the bytes go to a temporary file in the
// same directory, are flushed to the disk, and the temporary file is renamed
// over the old one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The temporary file WriteFileAtomically uses for `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace engine::io
