/*
 * Sends each log line to the newest capture, if there is one, and then to a coloured stderr logger
 * unless that capture is quiet or the level is below the console minimum. Captures form a stack
 * linked through previous_, and one mutex guards the stack top, the minimum level and the writing
 * itself.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/core/no_destructor.hpp"

namespace engine::log {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

// One pointer for the whole process, not per thread, so a capture also records lines written by
// other threads.
Capture*& Current() {
  static Capture* current = nullptr;
  return current;
}

Level& ConsoleMinimum() {
  static Level level = Level::Info;
  return level;
}

// Never destroyed, like the dispatcher: a service thread may still log
// while the process exits.
spdlog::logger& Console() {
  static NoDestructor<std::shared_ptr<spdlog::logger>> logger([] {
    auto l = spdlog::stderr_color_mt("tuxadruvqub");
    l->set_pattern("[%l] %v");
    return l;
  }());
  return **logger;
}

}  // namespace

void Write(Level level, std::string_view text) {
  std::lock_guard lock(Mutex());
  bool quiet = false;
  // Recording precedes the level test: with the minimum at Error, an Info line is still captured.
  if (Capture* c = Current()) {
    c->entries_.push_back({level, std::string(text)});
    quiet = c->quiet_;
  }
  if (quiet || level < ConsoleMinimum()) return;
  switch (level) {
    // The text goes in as an argument, so braces inside it are not parsed as a format.
    case Level::Info: Console().info("{}", text); break;
    case Level::Warning: Console().warn("{}", text); break;
    case Level::Error: Console().error("{}", text); break;
  }
}

Capture::Capture(bool quiet) : quiet_(quiet) {
  std::lock_guard lock(Mutex());
  previous_ = Current();
  Current() = this;
}

Capture::~Capture() {
  std::lock_guard lock(Mutex());
  // Restoring previous_ keeps the stack right only when captures end in reverse order of creation.
  Current() = previous_;
}

std::vector<std::string> Capture::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> Capture::Texts(Level level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool Capture::Contains(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void SetConsoleLevel(Level minimum) {
  std::lock_guard lock(Mutex());
  ConsoleMinimum() = minimum;
}

}  // namespace engine::log
