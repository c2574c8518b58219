#pragma once
// The engine's log (spdlog underneath). Three levels, as the game uses them.
// Tests install a capture to assert exact texts.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

struct Entry {
  Level level;
  std::string text;
  bool operator==(const Entry&) const = default;
};

// While a Capture lives, every line is also recorded in it (the newest
// capture wins). Lines still go to the console unless `quiet`.
class Capture {
 public:
  explicit Capture(bool quiet = true);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(Level level) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> entries_;
  Capture* previous_;
  bool quiet_;
};

// Console output off (headless runs keep their own progress lines).
void SetConsoleLevel(Level minimum);

}  // namespace engine::log
