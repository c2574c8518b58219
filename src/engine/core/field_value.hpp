#pragma once
// One value of scene data as a field's reader sees it: a small view into
// the loader's own copy of the file, so that reading a number, a text or a
// short array builds nothing on the way. It answers the questions the
// field codecs ask in nlohmann::json's words (is_number, get<T>, size,
// contains, iteration over an array), so that one codec reads both; the
// rare kinds that need a tree (a map of values, a record) take ToJson().
//
// Numbers keep the kinds nlohmann's reader gives them: a whole number of
// zero or more is unsigned, a negative one signed, anything with a
// fraction or an exponent a double.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FieldValue {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Signed, Unsigned, Double, String, Array, Object };

  // Where the arrays and objects a view stands for live; a position in
  // them is the source's own pair of words.
  struct Position {
    const void* document = nullptr;
    std::uint64_t index = 0;
  };
  class Source {
   public:
    virtual FieldValue At(Position at) const = 0;
    virtual Position After(Position at) const = 0;
    // An array's first element and the position just past its last.
    virtual Position First(Position array) const = 0;
    virtual Position End(Position array) const = 0;
    // Elements of an array, or keys of an object (a repeated key once).
    virtual std::size_t Size(Position container, Kind kind) const = 0;
    // The last value of `key` in an object.
    virtual std::optional<FieldValue> Find(Position object, std::string_view key) const = 0;
    virtual nlohmann::json ToJson(Position container, Kind kind) const = 0;

   protected:
    ~Source() = default;
  };

  FieldValue() = default;
  static FieldValue Boolean(bool b) { return FieldValue(Kind::Boolean, {.boolean = b}); }
  static FieldValue Signed(std::int64_t n) { return FieldValue(Kind::Signed, {.sint = n}); }
  static FieldValue Unsigned(std::uint64_t n) { return FieldValue(Kind::Unsigned, {.uint = n}); }
  static FieldValue Double(double d) { return FieldValue(Kind::Double, {.real = d}); }
  static FieldValue String(std::string_view text) {
    FieldValue v(Kind::String);
    v.text_ = text;
    return v;
  }
  // `size` when the source knows it at once, else kUnknownSize.
  static constexpr std::size_t kUnknownSize = ~std::size_t{0};
  static FieldValue Container(Kind kind, const Source& source, Position at, std::size_t size = kUnknownSize) {
    FieldValue v(kind);
    v.source_ = &source;
    v.at_ = at;
    v.size_ = size;
    return v;
  }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Boolean; }
  bool is_number() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned || kind_ == Kind::Double; }
  bool is_number_integer() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
  bool is_number_float() const { return kind_ == Kind::Double; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }
  const char* type_name() const;

  // Elements of an array, keys of an object; 0 for null, 1 for the rest.
  std::size_t size() const {
    if (kind_ == Kind::Array || kind_ == Kind::Object) return size_ != kUnknownSize ? size_ : source_->Size(at_, kind_);
    return kind_ == Kind::Null ? 0 : 1;
  }
  std::string_view text() const { return text_; }

  // A number as T (converted as a cast would), a bool, or a text; another
  // kind throws, as nlohmann::json::get does.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      if (kind_ != Kind::String) WrongKind("string");
      return std::string(text_);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (kind_ != Kind::Boolean) WrongKind("boolean");
      return number_.boolean;
    } else {
      static_assert(std::is_arithmetic_v<T>);
      switch (kind_) {
        case Kind::Signed: return static_cast<T>(number_.sint);
        case Kind::Unsigned: return static_cast<T>(number_.uint);
        case Kind::Double: return static_cast<T>(number_.real);
        case Kind::Boolean: return static_cast<T>(number_.boolean);
        default: WrongKind("number");
      }
    }
  }

  // An object's value of `key` (its last, when written twice); null when
  // it has none or this is no object.
  bool contains(std::string_view key) const { return kind_ == Kind::Object && source_->Find(at_, key).has_value(); }
  FieldValue operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return {};
    return source_->Find(at_, key).value_or(FieldValue());
  }

  // An array's elements, in order (nothing for any other kind).
  class Iterator {
   public:
    FieldValue operator*() const { return source_->At(at_); }
    Iterator& operator++() {
      at_ = source_->After(at_);
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_.index != o.at_.index; }

   private:
    friend class FieldValue;
    Iterator(const Source* s, Position at) : source_(s), at_(at) {}
    const Source* source_;
    Position at_;
  };
  Iterator begin() const { return kind_ == Kind::Array ? Iterator(source_, source_->First(at_)) : Iterator(nullptr, {}); }
  Iterator end() const { return kind_ == Kind::Array ? Iterator(source_, source_->End(at_)) : Iterator(nullptr, {}); }

  nlohmann::json ToJson() const;

 private:
  union Number {
    bool boolean;
    std::int64_t sint;
    std::uint64_t uint;
    double real;
  };
  explicit FieldValue(Kind kind, Number number = {}) : kind_(kind), number_(number) {}
  [[noreturn]] void WrongKind(const char* wanted) const {
    throw std::domain_error(std::string("type must be ") + wanted + ", but is " + type_name());
  }

  Kind kind_ = Kind::Null;
  Number number_{};
  std::string_view text_;
  const Source* source_ = nullptr;
  Position at_;
  std::size_t size_ = kUnknownSize;
};

inline const char* FieldValue::type_name() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Double: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "null";
}

inline nlohmann::json FieldValue::ToJson() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return number_.boolean;
    case Kind::Signed: return number_.sint;
    case Kind::Unsigned: return number_.uint;
    case Kind::Double: return number_.real;
    case Kind::String: return std::string(text_);
    case Kind::Array:
    case Kind::Object: return source_->ToJson(at_, kind_);
  }
  return nullptr;
}

}  // namespace engine
