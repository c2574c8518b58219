/*
 * Fills numbered items in a pattern with the texts of arguments and carries on past faults.
 * TryFormat walks the pattern once, copying plain characters and doubled braces, and calls
 * ParseItem at each single opening brace. A parsed item has its argument turned into text by
 * FormatValue and padded to its width. A faulty item is copied as written, and the walk resumes
 * just after it. Format adds the reporting: it runs TryFormat and passes a recorded error to Warn.
 */
#include "engine/text/composite_format.hpp"

#include <fmt/format.h>

#include <optional>
#include <variant>

#include "engine/text/number_format.hpp"
#include "engine/text/text_warnings.hpp"

namespace engine::text {
namespace {

// .NET refuses indexes and widths at or above a million.
constexpr int kLimit = 1'000'000;

// Tests plain ASCII without the locale, so bytes of multi-byte characters are not digits.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Item {
  int index = 0;
  int alignment = 0;
  // A view into the pattern, so an Item must not outlive the pattern's text.
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

// Parses the item that starts at pattern[start] == '{'. On failure returns
// the reason and sets `end` to where the faulty text stops.
std::optional<Item> ParseItem(std::string_view pattern, std::size_t start, std::string& reason, std::size_t& end) {
  std::size_t i = start + 1;
  const std::size_t n = pattern.size();
  // The faulty text ends after the next '}', or with the pattern if there is none. For "{x} b"
  // `end` is 3: "{x}" is copied and " b" is read as usual.
  auto fail = [&](std::string why) -> std::optional<Item> {
    reason = std::move(why);
    std::size_t close = pattern.find('}', start + 1);
    end = close == std::string_view::npos ? n : close + 1;
    return std::nullopt;
  };
  Item item;
  if (i >= n || !IsDigit(pattern[i])) return fail("an item must start with an argument index");
  while (i < n && IsDigit(pattern[i])) {
    item.index = item.index * 10 + (pattern[i] - '0');
    // Tested after every digit, so the value is below a million before each multiplication and
    // cannot overflow an int.
    if (item.index >= kLimit) return fail("the argument index is too large");
    ++i;
  }
  while (i < n && pattern[i] == ' ') ++i;
  if (i < n && pattern[i] == ',') {
    ++i;
    while (i < n && pattern[i] == ' ') ++i;
    bool left = false;
    if (i < n && pattern[i] == '-') {
      left = true;
      ++i;
    }
    if (i >= n || !IsDigit(pattern[i])) return fail("the alignment must be a number");
    int width = 0;
    while (i < n && IsDigit(pattern[i])) {
      width = width * 10 + (pattern[i] - '0');
      if (width >= kLimit) return fail("the alignment is too large");
      ++i;
    }
    // The sign carries the side: "{0,-8}" gives -8 and pads on the right, "{0,8}" pads on the
    // left.
    item.alignment = left ? -width : width;
    while (i < n && pattern[i] == ' ') ++i;
  }
  // The format runs to the first '}', so it cannot contain one itself. "{0:}" gives an empty
  // format, the same as no format at all.
  if (i < n && pattern[i] == ':') {
    std::size_t format_start = ++i;
    while (i < n && pattern[i] != '}') {
      if (pattern[i] == '{') return fail("'{' inside an item's format");
      ++i;
    }
    item.format = pattern.substr(format_start, i - format_start);
  }
  // The end must be ruled out before the next line reads pattern[i].
  if (i >= n) return fail("an item is not closed");
  if (pattern[i] != '}') return fail("unexpected character in an item");
  item.end = i + 1;
  return item;
}

}  // namespace

// Texts and flags ignore the format without an error. For a number, an empty result from
// FormatNumber means that the format was refused: "D2" on a double sets `error`, if given, and
// returns the plain number.
std::string FormatValue(const FormatArg& arg, std::string_view format, std::string* error) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;  // texts take no format
        } else if constexpr (std::is_same_v<T, bool>) {
          return FormatBool(v);
        } else {
          std::optional<std::string> text = FormatNumber(v, format);
          if (text) return *text;
          if (error) *error = fmt::format("the number format \"{}\" is not valid", format);
          return FormatNumber(v);
        }
      },
      arg.value());
}

FormatResult TryFormat(std::string_view pattern, std::span<const FormatArg> args) {
  FormatResult result;
  // Only the first fault is kept; later ones still have their text copied.
  auto note = [&](std::string why) {
    if (result.error.empty()) result.error = std::move(why);
  };
  std::string& out = result.text;
  const std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
      } else {
        note("an unmatched '}'");
        out.push_back('}');
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    std::string reason;
    std::size_t end = 0;
    std::optional<Item> item = ParseItem(pattern, i, reason, end);
    if (!item) {
      note(reason);
      out.append(pattern.substr(i, end - i));
      i = end;
      continue;
    }
    if (item->index >= static_cast<int>(args.size())) {
      note(fmt::format("argument {} is missing ({} given)", item->index, args.size()));
      out.append(pattern.substr(i, item->end - i));
      i = item->end;
      continue;
    }
    std::string value_error;
    std::string text = FormatValue(args[static_cast<std::size_t>(item->index)], item->format, &value_error);
    if (!value_error.empty()) note(value_error);
    const std::size_t width = static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
    // Padding counts characters, not bytes.
    std::size_t length = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are skipped. A two-byte letter counts
    // once, so a width of 3 adds two spaces.
    for (char ch : text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    // A text already as long as the width is left whole, never cut.
    std::string pad = length < width ? std::string(width - length, ' ') : std::string();
    if (item->alignment > 0) out += pad;
    out += text;
    if (item->alignment < 0) out += pad;
    i = item->end;
  }
  return result;
}

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
  FormatResult r = TryFormat(pattern, args);
  if (!r.ok()) Warn(fmt::format("Bad format pattern \"{}\": {}", pattern, r.error));
  // The move is written out because a member of a local is not moved by a plain return.
  return std::move(r.text);
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  // The list's array lives until the caller's full expression ends, so the span stays valid during
  // the call.
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace engine::text
