#pragma once
// Reads a text asset as UTF-8: a UTF-8 byte-order mark is dropped, and text
// that starts with a UTF-16 or UTF-32 mark is converted to UTF-8.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

// Files are read only when they are regular files (a FIFO, a device or a
// folder in their place is refused without blocking) of at most
// `maxBytes` bytes.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// None when the file cannot be read; `error` then says why.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error = nullptr,
                                        std::size_t maxBytes = kMaxReadBytes);

// The bytes of a text file as UTF-8 (byte-order marks honoured; unpaired
// UTF-16 surrogates and invalid code points become U+FFFD).
std::string DecodeText(std::string_view bytes);

// The whole file as bytes; none when it cannot be read.
std::optional<std::string> ReadBinaryFile(const std::filesystem::path& path, std::string* error = nullptr,
                                          std::size_t maxBytes = kMaxReadBytes);

}  // namespace engine::io
