#pragma once
// engine::Value: the tagged value that carries member values (tweens), option
// maps, command packages and calls by name. Conversions follow .NET's
// Convert rules in the invariant culture, because the game's data was
// written that way: numbers and numeric text convert; float to integer
// rounds half to even; out of range is an OverflowError; a wrong kind is a
// TypeError; unparsable text is a FormatError.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Value;

struct TypeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct OverflowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A small stand-in for .NET's decimal: nothing in the game animates one, but
// the arithmetic policies handle the type.
struct Decimal {
  long double value = 0;
  constexpr Decimal() = default;
  constexpr explicit Decimal(long double v) : value(v) {}
  constexpr bool operator==(const Decimal&) const = default;
};

// A callback taking one value. It is an Object so that it has identity: it
// can be compared, and it can be a tween's target.
class Callback final : public Object {
 public:
  using Function = std::function<void(const Value&)>;
  explicit Callback(Function f) : fn_(std::move(f)) {}
  static std::shared_ptr<Callback> Make(Function f) { return std::make_shared<Callback>(std::move(f)); }
  void operator()(const Value& v) const;
  void Invoke(const Value& v) const { (*this)(v); }
  const TypeInfo& Type() const override;

 private:
  Function fn_;
};
using CallbackPtr = std::shared_ptr<Callback>;

// A map of text to values that keeps insertion order (option maps, command
// packages). Shared by reference, as a .NET dictionary is: one package
// handed to several receivers is one object.
class ValueMap {
 public:
  using Entry = std::pair<std::string, Value>;

  bool Contains(std::string_view key) const;
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Inserts or replaces (a replaced key keeps its place).
  void Set(std::string key, Value v);
  Value& operator[](std::string_view key);
  bool Remove(std::string_view key);
  // Defined after Value: an entry's size is only known once Value is
  // complete (clang insists).
  using const_iterator = std::vector<Entry>::const_iterator;
  using iterator = std::vector<Entry>::iterator;
  std::size_t size() const;
  bool empty() const;
  void clear();
  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();
  std::vector<std::string> Keys() const;

 private:
  std::vector<Entry> entries_;
};
using ValueMapPtr = std::shared_ptr<ValueMap>;

using ObjectList = std::vector<Ref<Object>>;

class Value {
 public:
  enum class Kind {
    None, Decimal, Double, Int16, Int32, Int64, Float, Bool, String,
    Vector2, Vector3, Rect, Color, Object, ObjectList, Callback, Map, Boxed
  };

  Value() = default;
  Value(std::nullptr_t) {}  // NOLINT
  Value(Decimal v) : v_(v) {}  // NOLINT
  Value(double v) : v_(v) {}  // NOLINT
  Value(std::int16_t v) : v_(v) {}  // NOLINT
  Value(std::int32_t v) : v_(v) {}  // NOLINT
  Value(std::int64_t v) : v_(v) {}  // NOLINT
  Value(float v) : v_(v) {}  // NOLINT
  Value(bool v) : v_(v) {}  // NOLINT
  Value(std::string v) : v_(std::move(v)) {}  // NOLINT
  Value(const char* v) : v_(std::string(v)) {}  // NOLINT
  Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT
  Value(Vector2 v) : v_(v) {}  // NOLINT
  Value(Vector3 v) : v_(v) {}  // NOLINT
  Value(Rect v) : v_(v) {}  // NOLINT
  Value(Color v) : v_(v) {}  // NOLINT
  Value(Ref<Object> v) : v_(std::move(v)) {}  // NOLINT
  template <class T>
    requires std::is_base_of_v<Object, T>
  Value(const Ref<T>& v) : v_(Ref<Object>(v)) {}  // NOLINT
  Value(ObjectList v) : v_(std::move(v)) {}  // NOLINT
  Value(CallbackPtr v) : v_(std::move(v)) {}  // NOLINT
  Value(ValueMapPtr v) : v_(std::move(v)) {}  // NOLINT
  Value(ValueMap v) : v_(std::make_shared<ValueMap>(std::move(v))) {}  // NOLINT

  // A plain object held by the value itself (an ease curve, say).
  static Value Box(std::shared_ptr<Object> o) {
    Value v;
    v.v_ = Boxed{std::move(o)};
    return v;
  }
  // An enumeration travels as its underlying 32-bit integer.
  template <class E>
    requires std::is_enum_v<E>
  static Value Enum(E e) {
    return Value(static_cast<std::int32_t>(e));
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNone() const { return kind() == Kind::None; }
  bool IsNumber() const;
  static const char* KindName(Kind k);
  const char* KindName() const { return KindName(kind()); }

  // Exact-type access: throws TypeError on any other kind.
  template <class T>
  const T& Get() const {
    if (auto* p = std::get_if<T>(&v_)) return *p;
    throw TypeError(std::string("Value holds ") + KindName() + ", not the asked type");
  }
  template <class T>
  const T* TryGet() const { return std::get_if<T>(&v_); }
  template <class T>
  bool Is() const { return std::holds_alternative<T>(v_); }

  // .NET Convert.ToXxx.
  double ToDouble() const;
  float ToSingle() const;
  std::int16_t ToInt16() const;
  std::int32_t ToInt32() const;
  std::int64_t ToInt64() const;
  Decimal ToDecimal() const;
  bool ToBoolean() const;
  // Convert.ToString in the invariant culture ("2" for 2.0, "True").
  std::string ToString() const;
  Vector2 ToVector2() const;  // from Vector2 or Vector3 (drops z)
  Vector3 ToVector3() const;  // from Vector3 or Vector2 (z 0)
  Ref<Object> ToObject() const;  // None reads as null
  ValueMapPtr ToMap() const;  // None reads as null
  CallbackPtr ToCallback() const;  // None reads as null
  std::shared_ptr<Object> ToBoxed() const;

  // Generic conversion used by templates (Extensions.GetIfContains, fields).
  template <class T>
  T As() const;

  // Equality as .NET's Equals on the boxed value: same kind and same value
  // (objects and callbacks by identity).
  bool operator==(const Value& o) const;

 private:
  struct Boxed {
    std::shared_ptr<Object> object;
    bool operator==(const Boxed& o) const { return object == o.object; }
  };
  std::variant<std::monostate, Decimal, double, std::int16_t, std::int32_t, std::int64_t, float, bool,
               std::string, Vector2, Vector3, Rect, Color, Ref<Object>, ObjectList, CallbackPtr,
               ValueMapPtr, Boxed>
      v_;
};

inline std::size_t ValueMap::size() const { return entries_.size(); }
inline bool ValueMap::empty() const { return entries_.empty(); }
inline void ValueMap::clear() { entries_.clear(); }
inline ValueMap::const_iterator ValueMap::begin() const { return entries_.begin(); }
inline ValueMap::const_iterator ValueMap::end() const { return entries_.end(); }
inline ValueMap::iterator ValueMap::begin() { return entries_.begin(); }
inline ValueMap::iterator ValueMap::end() { return entries_.end(); }

namespace value_detail {
template <class T>
struct Converter;
template <> struct Converter<double> { static double Do(const Value& v) { return v.ToDouble(); } };
template <> struct Converter<float> { static float Do(const Value& v) { return v.ToSingle(); } };
template <> struct Converter<std::int16_t> { static std::int16_t Do(const Value& v) { return v.ToInt16(); } };
template <> struct Converter<std::int32_t> { static std::int32_t Do(const Value& v) { return v.ToInt32(); } };
template <> struct Converter<std::int64_t> { static std::int64_t Do(const Value& v) { return v.ToInt64(); } };
template <> struct Converter<Decimal> { static Decimal Do(const Value& v) { return v.ToDecimal(); } };
template <> struct Converter<bool> { static bool Do(const Value& v) { return v.ToBoolean(); } };
template <> struct Converter<std::string> { static std::string Do(const Value& v) { return v.ToString(); } };
template <> struct Converter<Vector2> { static Vector2 Do(const Value& v) { return v.ToVector2(); } };
template <> struct Converter<Vector3> { static Vector3 Do(const Value& v) { return v.ToVector3(); } };
template <> struct Converter<Rect> { static Rect Do(const Value& v) { return v.Get<Rect>(); } };
template <> struct Converter<Color> { static Color Do(const Value& v) { return v.Get<Color>(); } };
template <> struct Converter<Value> { static Value Do(const Value& v) { return v; } };
template <> struct Converter<ValueMapPtr> { static ValueMapPtr Do(const Value& v) { return v.ToMap(); } };
template <> struct Converter<CallbackPtr> { static CallbackPtr Do(const Value& v) { return v.ToCallback(); } };
template <> struct Converter<Ref<Object>> { static Ref<Object> Do(const Value& v) { return v.ToObject(); } };
template <class T>
  requires std::is_base_of_v<Object, T>
struct Converter<Ref<T>> {
  static Ref<T> Do(const Value& v) {
    auto r = v.ToObject();
    if (!r) return {};
    auto t = r.template As<T>();
    if (!t) throw TypeError("Value holds an object of another type");
    return t;
  }
};
template <class E>
  requires std::is_enum_v<E>
struct Converter<E> {
  static E Do(const Value& v) { return static_cast<E>(v.ToInt32()); }
};
}  // namespace value_detail

template <class T>
T Value::As() const {
  return value_detail::Converter<T>::Do(*this);
}

std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace engine
