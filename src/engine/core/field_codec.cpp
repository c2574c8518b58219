/*
 * Turns scene data into colours and dynamic values, and copies dynamic values for Instantiate.
 * Readers report bad input through FieldReader::Fail, which throws, so the code after such a call
 * can rely on the check. Copying walks nested maps with one shared table of finished copies, while
 * each object reference passes through the caller's remap.
 */
#include "engine/core/field_codec.hpp"

#include <cstdlib>
#include <map>

namespace engine::codec_detail {
namespace {

// `copied` maps each source map to its copy for one CopyValue call, so two entries that share a
// map still share one afterwards. A null map is returned as it is.
Value CopyValueImpl(const Value& src, const RefRemap& remap, std::map<const ValueMap*, ValueMapPtr>& copied) {
  switch (src.kind()) {
    case Value::Kind::Object: return Value(remap(src.ToObject()));
    case Value::Kind::ObjectList: {
      ObjectList list;
      for (const Ref<Object>& r : src.Get<ObjectList>()) list.push_back(remap(r));
      return Value(std::move(list));
    }
    case Value::Kind::Map: {
      const ValueMapPtr& map = src.Get<ValueMapPtr>();
      if (!map) return src;
      if (auto it = copied.find(map.get()); it != copied.end()) return Value(it->second);
      auto copy = std::make_shared<ValueMap>();
      // Entered before the contents are copied: a map that contains itself then finds its own copy
      // here and the recursion ends.
      copied.emplace(map.get(), copy);
      for (const auto& [key, value] : *map) copy->Set(key, CopyValueImpl(value, remap, copied));
      return Value(copy);
    }
    default: return src;
  }
}

}  // namespace

Value CopyValue(const Value& src, const RefRemap& remap) {
  std::map<const ValueMap*, ValueMapPtr> copied;
  return CopyValueImpl(src, remap, copied);
}

template <FieldData J>
Color ReadColor(const J& j, FieldReader& r) {
  if (j.is_array()) {
    // This check also guards the fill below, which has room for four numbers. With three, alpha
    // stays at 1.
    if (j.size() < 3 || j.size() > 4) r.Fail("expected a colour [r, g, b] or [r, g, b, a]");
    float c[4] = {0, 0, 0, 1.0f};
    std::size_t i = 0;
    for (const auto& e : j) c[i++] = Number(e, r);
    return Color(c[0], c[1], c[2], c[3]);
  }
  if (j.is_object()) {
    // A channel that is left out keeps the value of a default Color.
    Color c;
    if (j.contains("r")) c.r = Number(j["r"], r);
    if (j.contains("g")) c.g = Number(j["g"], r);
    if (j.contains("b")) c.b = Number(j["b"], r);
    if (j.contains("a")) c.a = Number(j["a"], r);
    return c;
  }
  if (j.is_string()) {
    const std::string_view s = Text(j);
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Reads the two digits at `at` as 0 to 1. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502
      // and 0, with alpha 1 because the text has 7 characters and not 9.
      auto hex = [&](std::size_t at) {
        const auto digit = [](char c) {
          if (c >= '0' && c <= '9') return c - '0';
          if (c >= 'a' && c <= 'f') return c - 'a' + 10;
          if (c >= 'A' && c <= 'F') return c - 'A' + 10;
          return -1;
        };
        // Two hex digits, the usual case, without strtol's locale and
        // prefix handling; anything else as strtol reads it.
        if (const int hi = digit(s[at]), lo = digit(s[at + 1]); hi >= 0 && lo >= 0)
          return static_cast<float>(hi * 16 + lo) / 255.0f;
        char buf[3] = {s[at], s[at + 1], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        // strtol stops at the first character it cannot use: for "1g" `end` is buf + 1, so the
        // colour is refused.
        if (end != buf + 2) r.Fail("bad colour '" + std::string(s) + "'");
        return static_cast<float>(v) / 255.0f;
      };
      return Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
    }
    r.Fail("bad colour '" + std::string(s) + "' (expected #rrggbb or #rrggbbaa)");
  }
  r.Fail("expected a colour, found " + std::string(j.type_name()));
  return {};
}
// The template's body is in this source file, so both data types the header admits are
// instantiated here for other files to link against.
template Color ReadColor<nlohmann::json>(const nlohmann::json&, FieldReader&);
template Color ReadColor<FieldValue>(const FieldValue&, FieldReader&);

Value ReadValue(const nlohmann::json& j, FieldReader& r) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: {
      auto v = j.get<std::int64_t>();
      // The size of the number picks the stored type: 2147483647 becomes a 32-bit value,
      // 2147483648 a 64-bit one.
      if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<std::int32_t>(v));
      return Value(v);
    }
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array:
      // Only arrays of two or three numbers have a meaning here: [1, 2] is a Vector2, while [1,
      // "a"] or four numbers fail.
      if (j.size() == 2 || j.size() == 3) {
        bool numbers = true;
        for (const auto& e : j) numbers = numbers && e.is_number();
        if (numbers) {
          if (j.size() == 2) return Value(ReadVector<Vector2>(j, r, 2));
          return Value(ReadVector<Vector3>(j, r, 3));
        }
      }
      r.Fail("a value may be a number, a text, a bool, a 2- or 3-vector or a map");
      return {};
    case nlohmann::json::value_t::object: {
      auto map = std::make_shared<ValueMap>();
      for (auto it = j.begin(); it != j.end(); ++it) map->Set(it.key(), ReadValue(it.value(), r));
      return Value(map);
    }
    default: r.Fail("unsupported value");
  }
  return {};
}

}  // namespace engine::codec_detail
