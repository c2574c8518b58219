#pragma once
// engine::Ref<T>: a weak handle to an object owned elsewhere (a scene, a game
// object, the resource cache). It reads as null once its target is destroyed,
// so that code holding it never touches freed memory.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.hpp"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  Ref(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : p_(o.weak()) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const std::shared_ptr<U>& p) : p_(p) {}  // NOLINT

  // The target while it lives, else nullptr. The pointer is valid for the
  // current call: targets are only freed between engine calls.
  T* get() const { return p_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !p_.expired(); }
  bool expired() const { return p_.expired(); }
  std::shared_ptr<T> lock() const { return p_.lock(); }
  const std::weak_ptr<T>& weak() const { return p_; }
  void reset() { p_.reset(); }

  // A destroyed target compares equal to null and to every other destroyed
  // target, as the game's null checks expect.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    if (expired() || o.expired()) return expired() && o.expired();
    return !p_.owner_before(o.weak()) && !o.weak().owner_before(p_);
  }
  bool operator==(std::nullptr_t) const { return expired(); }
  bool operator==(const T* raw) const { return get() == raw; }

  // Checked cast to a derived type or an interface; null when it is not one.
  template <class U>
  Ref<U> As() const {
    if constexpr (std::is_base_of_v<Object, U>) {
      return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
    } else {
      // An interface the target implements: alias the owner's control block.
      auto s = p_.lock();
      if (!s) return {};
      U* u = dynamic_cast<U*>(s.get());
      if (!u) return {};
      return Ref<U>(std::shared_ptr<U>(s, u));
    }
  }

  // Ordering by identity, for maps and sets of handles.
  bool owner_before(const Ref& o) const { return p_.owner_before(o.p_); }

 private:
  std::weak_ptr<T> p_;
};

struct RefLess {
  template <class T>
  bool operator()(const Ref<T>& a, const Ref<T>& b) const { return a.owner_before(b); }
};

// A handle to an object the caller has in hand (`RefTo(*this)`). The object
// must be owned by a shared_ptr (every scene object is).
template <class T>
Ref<T> RefTo(T& object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return Ref<T>(std::static_pointer_cast<T>(static_cast<Object&>(object).shared_from_this()));
  } else {
    auto* o = dynamic_cast<Object*>(&object);
    if (!o) return {};
    return Ref<T>(std::shared_ptr<T>(o->shared_from_this(), &object));
  }
}
template <class T>
Ref<T> RefTo(T* object) {
  return object ? RefTo(*object) : Ref<T>();
}

}  // namespace engine
