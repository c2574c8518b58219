/*
 * Answers questions about a parsed JSON value by copying the opaque bytes of a SceneValue back
 * into a simdjson element and reading the document's tape through it. The accessors check the
 * element's type before they call value_unsafe, which does no check of its own; a value of the
 * wrong kind gives an empty result, not an error. Nothing is cached, so each call reads the tape
 * again. TapeFields offers the same data as FieldValue, turning elements into positions and back
 * so that the contents of a container are read only when asked for.
 */
#include "engine/io/scene_value.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/io/scene_value_tape.hpp"

namespace engine::io {
namespace {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

Element TapeOf(const SceneValue& v) { return SceneValueTape::Of(v); }
SceneValue ValueOf(Element e) { return SceneValueTape::Wrap(e); }

}  // namespace

bool SceneValue::is_object() const { return TapeOf(*this).type() == Type::OBJECT; }
bool SceneValue::is_array() const { return TapeOf(*this).type() == Type::ARRAY; }
bool SceneValue::is_string() const { return TapeOf(*this).type() == Type::STRING; }
bool SceneValue::is_boolean() const { return TapeOf(*this).type() == Type::BOOL; }
// simdjson gives INT64 to whole numbers that fit it and UINT64 only to those above
// 9223372036854775807, so both types count.
bool SceneValue::is_number_integer() const {
  const Type t = TapeOf(*this).type();
  return t == Type::INT64 || t == Type::UINT64;
}

const char* SceneValue::type_name() const {
  switch (TapeOf(*this).type()) {
    case Type::OBJECT: return "object";
    case Type::ARRAY: return "array";
    case Type::STRING: return "string";
    case Type::BOOL: return "boolean";
    case Type::NULL_VALUE: return "null";
    case Type::INT64:
    case Type::UINT64:
    case Type::DOUBLE: return "number";
  }
  return "null";
}

// Scans the whole object without stopping at a match, because the last of several equal keys must
// win: for {"a":1,"a":2} the answer is 2, where simdjson's own lookup would stop at 1.
std::optional<SceneValue> SceneValue::find(std::string_view key) const {
  const Element e = TapeOf(*this);
  if (e.type() != Type::OBJECT) return std::nullopt;
  std::optional<SceneValue> found;
  const simdjson::dom::object object = e.get_object().value_unsafe();
  for (simdjson::dom::key_value_pair kv : object)
    if (kv.key == key) found = ValueOf(kv.value);
  return found;
}

std::vector<SceneValue> SceneValue::items() const {
  std::vector<SceneValue> out;
  const Element e = TapeOf(*this);
  if (e.type() != Type::ARRAY) return out;
  const simdjson::dom::array array = e.get_array().value_unsafe();
  // The tape's count saturates at 0xFFFFFF; that is enough here, where it only sizes the
  // reservation.
  out.reserve(array.size());
  for (Element item : array) out.push_back(ValueOf(item));
  return out;
}

std::vector<std::pair<std::string_view, SceneValue>> SceneValue::members() const {
  std::vector<std::pair<std::string_view, SceneValue>> out;
  members(out);
  return out;
}

// The visitor is a plain function pointer with a context, so the header's templates can pass any
// callable without needing simdjson's header.
void SceneValue::WalkMembers(Visit visit, void* context) const {
  const Element e = TapeOf(*this);
  if (e.type() != Type::OBJECT) return;
  const simdjson::dom::object object = e.get_object().value_unsafe();
  for (simdjson::dom::key_value_pair kv : object) visit(context, kv.key, ValueOf(kv.value));
}

void SceneValue::WalkItems(Visit visit, void* context) const {
  const Element e = TapeOf(*this);
  if (e.type() != Type::ARRAY) return;
  const simdjson::dom::array array = e.get_array().value_unsafe();
  // Items have no key; the empty one only fills the signature shared with WalkMembers, and
  // ForEachItem drops it.
  for (Element item : array) visit(context, {}, ValueOf(item));
}

void SceneValue::members(std::vector<std::pair<std::string_view, SceneValue>>& out) const {
  out.clear();
  const Element e = TapeOf(*this);
  if (e.type() != Type::OBJECT) return;
  const simdjson::dom::object object = e.get_object().value_unsafe();
  out.reserve(object.size());
  // A key seen before takes the new value in its old place. Small objects
  // (almost all) look back along the list; a large one keeps an index, so
  // that no object costs the square of its size.
  constexpr std::size_t kIndexFrom = 32;
  std::unordered_map<std::string_view, std::size_t> index;
  for (simdjson::dom::key_value_pair kv : object) {
    // Runs when 32 distinct keys are stored and another pair arrives. If that pair repeats a key
    // the size stays at 32 and this runs again, but emplace leaves entries that exist alone.
    if (out.size() == kIndexFrom) {
      for (std::size_t i = 0; i < out.size(); ++i) index.emplace(out[i].first, i);
    }
    if (out.size() >= kIndexFrom) {
      // One call both looks up and inserts: a new key is given out.size(), the slot emplace_back
      // fills next, and a known key yields the slot it already has.
      auto [it, added] = index.emplace(kv.key, out.size());
      if (added) out.emplace_back(kv.key, ValueOf(kv.value));
      else out[it->second].second = ValueOf(kv.value);
      continue;
    }
    auto earlier = std::find_if(out.begin(), out.end(), [&](const auto& m) { return m.first == kv.key; });
    if (earlier != out.end()) earlier->second = ValueOf(kv.value);
    else out.emplace_back(kv.key, ValueOf(kv.value));
  }
}

std::size_t SceneValue::size() const {
  const Element e = TapeOf(*this);
  if (e.type() == Type::ARRAY) {
    const simdjson::dom::array array = e.get_array().value_unsafe();
    return array.size();
  }
  // The object's own count includes repeated keys, so the merged list is built just to be counted:
  // {"a":1,"a":2} has size 1.
  if (e.type() == Type::OBJECT) return members().size();
  return 0;
}

// The view points into the parsed document's string storage, so it lasts no longer than that
// document.
std::string_view SceneValue::text() const {
  const Element e = TapeOf(*this);
  return e.type() == Type::STRING ? e.get_string().value_unsafe() : std::string_view();
}

bool SceneValue::boolean() const {
  const Element e = TapeOf(*this);
  return e.type() == Type::BOOL && e.get_bool().value_unsafe();
}

std::optional<std::int64_t> SceneValue::integer() const {
  const Element e = TapeOf(*this);
  // UINT64 is left out because simdjson uses it only for values beyond the signed range.
  if (e.type() == Type::INT64) return e.get_int64().value_unsafe();
  return std::nullopt;
}

namespace {

// Numbers take the kinds nlohmann's own reader gives them: a non-negative
// whole number is unsigned, a negative one signed, anything with a fraction
// or exponent a double.
template <class Json>
Json Convert(Element e) {
  // Recurses once for each level of nesting, so the stack used grows with the depth of the value.
  switch (e.type()) {
    case Type::OBJECT: {
      Json out(nlohmann::json::value_t::object);
      const simdjson::dom::object object = e.get_object().value_unsafe();
      for (simdjson::dom::key_value_pair kv : object)
        out[std::string(kv.key)] = Convert<Json>(kv.value);  // a repeated key: the last value
      return out;
    }
    case Type::ARRAY: {
      Json out(nlohmann::json::value_t::array);
      // Works on the underlying vector because the json type has no reserve of its own.
      auto& items = out.template get_ref<typename Json::array_t&>();
      const simdjson::dom::array array = e.get_array().value_unsafe();
      items.reserve(array.size());
      for (Element item : array) items.push_back(Convert<Json>(item));
      return out;
    }
    case Type::INT64: {
      const std::int64_t v = e.get_int64().value_unsafe();
      // simdjson reports 5 as INT64, so the sign has to decide: 5 is stored as unsigned and -5 as
      // signed.
      if (v >= 0) return Json(static_cast<std::uint64_t>(v));
      return Json(v);
    }
    case Type::UINT64:
      return Json(e.get_uint64().value_unsafe());
    case Type::DOUBLE:
      return Json(e.get_double().value_unsafe());
    case Type::STRING:
      return Json(std::string(e.get_string().value_unsafe()));
    case Type::BOOL:
      return Json(e.get_bool().value_unsafe());
    case Type::NULL_VALUE:
      break;
  }
  return Json(nullptr);
}

}  // namespace

namespace {

// Field values read straight off the tape: a position is the tape's own
// (document, index) pair, the element's layout.
class TapeFields final : public FieldValue::Source {
 public:
  // The two are copied into each other byte by byte, so the sizes must agree. The order of the
  // fields must agree too, as After, First and End use a position's document and index directly;
  // this assertion does not check that.
  static_assert(sizeof(FieldValue::Position) == sizeof(Element));

  // Scalars are decoded here and carry their value. An object or array carries only its position
  // and the shared source, through which the methods below read it later.
  static FieldValue View(Element e) {
    switch (e.type()) {
      case Type::OBJECT: return FieldValue::Container(FieldValue::Kind::Object, Instance(), PositionOf(e));
      case Type::ARRAY: {
        // The tape counts up to 2^24 - 1 elements; a longer array is counted
        // when asked.
        const std::size_t counted = e.get_array().value_unsafe().size();
        return FieldValue::Container(FieldValue::Kind::Array, Instance(), PositionOf(e),
                                     counted < 0xFFFFFF ? counted : FieldValue::kUnknownSize);
      }
      case Type::INT64: {
        const std::int64_t v = e.get_int64().value_unsafe();
        return v >= 0 ? FieldValue::Unsigned(static_cast<std::uint64_t>(v)) : FieldValue::Signed(v);
      }
      case Type::UINT64: return FieldValue::Unsigned(e.get_uint64().value_unsafe());
      case Type::DOUBLE: return FieldValue::Double(e.get_double().value_unsafe());
      case Type::STRING: return FieldValue::String(e.get_string().value_unsafe());
      case Type::BOOL: return FieldValue::Boolean(e.get_bool().value_unsafe());
      case Type::NULL_VALUE: break;
    }
    return {};
  }

  FieldValue At(FieldValue::Position at) const override { return View(ElementAt(at)); }
  // Elements differ in length on the tape: a number takes two words, a string one, a container
  // everything up to its closing word. Adding 1 to the index would land inside a number.
  FieldValue::Position After(FieldValue::Position at) const override {
    return {at.document, TapeAt(at).after_element()};
  }
  FieldValue::Position First(FieldValue::Position array) const override { return {array.document, array.index + 1}; }
  // matching_brace_index is one past the closing word, so subtracting 1 gives the closing word
  // itself, where After arrives from the last element. With [7, "a"] starting at index 5, First is
  // 6, After gives 8 and then 9, and End is 10 - 1 = 9. In an empty array First equals End.
  FieldValue::Position End(FieldValue::Position array) const override {
    return {array.document, TapeAt(array).matching_brace_index() - 1u};
  }
  std::size_t Size(FieldValue::Position container, FieldValue::Kind kind) const override {
    const Element e = ElementAt(container);
    if (kind == FieldValue::Kind::Object) return ValueOf(e).size();
    // Walks the elements because the tape's own count cannot tell lengths from 0xFFFFFF upwards
    // apart.
    const simdjson::dom::array array = e.get_array().value_unsafe();
    std::size_t n = 0;
    for (Element item : array) {
      (void)item;
      ++n;
    }
    return n;
  }
  std::optional<FieldValue> Find(FieldValue::Position object, std::string_view key) const override {
    if (auto found = ValueOf(ElementAt(object)).find(key)) return View(TapeOf(*found));
    return std::nullopt;
  }
  nlohmann::json ToJson(FieldValue::Position container, FieldValue::Kind) const override {
    return ValueOf(ElementAt(container)).ToPlain();
  }

  // The source holds no state, since a position names its own document, so one instance serves
  // every document.
  static const TapeFields& Instance() {
    static const TapeFields source;
    return source;
  }

 private:
  // Copies bytes because reading one type through a pointer to the other would break the aliasing
  // rules.
  static FieldValue::Position PositionOf(Element e) {
    FieldValue::Position p;
    std::memcpy(static_cast<void*>(&p), static_cast<const void*>(&e), sizeof p);
    return p;
  }
  static Element ElementAt(FieldValue::Position p) {
    Element e;
    std::memcpy(static_cast<void*>(&e), static_cast<const void*>(&p), sizeof p);
    return e;
  }
  static simdjson::internal::tape_ref TapeAt(FieldValue::Position p) {
    return {static_cast<const simdjson::dom::document*>(p.document), static_cast<std::size_t>(p.index)};
  }
};

}  // namespace

FieldValue SceneValue::field() const { return TapeFields::View(TapeOf(*this)); }

nlohmann::json SceneValue::ToPlain() const { return Convert<nlohmann::json>(TapeOf(*this)); }
nlohmann::ordered_json SceneValue::ToOrdered() const { return Convert<nlohmann::ordered_json>(TapeOf(*this)); }

// Compares document pointer and tape index, not contents: the two elements of [1, 1] are not the
// same.
bool SceneValue::SameAs(const SceneValue& other) const {
  return std::memcmp(element_, other.element_, sizeof element_) == 0;
}

}  // namespace engine::io
