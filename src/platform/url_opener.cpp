/*
 * Checks an address, records the outcome and, when launching is on, hands the address to xdg-open
 * in a new process. Store pages take the same path: the identifier is checked, joined to a fixed
 * prefix and passed to Open. One mutex guards the launching flag and the list of accepted
 * addresses.
 */
#include "platform/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace platform {
namespace {

// Only s is lowered, so prefix has to be in lower case already; adding 32 turns an ASCII 'A' into
// 'a'.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

UrlOpener& UrlOpener::Instance() {
  static UrlOpener instance;
  return instance;
}

bool UrlOpener::IsAcceptableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  std::size_t scheme = 0;
  if (StartsWithIgnoreCase(url, "https://")) {
    scheme = 8;
  } else if (StartsWithIgnoreCase(url, "http://")) {
    scheme = 7;
  } else {
    return false;
  }
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
    // unsigned, they pass.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  // A host must follow: not empty, not starting with a separator.
  std::string_view rest = url.substr(scheme);
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' && rest.front() != '@';
}

// The permitted characters need no escaping in a query, so the identifier can be appended to the
// prefix as it is.
bool UrlOpener::IsAcceptablePackageId(std::string_view id) {
  if (id.empty() || id.size() > 255 || id.front() == '.') return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAcceptableUrl(url)) {
    requests_.Record("Open refused: " + std::string(url));
    engine::log::Warning("Not opening \"{}\": only http and https addresses are opened", url);
    return false;
  }
  std::string address(url);
  bool launch = false;
  {
    std::lock_guard lock(mutex_);
    opened_.push_back(address);
    // Copied under the lock so that the process is started after the mutex is released.
    launch = launching_;
  }
  requests_.Record("Open " + address);
  // With launching off, an accepted address still counts as a success.
  return launch ? Launch(address) : true;
}

bool UrlOpener::OpenStorePage(std::string_view package_id) {
  if (!IsAcceptablePackageId(package_id)) {
    requests_.Record("OpenStorePage refused: " + std::string(package_id));
    engine::log::Warning("Not opening the store page of \"{}\": not a package identifier", package_id);
    return false;
  }
  return Open(std::string(kStorePagePrefix) + std::string(package_id));
}

bool UrlOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // The error number is the return value, so err is what strerror gets, not errno. argv has to end
  // with a null pointer.
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (err != 0) {
    engine::log::Warning("Cannot start xdg-open: {}", std::strerror(err));
    return false;
  }
  // Reap the child when it ends; the game does not wait for the browser.
  std::thread([pid] {
    // pid is captured by value because Launch can return before this thread runs.
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

void UrlOpener::SetLaunching(bool enabled) {
  std::lock_guard lock(mutex_);
  launching_ = enabled;
}

std::vector<std::string> UrlOpener::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

void UrlOpener::Reset() {
  std::lock_guard lock(mutex_);
  launching_ = false;
  opened_.clear();
  requests_.Clear();
}

}  // namespace platform
