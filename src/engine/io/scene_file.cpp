#include "engine/io/scene_file.hpp"

#include <simdjson.h>

#include <cerrno>
#include <cstdint>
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

using nlohmann::ordered_json;

// The parsed tape as the JSON values the builder reads: numbers keep the
// kinds nlohmann's own reader gives them (a non-negative whole number is
// unsigned, a negative one signed, anything with a fraction or exponent a
// double), and a key repeated in one object keeps its first place and its
// last value, as that reader keeps them.
ordered_json FromTape(simdjson::dom::element e) {
  using Type = simdjson::dom::element_type;
  switch (e.type()) {
    case Type::OBJECT: {
      ordered_json out(nlohmann::json::value_t::object);
      auto& fields = out.get_ref<ordered_json::object_t&>();
      simdjson::dom::object object = e.get_object().value_unsafe();
      fields.reserve(object.size());
      for (simdjson::dom::key_value_pair kv : object) {
        auto [it, added] = fields.emplace(std::string(kv.key), FromTape(kv.value));
        if (!added) it->second = FromTape(kv.value);
      }
      return out;
    }
    case Type::ARRAY: {
      ordered_json out(nlohmann::json::value_t::array);
      auto& items = out.get_ref<ordered_json::array_t&>();
      simdjson::dom::array array = e.get_array().value_unsafe();
      items.reserve(array.size());
      for (simdjson::dom::element item : array) items.push_back(FromTape(item));
      return out;
    }
    case Type::INT64: {
      const std::int64_t v = e.get_int64().value_unsafe();
      if (v >= 0) return ordered_json(static_cast<std::uint64_t>(v));
      return ordered_json(v);
    }
    case Type::UINT64:
      return ordered_json(e.get_uint64().value_unsafe());
    case Type::DOUBLE:
      return ordered_json(e.get_double().value_unsafe());
    case Type::STRING:
      return ordered_json(std::string(e.get_string().value_unsafe()));
    case Type::BOOL:
      return ordered_json(e.get_bool().value_unsafe());
    case Type::NULL_VALUE:
      break;
  }
  return ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json SceneFile::Parse(std::string_view text, const std::string& display) {
  if (text.size() > kMaxBytes)
    throw SceneDataError(display + ": the file is larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
  // The fast reader takes every well-formed file within the nesting limit.
  // What it refuses goes the careful way: the nesting first, then
  // nlohmann's reader, which accepts a little more (a byte-order mark, a
  // whole number beyond 64 bits) and words a syntax error with its line
  // and column.
  {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const simdjson::padded_string padded(text);
    if (parser.allocate(text.size(), kMaxNesting) == simdjson::SUCCESS &&
        parser.parse(padded).get(root) == simdjson::SUCCESS)
      return FromTape(root);
  }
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
