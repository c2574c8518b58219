#include "engine/io/scene_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/field_reader.hpp"

namespace engine::io {
namespace {

// The deepest nesting of arrays and objects, counted outside strings, so
// that the depth is known before anything recursive touches the text.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string WithoutLibraryPrefix(std::string what) {
  // "[json.exception.parse_error.101] parse error at line 1, ..." reads
  // better to an author without the bracketed id.
  if (!what.empty() && what.front() == '[') {
    auto close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

}  // namespace

nlohmann::ordered_json SceneFile::Parse(std::string_view text, const std::string& display) {
  if (text.size() > kMaxBytes)
    throw SceneDataError(display + ": the file is larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
  if (!NestingWithin(text, kMaxNesting))
    throw SceneDataError(display + ": the data is nested deeper than " + std::to_string(kMaxNesting) + " levels");
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(display + ": malformed JSON: " + WithoutLibraryPrefix(e.what()));
  }
}

std::string SceneFile::ReadBytes(const std::filesystem::path& path, const std::string& display) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SceneDataError(display + ": no such file");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) throw SceneDataError(display + ": cannot read the file (" + ec.message() + ")");
  if (size > kMaxBytes)
    throw SceneDataError(display + ": the file is larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneDataError(display + ": cannot read the file (" + std::strerror(errno) + ")");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

nlohmann::ordered_json SceneFile::Read(const std::filesystem::path& path, const std::string& display) {
  return Parse(ReadBytes(path, display), display);
}

}  // namespace engine::io
