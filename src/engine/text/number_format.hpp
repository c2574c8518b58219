#pragma once
// Numbers to text as .NET writes them in the invariant culture: the default
// ToString (shortest text that reads back to the same value, so 2.0 is "2"
// and 0.1 is "0.1"), the standard formats (C, D, E, F, G, N, P, R, X with an
// optional precision) and custom patterns ("0.0", "00", "#,##0.##", "0%",
// "0.00E+00", sections split by ';', quoted literals).

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

std::string FormatNumber(double value);
std::string FormatNumber(float value);
std::string FormatNumber(std::int64_t value);

template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>)
std::string FormatNumber(T value) {
  return FormatNumber(static_cast<std::int64_t>(value));
}

// ToString(format). None when .NET would throw a FormatException (a standard
// format letter it does not know, D or X on a floating-point value, a
// precision above 999).
std::optional<std::string> FormatNumber(double value, std::string_view format);
std::optional<std::string> FormatNumber(float value, std::string_view format);
std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format);

// Boolean.ToString: "True" or "False".
inline std::string FormatBool(bool value) { return value ? "True" : "False"; }

}  // namespace engine::text
