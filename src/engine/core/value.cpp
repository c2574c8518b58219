/*
 * Implements the conversions of the tagged Value, the insertion-ordered ValueMap and the Callback
 * object. A conversion switches on kind(), which is the index of the variant's active alternative,
 * so the Kind enumerators and the variant's types must stay in the same order. Integers of other
 * widths and text meet in ToInt64 and are then narrowed with a range check, while fractional kinds
 * are rounded straight to the target type. None becomes zero, false, empty text or null, but the
 * vector conversions refuse it.
 */
#include "engine/core/value.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/core/type_info.hpp"
#include "engine/text/number_format.hpp"
#include "engine/text/number_parse.hpp"

namespace engine {

// A Callback built from an empty function does nothing when called; calling the std::function
// directly would throw.
void Callback::operator()(const Value& v) const {
  if (fn_) fn_(v);
}

// The table is made on the first call and kept by the registry, so the reference stays valid.
const TypeInfo& Callback::Type() const { return TypeRegistry::Instance().Builtin("Callback"); }

// --- ValueMap ---------------------------------------------------------------

bool ValueMap::Contains(std::string_view key) const { return Find(key) != nullptr; }

// A linear search in insertion order. The pointer aims into the vector, so adding or removing an
// entry can invalidate it.
const Value* ValueMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

Value* ValueMap::Find(std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

// The value arrives as a copy of its own, so passing one that already sits in this map is fine
// even when emplace_back moves the entries.
void ValueMap::Set(std::string key, Value v) {
  if (Value* existing = Find(key)) {
    *existing = std::move(v);
    return;
  }
  entries_.emplace_back(std::move(key), std::move(v));
}

// Reading a missing key adds it with a None value; use Find to look without inserting. The
// reference lasts until the vector next grows or loses an entry.
Value& ValueMap::operator[](std::string_view key) {
  if (Value* existing = Find(key)) return *existing;
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

bool ValueMap::Remove(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      // Erasing shifts the later entries down, which keeps their order but invalidates the
      // iterator, hence the return straight after.
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

std::vector<std::string> ValueMap::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& e : entries_) keys.push_back(e.first);
  return keys;
}

// --- conversions ------------------------------------------------------------

namespace {

// Int64.Parse: a number that does not read is a FormatError, unless it is
// only digits, in which case it is out of range.
std::int64_t ParseInteger(std::string_view text) {
  // Before the :: only namespaces and types are looked up, so this finds the namespace although
  // the parameter is also called text.
  if (auto v = text::ParseInteger(text)) return *v;
  std::string_view s = text::TrimNumberWhite(text);
  // One sign is dropped before the digit test. If the read above failed, 99999999999999999999 is
  // all digits and overflows, while 12a, a lone sign and blank text are format errors.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  bool digits = !s.empty();
  for (char c : s) digits = digits && c >= '0' && c <= '9';
  if (digits) throw OverflowError("Value was either too large or too small.");
  throw FormatError("Input string was not in a correct format: '" + std::string(text) + "'");
}

double ParseDouble(std::string_view text) {
  if (auto v = text::ParseDouble(text)) return *v;
  throw FormatError("Input string was not in a correct format: '" + std::string(text) + "'");
}

bool ParseBool(std::string_view text) {
  if (auto v = text::ParseBool(text)) return *v;
  throw FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

// Convert.ToIntN(double): round half to even, overflow outside the range.
template <class I>
I RoundToInteger(double d) {
  // The half-open range admits just what rounds into I. For int16 it runs from -32768.5, which
  // rounds to the even -32768, up to but not including 32767.5, which would round to 32768. For
  // int64 a double cannot hold the halves, so the bounds become -2^63 and 2^63.
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min()) - 0.5;
  constexpr double hi = static_cast<double>(std::numeric_limits<I>::max()) + 0.5;
  // The test has to come before the cast, since casting an out-of-range double to an integer is
  // undefined behaviour. NaN and both infinities end here too.
  if (std::isnan(d) || !(d >= lo && d < hi)) throw OverflowError("Value was either too large or too small.");
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  double r = std::nearbyint(d);  // the default rounding mode is to-nearest-even
  if constexpr (std::is_same_v<I, std::int64_t>) {
    if (r >= 9223372036854775808.0) throw OverflowError("Value was either too large or too small.");
  }
  return static_cast<I>(r);
}

template <class I>
I NarrowInteger(std::int64_t v) {
  // Throws where a bare cast would wrap: 40000 as int16 would turn into -25536.
  if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
    throw OverflowError("Value was either too large or too small.");
  return static_cast<I>(v);
}

// The number is passed on in its own type, so a float is not widened to double here, which would
// expose digits such as 0.10000000149011612 for 0.1f.
template <class F>
std::string ShortestText(F v) {
  return text::FormatNumber(v);
}

}  // namespace

bool Value::IsNumber() const {
  switch (kind()) {
    case Kind::Decimal: case Kind::Double: case Kind::Int16: case Kind::Int32:
    case Kind::Int64: case Kind::Float:
      return true;
    default:
      return false;
  }
}

const char* Value::KindName(Kind k) {
  switch (k) {
    case Kind::None: return "none";
    case Kind::Decimal: return "decimal";
    case Kind::Double: return "double";
    case Kind::Int16: return "int16";
    case Kind::Int32: return "int32";
    case Kind::Int64: return "int64";
    case Kind::Float: return "float";
    case Kind::Bool: return "bool";
    case Kind::String: return "string";
    case Kind::Vector2: return "Vector2";
    case Kind::Vector3: return "Vector3";
    case Kind::Rect: return "Rect";
    case Kind::Color: return "Color";
    case Kind::Object: return "object";
    case Kind::ObjectList: return "object list";
    case Kind::Callback: return "callback";
    case Kind::Map: return "map";
    case Kind::Boxed: return "boxed object";
  }
  // Reached only by a Kind outside the enumeration. With no default case, compilers can warn when
  // a new enumerator has no name here.
  return "?";
}

// Returns the error instead of throwing it, so that each caller's own throw visibly ends its
// branch.
static TypeError CastError(const Value& v, const char* to) {
  return TypeError(fmt::format("Invalid cast from '{}' to '{}'.", v.KindName(), to));
}

double Value::ToDouble() const {
  switch (kind()) {
    case Kind::Decimal: return static_cast<double>(Get<Decimal>().value);
    case Kind::Double: return Get<double>();
    case Kind::Int16: return Get<std::int16_t>();
    case Kind::Int32: return Get<std::int32_t>();
    // A double holds whole numbers exactly only up to 2^53, so 9007199254740993 comes out as
    // 9007199254740992.
    case Kind::Int64: return static_cast<double>(Get<std::int64_t>());
    case Kind::Float: return Get<float>();
    case Kind::Bool: return Get<bool>() ? 1.0 : 0.0;
    case Kind::String: return ParseDouble(Get<std::string>());
    case Kind::None: return 0.0;  // Convert.ToDouble(null) is 0
    default: throw CastError(*this, "double");
  }
}

float Value::ToSingle() const {
  if (kind() == Kind::Float) return Get<float>();
  return static_cast<float>(ToDouble());  // out of range becomes infinity, as in .NET
}

// Integer kinds are returned directly and never pass through double, which would lose their low
// digits beyond 2^53. Text goes to ParseInteger, so it is not read as a fraction and rounded.
std::int64_t Value::ToInt64() const {
  switch (kind()) {
    case Kind::Int16: return Get<std::int16_t>();
    case Kind::Int32: return Get<std::int32_t>();
    case Kind::Int64: return Get<std::int64_t>();
    case Kind::Bool: return Get<bool>() ? 1 : 0;
    case Kind::Decimal: return RoundToInteger<std::int64_t>(static_cast<double>(Get<Decimal>().value));
    case Kind::Double: return RoundToInteger<std::int64_t>(Get<double>());
    case Kind::Float: return RoundToInteger<std::int64_t>(Get<float>());
    case Kind::String: return ParseInteger(Get<std::string>());
    case Kind::None: return 0;
    default: throw CastError(*this, "int64");
  }
}

std::int32_t Value::ToInt32() const {
  switch (kind()) {
    case Kind::Int32: return Get<std::int32_t>();
    case Kind::Decimal: return RoundToInteger<std::int32_t>(static_cast<double>(Get<Decimal>().value));
    case Kind::Double: return RoundToInteger<std::int32_t>(Get<double>());
    case Kind::Float: return RoundToInteger<std::int32_t>(Get<float>());
    // Int16, Int64, Bool, text and None take this path. A kind that cannot convert throws inside
    // ToInt64, so the message names int64 as the target.
    default: return NarrowInteger<std::int32_t>(ToInt64());
  }
}

std::int16_t Value::ToInt16() const {
  switch (kind()) {
    case Kind::Int16: return Get<std::int16_t>();
    case Kind::Decimal: return RoundToInteger<std::int16_t>(static_cast<double>(Get<Decimal>().value));
    case Kind::Double: return RoundToInteger<std::int16_t>(Get<double>());
    case Kind::Float: return RoundToInteger<std::int16_t>(Get<float>());
    // Int32 comes this way as well: 40000 throws an OverflowError, while a Float of 2.5 is rounded
    // above and gives 2.
    default: return NarrowInteger<std::int16_t>(ToInt64());
  }
}

Decimal Value::ToDecimal() const {
  switch (kind()) {
    case Kind::Decimal: return Get<Decimal>();
    case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Bool:
      return Decimal(static_cast<long double>(ToInt64()));
    case Kind::Double: case Kind::Float: case Kind::String: {
      double d = ToDouble();
      // The range is set by this check, as the long double inside Decimal could hold more. The
      // isfinite test is needed for NaN, which compares false with the limit and would slip
      // through.
      if (!std::isfinite(d) || std::fabs(d) > 7.9228162514264337593543950335e28)
        throw OverflowError("Value was either too large or too small for a Decimal.");
      return Decimal(d);
    }
    case Kind::None: return Decimal();
    default: throw CastError(*this, "decimal");
  }
}

bool Value::ToBoolean() const {
  switch (kind()) {
    case Kind::Bool: return Get<bool>();
    case Kind::String: return ParseBool(Get<std::string>());
    case Kind::None: return false;
    case Kind::Decimal: case Kind::Double: case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Float:
      // Compared without rounding, so 0.1 is true, and so is NaN, which is unequal to zero.
      return ToDouble() != 0.0;
    default: throw CastError(*this, "bool");
  }
}

// Vectors, rectangles and colours are written with fixed decimals, so the text can lose precision:
// a Vector2 of 1.23 and 2 gives "(1.2, 2.0)". None gives empty text, but a null object gives
// "null".
std::string Value::ToString() const {
  switch (kind()) {
    case Kind::None: return "";
    case Kind::Decimal: return ShortestText(static_cast<double>(Get<Decimal>().value));
    case Kind::Double: return ShortestText(Get<double>());
    case Kind::Float: return ShortestText(Get<float>());
    case Kind::Int16: return std::to_string(Get<std::int16_t>());
    case Kind::Int32: return std::to_string(Get<std::int32_t>());
    case Kind::Int64: return std::to_string(Get<std::int64_t>());
    case Kind::Bool: return Get<bool>() ? "True" : "False";
    case Kind::String: return Get<std::string>();
    case Kind::Vector2: {
      auto v = Get<Vector2>();
      return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
    }
    case Kind::Vector3: {
      auto v = Get<Vector3>();
      return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
    }
    case Kind::Rect: {
      auto r = Get<Rect>();
      return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
    }
    case Kind::Color: {
      auto c = Get<Color>();
      return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
    }
    case Kind::Object: {
      auto o = Get<Ref<Object>>();
      return o ? o->TypeName() : "null";
    }
    case Kind::ObjectList: return "List";
    case Kind::Callback: return "Callback";
    case Kind::Map: return "Dictionary";
    case Kind::Boxed: {
      auto& b = std::get<Boxed>(v_);
      return b.object ? b.object->TypeName() : "null";
    }
  }
  return "";
}

Vector2 Value::ToVector2() const {
  if (auto* v = TryGet<Vector2>()) return *v;
  if (auto* v = TryGet<Vector3>()) return v->xy();
  throw CastError(*this, "Vector2");
}

Vector3 Value::ToVector3() const {
  if (auto* v = TryGet<Vector3>()) return *v;
  if (auto* v = TryGet<Vector2>()) return Vector3(*v);
  throw CastError(*this, "Vector3");
}

// Callbacks and boxed objects are wrapped in a Ref, so code that wants an object need not know how
// the value stores it. Lists and maps are refused.
Ref<Object> Value::ToObject() const {
  if (IsNone()) return {};
  if (auto* r = TryGet<Ref<Object>>()) return *r;
  if (auto* c = TryGet<CallbackPtr>()) return Ref<Object>(*c);
  if (auto* b = TryGet<Boxed>()) return Ref<Object>(b->object);
  throw CastError(*this, "object");
}

ValueMapPtr Value::ToMap() const {
  if (IsNone()) return nullptr;
  // Hands out the same map, not a copy, so a change made through the result shows in every Value
  // that shares it.
  if (auto* m = TryGet<ValueMapPtr>()) return *m;
  throw CastError(*this, "map");
}

CallbackPtr Value::ToCallback() const {
  if (IsNone()) return nullptr;
  // Only a value stored as a CallbackPtr passes; a callback put in through Box or as an object
  // reference is refused.
  if (auto* c = TryGet<CallbackPtr>()) return *c;
  throw CastError(*this, "callback");
}

// The counterpart of ToObject that returns a shared_ptr, so the caller shares ownership of the
// object while holding the result. It can be null for a boxed null as well as for None.
std::shared_ptr<Object> Value::ToBoxed() const {
  if (IsNone()) return nullptr;
  if (auto* b = TryGet<Boxed>()) return b->object;
  if (auto* c = TryGet<CallbackPtr>()) return *c;
  if (auto* r = TryGet<Ref<Object>>()) return r->lock();
  throw CastError(*this, "object");
}

// The variant compares the active alternative first, so an Int32 1 differs from an Int64 1. Maps
// compare by pointer: two maps with the same entries are unequal.
bool Value::operator==(const Value& o) const { return v_ == o.v_; }

// The kind goes in front to tell apart values that print alike: int32:5 and string:5.
std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.KindName() << ':' << v.ToString(); }

}  // namespace engine
