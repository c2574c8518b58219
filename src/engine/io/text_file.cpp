/*
 * Reads a regular file into memory under a size limit and turns its bytes into UTF-8. ReadTextFile
 * chains the two steps: ReadBinaryFile opens, checks and reads the file, then DecodeText picks a
 * decoder by the byte-order mark. The UTF-16 and UTF-32 decoders both write through AppendUtf8,
 * which replaces code points that cannot be encoded. Only reading can report failure; decoding has
 * no error result.
 */
#include "engine/io/text_file.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::io {
namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes 0xE2 0x82 0xAC here.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Goes through unsigned char because a plain char may be negative, and its sign bits would spoil
// the combined unit.
std::uint32_t Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::string FromUtf16(std::string_view s, bool big_endian) {
  std::string out;
  auto unit = [&](std::size_t i) {
    return big_endian ? (Byte(s, i) << 8 | Byte(s, i + 1)) : (Byte(s, i + 1) << 8 | Byte(s, i));
  };
  // An odd byte at the end is dropped.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of 2 skips the
        // low half; an unpaired half falls through to AppendUtf8 and the next unit is read on its
        // own.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string FromUtf32(std::string_view s, bool big_endian) {
  std::string out;
  for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
    std::uint32_t cp = big_endian ? (Byte(s, i) << 24 | Byte(s, i + 1) << 16 | Byte(s, i + 2) << 8 | Byte(s, i + 3))
                                  : (Byte(s, i + 3) << 24 | Byte(s, i + 2) << 16 | Byte(s, i + 1) << 8 | Byte(s, i));
    AppendUtf8(out, cp);
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string DecodeText(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return std::string(bytes.substr(3));
  // Must come before the UTF-16 test, since this mark also starts with FF FE. The sv suffix keeps
  // the zero bytes, which a plain C string would end at.
  if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, "\xFF\xFE"sv)) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF"sv)) return FromUtf16(bytes.substr(2), true);
  return std::string(bytes);
}

std::optional<std::string> ReadBinaryFile(const std::filesystem::path& path, std::string* error,
                                          std::size_t maxBytes) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a
  // writer that never comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // The message is already built when this runs, so close cannot change the errno it describes.
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    ::close(fd);
    return std::nullopt;
  };
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the very file that is read
  // below.
  if (::fstat(fd, &info) != 0) return fail("cannot read " + path.string() + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(path.string() + " is not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      return fail("cannot read " + path.string() + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // A file that grows while it is read stops at the limit too.
    if (out.size() > maxBytes) return fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  ::close(fd);
  return out;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes) {
  std::optional<std::string> bytes = ReadBinaryFile(path, error, maxBytes);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

}  // namespace engine::io
