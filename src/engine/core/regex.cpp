/*
 * Compiles a pattern once with PCRE2, copies out its table of group names, then runs each search
 * against that compiled code with match data of its own. A bad pattern throws from the
 * constructor, which Compile turns into nullopt. A Match owns copies of the captured text, so it
 * may outlive the string that was searched.
 */
#include "engine/core/regex.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace engine {

struct Regex::Impl {
  pcre2_code* code = nullptr;
  std::vector<std::pair<std::string, int>> names;
  ~Impl() {
    if (code) pcre2_code_free(code);
  }
};

Regex::Regex(std::string_view pattern, bool ignoreCase) : pattern_(pattern), impl_(std::make_unique<Impl>()) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // With DUPNAMES one name may label several groups, as in (?<n>a)|(?<n>b); names then holds an
  // entry for each.
  uint32_t options = PCRE2_UTF | PCRE2_DUPNAMES | (ignoreCase ? PCRE2_CASELESS : 0);
  impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset,
                              nullptr);
  if (!impl_->code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(error, buffer, sizeof buffer);
    throw std::invalid_argument("Invalid pattern '" + std::string(pattern) + "' at offset " + std::to_string(offset) +
                                ": " + reinterpret_cast<const char*>(buffer));
  }
  uint32_t count = 0, entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t i = 0; i < count; ++i) {
    PCRE2_SPTR entry = table + i * entrySize;
    // An entry is the group number in two bytes, high byte first, then the zero-terminated name:
    // bytes 1 and 4 mean group 260.
    int number = (entry[0] << 8) | entry[1];
    impl_->names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
}

std::optional<Regex> Regex::Compile(std::string_view pattern, bool ignoreCase) {
  try {
    return Regex(pattern, ignoreCase);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const { return Search(text).success; }

Regex::Match Regex::Search(std::string_view text) const {
  Match m;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
  // A negative rc covers match-time errors, such as text that is not valid UTF-8, as well as no
  // match; both leave success false.
  int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
  if (rc > 0) {
    m.success = true;
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    uint32_t pairs = pcre2_get_ovector_count(data);
    for (uint32_t i = 0; i < pairs; ++i) {
      // rc is one more than the highest group that took part. For (a)|(b)|(c) on "b" it is 3:
      // group 1 is unset and group 3 lies past rc, yet both get a nullopt so that indices stay
      // equal to group numbers.
      if (i >= static_cast<uint32_t>(rc) || ov[2 * i] == PCRE2_UNSET) {
        m.groups.emplace_back(std::nullopt);
      } else {
        m.groups.emplace_back(std::string(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i])));
      }
    }
    m.value = m.groups.empty() || !m.groups[0] ? std::string() : *m.groups[0];
    for (const auto& [name, number] : impl_->names) {
      std::optional<std::string> g;
      if (number >= 0 && static_cast<std::size_t>(number) < m.groups.size()) g = m.groups[static_cast<std::size_t>(number)];
      m.named.emplace_back(name, g);
    }
  }
  pcre2_match_data_free(data);
  return m;
}

std::optional<std::string> Regex::Match::Group(std::string_view name) const {
  // For a duplicated name the first entry that captured wins.
  for (const auto& [n, g] : named)
    if (n == name && g) return g;
  return std::nullopt;
}

}  // namespace engine
