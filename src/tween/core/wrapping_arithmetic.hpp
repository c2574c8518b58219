#pragma once
// Integer sums and negations that wrap on overflow the way the game's data
// expects (two's complement, no overflow check). Signed overflow is
// undefined in C++, so the work is done on the unsigned type and converted
// back, which C++20 defines as the modular result.

#include <type_traits>

namespace Tweening::Core {

template <class I>
  requires std::is_integral_v<I> && std::is_signed_v<I>
constexpr I WrappingAdd(I a, I b) {
  using U = std::make_unsigned_t<I>;
  return static_cast<I>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

template <class I>
  requires std::is_integral_v<I> && std::is_signed_v<I>
constexpr I WrappingNegate(I a) {
  using U = std::make_unsigned_t<I>;
  return static_cast<I>(static_cast<U>(U{0} - static_cast<U>(a)));
}

}  // namespace Tweening::Core
