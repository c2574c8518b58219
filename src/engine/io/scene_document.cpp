#include "engine/io/scene_document.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/scene_value_tape.hpp"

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

struct SceneDocument::Tape {
  simdjson::dom::document document;

  // The fast reader, within the nesting limit (it refuses a deeper text).
  bool Read(std::string_view text) {
    simdjson::dom::parser parser;
    if (parser.allocate(text.size(), SceneFile::kMaxNesting) != simdjson::SUCCESS) return false;
    const simdjson::padded_string padded(text);
    return parser.parse_into_document(document, padded.data(), padded.size()).error() == simdjson::SUCCESS;
  }
};

SceneDocument::SceneDocument(std::unique_ptr<Tape> tape) : tape_(std::move(tape)) {}
SceneDocument::SceneDocument(SceneDocument&&) noexcept = default;
SceneDocument& SceneDocument::operator=(SceneDocument&&) noexcept = default;
SceneDocument::~SceneDocument() = default;

SceneValue SceneDocument::root() const { return SceneValueTape::Wrap(tape_->document.root()); }

SceneDocument SceneDocument::Parse(std::string_view text, const std::string& display) {
  if (text.size() > SceneFile::kMaxBytes)
    throw SceneDataError(display + ": the file is larger than " + std::to_string(SceneFile::kMaxBytes >> 20) + " MiB");
  auto tape = std::make_unique<Tape>();
  if (tape->Read(text)) return SceneDocument(std::move(tape));
  // The careful way: the nesting first, then nlohmann's reader, whose
  // errors say where the text went wrong. What it accepts is written out
  // plainly and read again.
  if (!NestingWithin(text, SceneFile::kMaxNesting))
    throw SceneDataError(display + ": the data is nested deeper than " + std::to_string(SceneFile::kMaxNesting) +
                         " levels");
  std::string plain;
  try {
    plain = nlohmann::ordered_json::parse(text.begin(), text.end()).dump();
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(display + ": malformed JSON: " + WithoutLibraryPrefix(e.what()));
  }
  if (!tape->Read(plain)) throw SceneDataError(display + ": malformed JSON");
  return SceneDocument(std::move(tape));
}

SceneDocument SceneDocument::Read(const std::filesystem::path& path, const std::string& display) {
  return Parse(SceneFile::ReadBytes(path, display), display);
}

}  // namespace engine::io
