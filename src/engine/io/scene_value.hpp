#pragma once
// One value of a scene or prefab file, read where the fast JSON reader left
// it: a small view into its SceneDocument, which must outlive it. It
// answers as nlohmann's reader would have: the same type names in errors,
// a key written twice in one object read with its last value in its first
// place, numbers of the same kinds once converted (ToPlain, ToOrdered).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_value.hpp"

namespace engine::io {

class SceneValue {
 public:
  bool is_object() const;
  bool is_array() const;
  bool is_string() const;
  bool is_boolean() const;
  // A whole number without fraction or exponent.
  bool is_number_integer() const;
  // "object", "array", "string", "number", "boolean" or "null".
  const char* type_name() const;

  // The value of `key` in an object (the last one, when it is written twice).
  std::optional<SceneValue> find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key).has_value(); }
  // An array's elements.
  std::vector<SceneValue> items() const;
  // An object's keys in the order they first appear, each with its last value.
  std::vector<std::pair<std::string_view, SceneValue>> members() const;
  // The same, into `out` (cleared first), so that a walk can keep one
  // buffer for every object it reads.
  void members(std::vector<std::pair<std::string_view, SceneValue>>& out) const;
  // Each key of an object and its value as written, a repeated key each
  // time; each element of an array. Nothing for any other kind.
  template <class F>
  void ForEachWritten(F&& visit) const {
    WalkMembers([](void* f, std::string_view key, const SceneValue& v) { (*static_cast<F*>(f))(key, v); }, &visit);
  }
  template <class F>
  void ForEachItem(F&& visit) const {
    WalkItems([](void* f, std::string_view, const SceneValue& v) { (*static_cast<F*>(f))(v); }, &visit);
  }
  // Elements of an array, or keys of an object (repeats counted once).
  std::size_t size() const;

  std::string_view text() const;  // a string's text
  bool boolean() const;
  // A whole number within the signed 64-bit range.
  std::optional<std::int64_t> integer() const;

  // The value as a field's reader reads it, in place.
  FieldValue field() const;
  nlohmann::json ToPlain() const;
  nlohmann::ordered_json ToOrdered() const;
  std::string dump() const { return ToOrdered().dump(); }

  // The same place in the same document.
  bool SameAs(const SceneValue& other) const;

 private:
  using Visit = void (*)(void*, std::string_view, const SceneValue&);
  void WalkMembers(Visit visit, void* context) const;
  void WalkItems(Visit visit, void* context) const;

  friend struct SceneValueTape;
  // The fast reader's element (a document pointer and a tape index), kept
  // opaque so that its header stays with the two sources that need it.
  alignas(8) unsigned char element_[16] = {};
};

}  // namespace engine::io
