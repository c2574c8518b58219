#pragma once
// Watches the log while a shipped scene loads or plays: every warning and
// error logged meanwhile is a fault of the data (a missing child, picture or
// sound, a bad reference, a collider that cannot collide) unless it is one
// of the few messages that the game logs by design. The watch is installed
// by the test and removed with it; lines still reach the console, so that a
// failing run shows them in their place.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace test_support {

// Messages that are not faults of the data, by a fragment of their text,
// each with the reason it is logged by design. None today: keep it so,
// mending the data (or the mechanism) rather than adding here.
inline bool ExpectedByDesign(std::string_view text) {
  static constexpr std::array<std::string_view, 0> kExpected{};
  for (std::string_view fragment : kExpected)
    if (text.find(fragment) != std::string_view::npos) return true;
  return false;
}

class LogWatch {
 public:
  LogWatch() : capture_(/*quiet=*/false) {}

  // The warnings and errors logged since the watch began (or since Clear),
  // each with its level, but those expected by design.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const engine::log::Entry& e : capture_.entries()) {
      if (e.level == engine::log::Level::Info || ExpectedByDesign(e.text)) continue;
      out.push_back((e.level == engine::log::Level::Error ? "error: " : "warning: ") + e.text);
    }
    return out;
  }

  void Clear() { capture_.Clear(); }

 private:
  engine::log::Capture capture_;
};

}  // namespace test_support
