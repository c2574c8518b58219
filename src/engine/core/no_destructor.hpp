#pragma once
// A process-wide object that is never destroyed: it lives in static
// storage (nothing is left on the heap for a leak checker to find) and no
// destructor runs at exit. For what other threads or other objects'
// destructors may still use while the process ends, and for tables whose
// teardown would only touch code that nothing runs again.
//
//   static NoDestructor<Registry> registry;   // a function-local static
//   return *registry;

#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class NoDestructor {
 public:
  template <class... Args>
    requires std::is_constructible_v<T, Args...>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  // Made in place from what `make` returns: for a type whose constructor
  // only its own members may call (they pass a lambda that calls it).
  template <class Make>
    requires std::is_same_v<std::invoke_result_t<Make>, T>
  explicit NoDestructor(Make&& make) {
    new (storage_) T(std::forward<Make>(make)());
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  ~NoDestructor() = default;  // on purpose: the object is not destroyed

  T& operator*() { return *get(); }
  T* operator->() { return get(); }
  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace engine
