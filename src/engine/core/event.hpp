#pragma once
// engine::Event<Args...>: a multicast notification. Handlers run in
// subscription order on a snapshot of the list taken when the event is
// raised, so a handler may subscribe or unsubscribe anyone (itself
// included) while it runs: the change shows from the next raise on, as with
// .NET delegates. A handler added twice runs twice. Unsubscribe by the token
// that subscribing returned.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class EventToken {
 public:
  EventToken() = default;
  explicit EventToken(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const EventToken&) const = default;

 private:
  std::uint64_t id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler h) {
    auto entry = std::make_shared<Entry>(Entry{++next_, std::move(h)});
    entries_.push_back(entry);
    return EventToken(entry->id);
  }
  EventToken operator+=(Handler h) { return Subscribe(std::move(h)); }

  bool Unsubscribe(EventToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == token.id()) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void operator-=(EventToken token) { Unsubscribe(token); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) e->handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t next_ = 0;
};

}  // namespace engine
