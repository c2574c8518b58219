#pragma once
// Regular expressions through PCRE2, so that .NET-style patterns written in
// level data and object names (named groups "(?<speed>-?\d+)") work as
// written. Matching searches (it does not need to match the whole text).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Regex {
 public:
  // Throws std::invalid_argument with PCRE2's message when the pattern is
  // not valid; use Compile for a soft failure.
  explicit Regex(std::string_view pattern, bool ignoreCase = false);
  static std::optional<Regex> Compile(std::string_view pattern, bool ignoreCase = false);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  struct Match {
    bool success = false;
    std::string value;
    std::vector<std::optional<std::string>> groups;  // index 0 is the whole match
    std::vector<std::pair<std::string, std::optional<std::string>>> named;
    std::optional<std::string> Group(std::string_view name) const;
  };

  bool IsMatch(std::string_view text) const;
  Match Search(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }

 private:
  struct Impl;
  std::string pattern_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
