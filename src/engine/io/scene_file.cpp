#include "engine/io/scene_file.hpp"

#include <optional>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_document.hpp"
#include "engine/io/text_file.hpp"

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
  // Read without a C++ stream: the first stream of the process sets up the
  // standard locale, a cost that nothing at start needs.
  std::string why;
  std::optional<std::string> bytes = ReadBinaryFile(path, &why, kMaxBytes);
  if (!bytes) throw SceneDataError(display + ": cannot read the file (" + why + ")");
  return std::move(*bytes);
}

nlohmann::ordered_json SceneFile::Read(const std::filesystem::path& path, const std::string& display) {
  return Parse(ReadBytes(path, display), display);
}

}  // namespace engine::io
