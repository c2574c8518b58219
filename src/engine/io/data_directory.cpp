/*
 * DataDirectory returns the override when one is set and otherwise works out the default afresh.
 * The override is shared by the whole process and guarded by one mutex, which the functions here
 * take before touching it.
 */
#include "engine/io/data_directory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::io {
namespace {

constexpr const char* kAppFolder = "tuxadruvqub";

std::mutex& DirMutex() {
  static std::mutex m;
  return m;
}
// Callers must hold DirMutex while they use the returned reference.
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* result = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, so result must be tested too. pw_dir
  // points into buf, and the return copies it into a path before buf goes away.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result != nullptr && result->pw_dir) {
    return result->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  std::filesystem::path home = HomeDirectory();
  // With no home directory known, the data goes into a folder under the current directory.
  if (home.empty()) return std::filesystem::current_path() / (std::string(kAppFolder) + "-data");
  return home / ".local" / "share" / kAppFolder;
}

std::filesystem::path DataDirectory() {
  {
    // The path is copied out under the lock, so a later SetDataDirectory cannot change what the
    // caller holds.
    std::lock_guard lock(DirMutex());
    if (Override()) return *Override();
  }
  return DefaultDataDirectory();
}

void SetDataDirectory(std::filesystem::path directory) {
  std::lock_guard lock(DirMutex());
  Override() = std::move(directory);
}

void ResetDataDirectory() {
  std::lock_guard lock(DirMutex());
  Override().reset();
}

bool EnsureDataDirectory() {
  std::filesystem::path dir = DataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The test is on ec because create_directories also returns false when the directory already
  // exists, which counts as success here.
  if (ec) {
    log::Warning("Cannot create the data directory {}: {}", dir.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace engine::io
