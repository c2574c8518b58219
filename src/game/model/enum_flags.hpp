#pragma once
// Bit operators for the game's flag enumerations (Weights,
// InteractionClasses), so that a grouped character reads as
// `Weights::Tuxa | Weights::Druv`.

#include <type_traits>

namespace Assets::Scripts::Model {

template <class E>
struct IsFlagEnum : std::false_type {};

template <class E>
concept FlagEnum = std::is_enum_v<E> && IsFlagEnum<E>::value;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator^(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) ^ static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}
template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}
template <FlagEnum E>
constexpr E& operator^=(E& a, E b) {
  return a = a ^ b;
}

// True when every bit of `bits` is set in `value` (a weight "contains" a
// character). An empty `bits` is contained in everything.
template <FlagEnum E>
constexpr bool HasFlags(E value, E bits) {
  return (value & bits) == bits;
}

// True when no bit is set.
template <FlagEnum E>
constexpr bool IsEmpty(E value) {
  return static_cast<std::underlying_type_t<E>>(value) == 0;
}

}  // namespace Assets::Scripts::Model
