#pragma once
// One argument of a composite format ("{0}Fase{1:00}"): a number of one of
// the widths the game formats, a text or a flag. Kept apart from
// engine::Value so that this library stands below the engine core.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine::text {

class FormatArg {
 public:
  using Storage = std::variant<std::int64_t, double, float, std::string, bool>;

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}  // NOLINT: implicit on purpose
  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const char* v) : value_(std::string(v)) {}

  const Storage& value() const { return value_; }
  bool operator==(const FormatArg&) const = default;

 private:
  Storage value_;
};

}  // namespace engine::text
