#pragma once
// .NET composite formatting in the invariant culture: "{0}", "{0}({1})",
// "{0}Fase{1:00}", "{0,-8}", "{0:N1}", "{{" and "}}" for braces.
//
// Patterns come from data (localisation files, level data), so a bad one
// never throws: the faulty item is copied into the result as it stands, the
// rest is formatted, and a warning names the pattern.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/format_arg.hpp"

namespace engine::text {

struct FormatResult {
  std::string text;   // best effort even when `error` is set
  std::string error;  // empty when the pattern was well formed
  bool ok() const { return error.empty(); }
};

// Formats without reporting; the caller looks at `error`.
FormatResult TryFormat(std::string_view pattern, std::span<const FormatArg> args);

// Formats and reports a bad pattern through Warn().
std::string Format(std::string_view pattern, std::span<const FormatArg> args);
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

// One argument's text for a format item ("{0:00}" gives `format` "00").
// A format the value's type does not accept falls back to its plain text
// and sets `error`.
std::string FormatValue(const FormatArg& arg, std::string_view format, std::string* error = nullptr);

}  // namespace engine::text
