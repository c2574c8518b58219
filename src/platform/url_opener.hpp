#pragma once
// Opens a web or store address in the player's browser with xdg-open, run
// directly (no shell) with the address as its one argument. Only http and
// https addresses are accepted. Launching is off unless the executable turns
// it on for a windowed run; otherwise (headless runs, tests) the address is
// only recorded.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/request_log.hpp"

namespace platform {

class UrlOpener {
 public:
  static constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";

  static UrlOpener& Instance();

  // False when the address is refused or xdg-open could not be started.
  bool Open(std::string_view url);
  // The store page of the application with that package identifier.
  bool OpenStorePage(std::string_view package_id);

  void SetLaunching(bool enabled);
  // Accepted addresses, in order (launched or not).
  std::vector<std::string> Opened() const;
  const RequestLog& Requests() const { return requests_; }
  void Reset();

  // http:// or https:// with a host, no white space or control characters.
  static bool IsAcceptableUrl(std::string_view url);
  static bool IsAcceptablePackageId(std::string_view id);

 private:
  bool Launch(const std::string& url);

  mutable std::mutex mutex_;
  bool launching_ = false;
  std::vector<std::string> opened_;
  RequestLog requests_;
};

}  // namespace platform
