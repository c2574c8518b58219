/*
 * Renames a file within its own folder to a time-stamped name that is still free, and returns the
 * new path or the reason for failing.
 */
#include "engine/io/move_aside.hpp"

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine::io {
namespace {

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

MoveAsideResult MoveAside(const std::filesystem::path& file) {
  const std::string base = file.filename().string() + ".unreadable-" + UtcStamp();
  std::filesystem::path aside = file.parent_path() / base;
  std::error_code ec;
  // An error from exists counts as a taken name. The search matters because a POSIX rename
  // replaces an existing target.
  for (int n = 1; std::filesystem::exists(aside, ec) || ec; ++n) {
    if (n > 1000) return {std::nullopt, "no free name beside it"};
    aside = file.parent_path() / (base + "-" + std::to_string(n));
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return {std::nullopt, ec.message()};
  return {aside, {}};
}

}  // namespace engine::io
