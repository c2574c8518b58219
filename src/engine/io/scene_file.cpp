#include "engine/io/scene_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_document.hpp"

namespace engine::io {

nlohmann::ordered_json SceneFile::Parse(std::string_view text, const std::string& display) {
  return SceneDocument::Parse(text, display).root().ToOrdered();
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
