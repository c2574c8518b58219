#pragma once
// Reads the JSON of a data file (preferences, the save document, the
// stand-ins' files) under limits, so that no file can exhaust the stack or
// the memory, and says what a plain parse would silently pass over:
//   - nesting deeper than the limit, and text longer than the limit, are
//     refused before anything deep is built;
//   - a whole number beyond the 64-bit range is refused (a plain parse
//     turns it into an inexact float);
//   - a key repeated in one object is listed (the last value is the one
//     kept, as a reader that sets fields one by one keeps it).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

struct JsonLimits {
  std::size_t maxBytes = std::size_t{8} << 20;
  std::size_t maxDepth = 64;
};

struct JsonReadResult {
  std::optional<nlohmann::json> value;  // none when refused
  std::string error;                    // why it was refused
  // "Levels[0].Name" for each key that appeared twice in its object.
  std::vector<std::string> repeatedKeys;
};

class JsonReader {
 public:
  static JsonReadResult Read(std::string_view text, const JsonLimits& limits = {});
};

}  // namespace engine::io
