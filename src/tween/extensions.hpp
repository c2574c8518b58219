#pragma once
// Helpers over option maps and command packages (string-keyed maps of
// engine::Value).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/value.hpp"

namespace Tweening {

class Extensions {
 public:
  Extensions() = delete;

  // The map's value for the key, converted to T, when the map contains the
  // key (even when the value held is none: it converts as none does, 0 for
  // numbers); otherwise the default. A null map has no keys, so it gives
  // the default too. A value that does not convert throws the conversion's
  // error (engine::TypeError, OverflowError, FormatError).
  template <class T>
  static T GetIfContains(const engine::ValueMap& map, std::string_view key, T defaultValue) {
    const engine::Value* v = map.Find(key);
    if (!v) return defaultValue;
    return v->As<T>();
  }
  template <class T>
  static T GetIfContains(const engine::ValueMapPtr& map, std::string_view key, T defaultValue) {
    if (!map) return defaultValue;
    return GetIfContains<T>(*map, key, std::move(defaultValue));
  }
  // Text defaults given as literals read as std::string.
  static std::string GetIfContains(const engine::ValueMapPtr& map, std::string_view key, const char* defaultValue) {
    return GetIfContains<std::string>(map, key, std::string(defaultValue));
  }
  static std::string GetIfContains(const engine::ValueMap& map, std::string_view key, const char* defaultValue) {
    return GetIfContains<std::string>(map, key, std::string(defaultValue));
  }

  // Removes each listed key; absent keys are ignored.
  static void RemoveRange(engine::ValueMap& map, std::span<const std::string_view> keys);
  static void RemoveRange(engine::ValueMap& map, std::initializer_list<std::string_view> keys) {
    RemoveRange(map, std::span<const std::string_view>(keys.begin(), keys.size()));
  }
  static void RemoveRange(const engine::ValueMapPtr& map, std::initializer_list<std::string_view> keys) {
    if (map) RemoveRange(*map, keys);
  }
};

}  // namespace Tweening
