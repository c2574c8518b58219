#pragma once
// What a stand-in was asked, one line per request ("Fetch cache=0s"), for
// tests to read. Safe from any thread.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RequestLog {
 public:
  void Record(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_) {
      if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace platform
