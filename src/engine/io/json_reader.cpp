#include "engine/io/json_reader.hpp"

#include <utility>

namespace engine::io {
namespace {

using Json = nlohmann::json;

// A whole number written without fraction or exponent.
bool WrittenAsWholeNumber(std::string_view text) { return text.find_first_of(".eE") == std::string_view::npos; }

std::string WithoutLibraryPrefix(std::string what) {
  if (!what.empty() && what.front() == '[') {
    auto close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

// Builds the value as nlohmann's own reader does, with the limits and
// checks above. The stack holds the containers being filled; a container's
// parent is not touched while it is open, so the pointers stay valid.
class Builder {
 public:
  Builder(const JsonLimits& limits, JsonReadResult& out) : limits_(limits), out_(out) {}

  bool null() { return Put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string& text) {
    if (WrittenAsWholeNumber(text)) return Fail("the whole number " + Where() + " is beyond the 64-bit range");
    return Put(Json(v)) != nullptr;
  }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))) != nullptr; }
  bool binary(Json::binary_t&) { return Fail("binary data is not JSON text"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    Frame& frame = stack_.back();
    if (frame.value->contains(k)) out_.repeatedKeys.push_back(Path(&k));
    frame.key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (out_.error.empty()) out_.error = WithoutLibraryPrefix(e.what());
    return false;
  }

  Json root;

 private:
  struct Frame {
    Json* value;
    std::string key;  // the key being read, in an object
  };

  bool Fail(std::string error) {
    if (out_.error.empty()) out_.error = std::move(error);
    return false;
  }

  // "Levels[0].Name" for the value about to be read (or the key given).
  std::string Path(const std::string* pendingKey = nullptr) const {
    std::string path;
    for (std::size_t i = 0; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      const bool last = i + 1 == stack_.size();
      if (f.value->is_array()) {
        // An open child is its parent's last element; a value about to be
        // read comes after the last.
        path += "[" + std::to_string(last ? f.value->size() : f.value->size() - 1) + "]";
      } else {
        path += (path.empty() ? "" : ".") + (last && pendingKey ? *pendingKey : f.key);
      }
    }
    return path;
  }
  std::string Where() const {
    std::string path = Path();
    return path.empty() ? "at the top" : "at " + path;
  }

  Json* Put(Json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& frame = stack_.back();
    if (frame.value->is_array()) {
      frame.value->push_back(std::move(v));
      return &frame.value->back();
    }
    Json& slot = (*frame.value)[frame.key];
    slot = std::move(v);
    return &slot;
  }

  bool Open(Json empty) {
    if (stack_.size() >= limits_.maxDepth)
      return Fail("the data is nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
    Json* container = Put(std::move(empty));
    stack_.push_back(Frame{container, {}});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  const JsonLimits& limits_;
  JsonReadResult& out_;
  std::vector<Frame> stack_;
};

}  // namespace

JsonReadResult JsonReader::Read(std::string_view text, const JsonLimits& limits) {
  JsonReadResult result;
  if (text.size() > limits.maxBytes) {
    result.error = "the text is longer than " + std::to_string(limits.maxBytes) + " bytes";
    return result;
  }
  Builder builder(limits, result);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    if (result.error.empty()) result.error = WithoutLibraryPrefix(e.what());
  }
  if (!ok) {
    if (result.error.empty()) result.error = "malformed JSON";
    return result;
  }
  result.value = std::move(builder.root);
  return result;
}

}  // namespace engine::io
