#pragma once
// How each C++ field type is read from scene data (JSON) and copied by
// Instantiate. Registration code (TypeBuilder::Field) picks the codec from
// the member's type:
//   numbers, bool, text; Vector2/3 as [x, y(, z)] or {"x":..}; Rect as
//   [x, y, w, h]; Color as [r, g, b(, a)] or "#rrggbb(aa)"; enums by name or
//   number (flag sets as "Tuxa|Druv"); Ref<T> by path; std::vector<T> as an
//   array; engine::Value as plain JSON; records registered with
//   TypeRegistry::AddRecord as objects of their fields.
// Each codec reads an nlohmann::json or a FieldValue (the loader's view of
// its file) with the same code.

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/field_reader.hpp"
#include "engine/core/field_value.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_info.hpp"
#include "engine/core/value.hpp"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

// What a codec reads from.
template <class J>
concept FieldData = std::same_as<J, nlohmann::json> || std::same_as<J, FieldValue>;

namespace codec_detail {
// The value as a tree, for the readers that walk one.
inline const nlohmann::json& Plain(const nlohmann::json& j) { return j; }
inline nlohmann::json Plain(const FieldValue& v) { return v.ToJson(); }
// A string's text (the caller checked that it is one).
inline std::string_view Text(const nlohmann::json& j) { return j.get_ref<const std::string&>(); }
inline std::string_view Text(const FieldValue& v) { return v.text(); }

// A float within its range: 1e39 would become an infinite float, which no
// position, size or colour can hold.
template <FieldData J>
float Number(const J& j, FieldReader& r) {
  if (!j.is_number()) r.Fail("expected a number, found " + std::string(j.type_name()));
  const double d = j.template get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) r.Fail("number out of range");
  return static_cast<float>(d);
}
template <class V, FieldData J>
V ReadVector(const J& j, FieldReader& r, int n) {
  float c[4] = {0, 0, 0, 0};
  const char* names[4] = {"x", "y", "z", "w"};
  if (j.is_array()) {
    if (static_cast<int>(j.size()) < 2 || static_cast<int>(j.size()) > n)
      r.Fail("expected an array of 2 to " + std::to_string(n) + " numbers");
    std::size_t i = 0;
    for (const auto& e : j) c[i++] = Number(e, r);
  } else if (j.is_object()) {
    for (int i = 0; i < n; ++i)
      if (j.contains(names[i])) c[i] = Number(j[names[i]], r);
  } else {
    r.Fail("expected a vector, found " + std::string(j.type_name()));
  }
  if constexpr (std::is_same_v<V, Vector2>) return Vector2(c[0], c[1]);
  else return Vector3(c[0], c[1], c[2]);
}
template <FieldData J>
Color ReadColor(const J& j, FieldReader& r);
Value ReadValue(const nlohmann::json& j, FieldReader& r);
// A copy for Instantiate: maps and object lists are copied, not shared
// with the original, and every object reference inside them is remapped
// (a map held twice is copied once).
Value CopyValue(const Value& src, const RefRemap& remap);

template <class T>
inline constexpr bool is_ref = false;
template <class T>
inline constexpr bool is_ref<Ref<T>> = true;
template <class T>
inline constexpr bool is_vector = false;
template <class T, class A>
inline constexpr bool is_vector<std::vector<T, A>> = true;
}  // namespace codec_detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, T& out) {
    if (!j.is_number()) r.Fail("expected a number, found " + std::string(j.type_name()));
    if constexpr (std::is_integral_v<T>) {
      bool inRange = false;
      if (j.is_number_unsigned()) {
        inRange = std::in_range<T>(j.template get<std::uint64_t>());
      } else if (j.is_number_integer()) {
        inRange = std::in_range<T>(j.template get<std::int64_t>());
      } else {
        double d = j.template get<double>();
        if (d != std::floor(d)) r.Fail("expected a whole number");
        // The upper bound 2^digits is exact in a double, unlike max(): a
        // value equal to it must not reach the conversion.
        inRange = d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d < std::ldexp(1.0, std::numeric_limits<T>::digits);
      }
      if (!inRange) r.Fail("number out of range");
    } else {
      const double d = j.template get<double>();
      if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) r.Fail("number out of range");
    }
    out = j.template get<T>();
  }
  static void Copy(T& dst, const T& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<bool> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, bool& out) {
    if (j.is_boolean()) out = j.template get<bool>();
    else if (j.is_number_integer()) out = j.template get<int>() != 0;
    else r.Fail("expected true or false, found " + std::string(j.type_name()));
  }
  static void Copy(bool& dst, const bool& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, std::string& out) {
    if (j.is_null()) out.clear();
    else if (j.is_string()) out = codec_detail::Text(j);
    else r.Fail("expected a text, found " + std::string(j.type_name()));
  }
  static void Copy(std::string& dst, const std::string& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<Vector2> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Vector2& out) { out = codec_detail::ReadVector<Vector2>(j, r, 2); }
  static void Copy(Vector2& dst, const Vector2& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<Vector3> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Vector3& out) { out = codec_detail::ReadVector<Vector3>(j, r, 3); }
  static void Copy(Vector3& dst, const Vector3& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<Rect> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Rect& out) {
    if (!j.is_array() || j.size() != 4) r.Fail("expected a rectangle [x, y, width, height]");
    float v[4];
    std::size_t i = 0;
    for (const auto& e : j) v[i++] = codec_detail::Number(e, r);
    out = Rect(v[0], v[1], v[2], v[3]);
  }
  static void Copy(Rect& dst, const Rect& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<Color> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Color& out) { out = codec_detail::ReadColor(j, r); }
  static void Copy(Color& dst, const Color& src, const RefRemap&) { dst = src; }
};

template <>
struct FieldCodec<Value> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Value& out) {
    out = codec_detail::ReadValue(codec_detail::Plain(j), r);
  }
  static void Copy(Value& dst, const Value& src, const RefRemap& remap) { dst = codec_detail::CopyValue(src, remap); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, E& out) {
    if (j.is_number_integer()) {
      out = static_cast<E>(j.template get<std::int64_t>());
      return;
    }
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(std::type_index(typeid(E)));
    if (!j.is_string()) r.Fail("expected an enumeration name or number");
    if (!info) r.Fail("enumeration type is not registered");
    const std::string_view name = codec_detail::Text(j);
    auto v = info->Parse(name);
    if (!v) r.Fail("'" + std::string(name) + "' is not a value of " + info->name);
    out = static_cast<E>(*v);
  }
  static void Copy(E& dst, const E& src, const RefRemap&) { dst = src; }
};

// A reference to an object or a component. A path to an object read into a
// component reference takes the object's first component of that type.
template <class T>
struct FieldCodec<Ref<T>> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, Ref<T>& out) {
    if (j.is_null() || (j.is_string() && codec_detail::Text(j).empty())) {
      out.reset();
      return;
    }
    if (!j.is_string()) r.Fail("expected a path to an object, found " + std::string(j.type_name()));
    Ref<T>* target = &out;  // the object being built outlives its load
    r.ResolveReference(std::string(codec_detail::Text(j)), [target](const Ref<Object>& o) {
      *target = Cast(o);
      return static_cast<bool>(*target);
    });
  }
  static Ref<T> Cast(const Ref<Object>& o) {
    if (!o) return {};
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
      if (auto* c = dynamic_cast<Component*>(o.get())) return Ref<T>(c->gameObjectRef());
      return o.template As<T>();
    } else {
      if (auto direct = o.template As<T>()) return direct;
      if (auto* g = dynamic_cast<GameObject*>(o.get())) {
        if (T* c = g->GetComponent<T>()) return RefTo(*c);
      } else if (auto* c = dynamic_cast<Component*>(o.get())) {
        if (T* t = c->gameObject().GetComponent<T>()) return RefTo(*t);
      }
      return {};
    }
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const RefRemap& remap) {
    if (!src) {
      dst = src;
      return;
    }
    Ref<Object> mapped;
    if constexpr (std::is_base_of_v<Object, T>) {
      mapped = remap(Ref<Object>(src));
    } else {
      mapped = remap(RefTo(*dynamic_cast<Object*>(src.get())));
    }
    dst = Cast(mapped);
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  template <FieldData J>
  static void Read(const J& j, FieldReader& r, std::vector<T, A>& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) r.Fail("expected an array, found " + std::string(j.type_name()));
    out.clear();
    out.resize(j.size());  // sized once: references resolved later point into it
    std::size_t i = 0;
    for (const auto& e : j) FieldCodec<T>::Read(e, r, out[i++]);
  }
  static void Copy(std::vector<T, A>& dst, const std::vector<T, A>& src, const RefRemap& remap) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], remap);
  }
};

// Records: plain structs registered with their fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !codec_detail::is_ref<T> && !codec_detail::is_vector<T> &&
                                       !std::is_same_v<T, std::string> && !std::is_same_v<T, Vector2> &&
                                       !std::is_same_v<T, Vector3> && !std::is_same_v<T, Rect> &&
                                       !std::is_same_v<T, Color> && !std::is_same_v<T, Value>>> {
  static const RecordInfo& Info(FieldReader* r) {
    const RecordInfo* info = TypeRegistry::Instance().FindRecord(std::type_index(typeid(T)));
    if (!info) {
      if (r) r->Fail(std::string("record type ") + typeid(T).name() + " is not registered");
      throw SceneDataError(std::string("record type ") + typeid(T).name() + " is not registered");
    }
    return *info;
  }
  template <FieldData J>
  static void Read(const J& data, FieldReader& r, T& out) {
    const RecordInfo& info = Info(&r);
    decltype(auto) j = codec_detail::Plain(data);
    if (!j.is_object()) r.Fail("expected a " + info.name + " record, found " + std::string(j.type_name()));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const RecordInfo::Field* field = nullptr;
      for (const auto& f : info.fields)
        if (f.name == it.key()) field = &f;
      if (!field) r.Fail("unknown field '" + it.key() + "' of " + info.name);
      field->read(&out, it.value(), r);
    }
  }
  static void Copy(T& dst, const T& src, const RefRemap& remap) {
    const RecordInfo* info = TypeRegistry::Instance().FindRecord(std::type_index(typeid(T)));
    if (!info) {
      dst = src;
      return;
    }
    for (const auto& f : info->fields) f.copy(&dst, &src, remap);
  }
};

}  // namespace engine
