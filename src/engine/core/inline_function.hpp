#pragma once
// A callable kept in place: a plain function and up to 16 bytes of what it
// captured (a member pointer, a member function, nothing at all), copied as
// bytes. The reflection tables hold thousands of these, made once at start
// and never copied again; unlike std::function, making one allocates
// nothing and calls nothing, and no per-callable manager or type
// information is linked into the program.
//
//   InlineFunction<void(Object&)> f = [member](Object& o) { ... };
//   if (f) f(object);
//
// Only trivially copyable callables fit (captures of plain values); a
// callable that holds more is kept elsewhere by its owner, which stores a
// pointer to it here.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class InlineFunction;

template <class R, class... Args>
class InlineFunction<R(Args...)> {
 public:
  static constexpr std::size_t kCapacity = 16;

  // Whether `F` can be kept in place.
  template <class F>
  static constexpr bool kFits = std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F> &&
                                sizeof(F) <= kCapacity && alignof(F) <= alignof(void*) &&
                                std::is_invocable_r_v<R, const F&, Args...>;

  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && kFits<std::remove_cvref_t<F>>)
  InlineFunction(F&& f) : call_(&Call<std::remove_cvref_t<F>>) {
    ::new (static_cast<void*>(state_)) std::remove_cvref_t<F>(std::forward<F>(f));
  }

  explicit operator bool() const noexcept { return call_ != nullptr; }

  R operator()(Args... args) const { return call_(state_, std::forward<Args>(args)...); }

 private:
  template <class F>
  static R Call(const void* state, Args... args) {
    return std::invoke(*std::launder(static_cast<const F*>(state)), std::forward<Args>(args)...);
  }

  R (*call_)(const void*, Args...) = nullptr;
  alignas(void*) unsigned char state_[kCapacity] = {};
};

}  // namespace engine
