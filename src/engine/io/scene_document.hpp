#pragma once
// A scene or prefab file as read, kept in the fast JSON reader's own form
// (one block of values, no tree of allocations), which the builder walks
// through SceneValue views. Reading has the limits of SceneFile, and the
// same errors: what the fast reader refuses is read again the careful way,
// so a syntax error names the file, the line and the column, and a file
// nlohmann's reader took (a byte-order mark, a whole number beyond 64 bits)
// still reads.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/scene_value.hpp"

namespace engine::io {

class SceneDocument {
 public:
  // Throw SceneDataError naming `display` (the file as the author knows it).
  static SceneDocument Parse(std::string_view text, const std::string& display);
  static SceneDocument Read(const std::filesystem::path& path, const std::string& display);

  SceneDocument(SceneDocument&&) noexcept;
  SceneDocument& operator=(SceneDocument&&) noexcept;
  ~SceneDocument();

  // Valid while the document lives (moving it keeps them valid).
  SceneValue root() const;

 private:
  struct Tape;
  explicit SceneDocument(std::unique_ptr<Tape> tape);
  std::unique_ptr<Tape> tape_;
};

}  // namespace engine::io
