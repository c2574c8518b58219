#pragma once
// A multicast list of callbacks that may be added on one thread and called
// on another (a service's worker). Called in the order added, on a snapshot.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

using CallbackToken = std::uint64_t;

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackToken Add(Callback callback) {
    std::lock_guard lock(mutex_);
    entries_.emplace_back(++next_, std::move(callback));
    return next_;
  }
  CallbackToken operator+=(Callback callback) { return Add(std::move(callback)); }

  bool Remove(CallbackToken token) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == token) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Invoke(Args... args) const {
    std::vector<std::pair<CallbackToken, Callback>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (auto& [token, callback] : snapshot) callback(args...);
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<CallbackToken, Callback>> entries_;
  CallbackToken next_ = 0;
};

}  // namespace platform
