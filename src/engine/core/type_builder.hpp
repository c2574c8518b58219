#pragma once
// Registration of a type's reflection table:
//
//   auto& r = engine::TypeRegistry::Instance();
//   engine::Register<DoorControler, TrackableBehaviour>(r, "DoorControler")
//       .Field("OpenTime", &DoorControler::OpenTime)      // scene data, copied
//       .Member("progress", &DoorControler::progress)     // tweenable field
//       .Property("Alpha", &DoorControler::GetAlpha, &DoorControler::SetAlpha)
//       .Operation("Open", &DoorControler::Open);          // callable by name
//
// The base type must be registered first (Object for a root).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/core/type_info.hpp"

namespace engine {

namespace builder_detail {
template <class M>
constexpr Value::Kind KindOf() {
  if constexpr (std::is_same_v<M, Decimal>) return Value::Kind::Decimal;
  else if constexpr (std::is_same_v<M, double>) return Value::Kind::Double;
  else if constexpr (std::is_same_v<M, std::int16_t>) return Value::Kind::Int16;
  else if constexpr (std::is_same_v<M, std::int32_t> || std::is_enum_v<M>) return Value::Kind::Int32;
  else if constexpr (std::is_same_v<M, std::int64_t>) return Value::Kind::Int64;
  else if constexpr (std::is_same_v<M, float>) return Value::Kind::Float;
  else if constexpr (std::is_same_v<M, bool>) return Value::Kind::Bool;
  else if constexpr (std::is_same_v<M, std::string>) return Value::Kind::String;
  else if constexpr (std::is_same_v<M, Vector2>) return Value::Kind::Vector2;
  else if constexpr (std::is_same_v<M, Vector3>) return Value::Kind::Vector3;
  else if constexpr (std::is_same_v<M, Rect>) return Value::Kind::Rect;
  else if constexpr (std::is_same_v<M, Color>) return Value::Kind::Color;
  else return Value::Kind::None;
}

// Whether reading an M may leave a reference to resolve later.
template <class M>
inline constexpr bool may_hold_ref =
    !std::is_arithmetic_v<M> && !std::is_enum_v<M> && !std::is_same_v<M, std::string> &&
    !std::is_same_v<M, Vector2> && !std::is_same_v<M, Vector3> && !std::is_same_v<M, Rect> &&
    !std::is_same_v<M, Color> && !std::is_same_v<M, Value>;

template <class M>
Value ToValue(const M& m) {
  if constexpr (std::is_enum_v<M>) return Value(static_cast<std::int32_t>(m));
  else return Value(m);
}

// What every entry shares, out of line: a registration line then compiles
// to one call and a few stores of its own, however many lines there are.
FieldInfo& AddField(TypeInfo& info, std::string_view name);
MemberInfo& AddMember(TypeInfo& info, std::string_view name, Value::Kind kind, bool isProperty);
OperationInfo& AddOperation(TypeInfo& info, std::string_view name);
TypeInfo& AddType(TypeRegistry& registry, const std::type_info& type, std::string_view name,
                  const std::type_info* base, std::shared_ptr<Object> (*factory)());

template <class T>
std::shared_ptr<Object> Make() {
  return std::static_pointer_cast<Object>(std::make_shared<T>());
}

// A callable the table keeps for an entry, reached through a pointer.
template <class F>
struct Kept {
  const F* f;
  template <class... A>
  decltype(auto) operator()(A&&... a) const {
    return std::invoke(*f, std::forward<A>(a)...);
  }
};
}  // namespace builder_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field set from scene data and copied by Instantiate.
  template <class M>
  TypeBuilder& Field(std::string_view name, M T::*member) {
    FieldInfo& f = builder_detail::AddField(info_, name);
    const auto read = [member](Object& o, const auto& j, FieldReader& r) {
      FieldCodec<M>::Read(j, r, static_cast<T&>(o).*member);
    };
    f.read = read;
    f.readValue = read;
    f.copy = [member](Object& dst, const Object& src, const RefRemap& remap) {
      FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, remap);
    };
    if constexpr (std::is_same_v<M, std::string>)
      f.text = [member](const Object& o) { return &(static_cast<const T&>(o).*member); };
    return *this;
  }

  // A field read from scene data through a setter (engine components whose
  // state lives elsewhere, such as a physics body): `get(const T&)` returns
  // the value, `set(T&, const M&)` takes it.
  template <class M, class Get, class Set>
  TypeBuilder& FieldAccessor(std::string_view name, Get get, Set set) {
    FieldInfo& f = builder_detail::AddField(info_, name);
    const auto g = Keep<8>(std::move(get));
    const auto s = Keep<8>(std::move(set));
    const auto read = [s](Object& o, const auto& j, FieldReader& r) {
      if constexpr (builder_detail::may_hold_ref<M>) {
        // A reference is resolved after the whole file is read: keep the
        // value alive until then and hand it to the setter once resolved.
        auto value = std::make_shared<M>();
        FieldCodec<M>::Read(j, r, *value);
        T* target = &static_cast<T&>(o);
        r.AfterReferences([target, value, s] { std::invoke(s, *target, *value); });
      } else {
        M value{};
        FieldCodec<M>::Read(j, r, value);
        std::invoke(s, static_cast<T&>(o), value);
      }
    };
    f.read = read;
    f.readValue = read;
    f.copy = [g, s](Object& dst, const Object& src, const RefRemap& remap) {
      M value{};
      FieldCodec<M>::Copy(value, std::invoke(g, static_cast<const T&>(src)), remap);
      std::invoke(s, static_cast<T&>(dst), value);
    };
    return *this;
  }

  // A tweenable member backed by a data member.
  template <class M>
  TypeBuilder& Member(std::string_view name, M T::*member) {
    MemberInfo& m = builder_detail::AddMember(info_, name, builder_detail::KindOf<M>(), false);
    m.get = [member](Object& o) { return builder_detail::ToValue<M>(static_cast<T&>(o).*member); };
    m.set = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = v.As<M>(); };
    m.address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
    return *this;
  }

  // A tweenable property with a getter, `get(T&)` or a const member
  // function, and a setter, `set(T&, M)` or a member function taking M.
  template <class M, class Get, class Set>
  TypeBuilder& Property(std::string_view name, Get get, Set set) {
    return AddProperty<M>(name, std::move(get), std::move(set));
  }
  template <class M>
  TypeBuilder& Property(std::string_view name, M (T::*get)() const, void (T::*set)(M)) {
    return AddProperty<M>(name, get, set);
  }

  // An operation callable by name, with no argument, a text or a number.
  template <class F>
    requires std::is_invocable_v<const F&, T&, const Value&>
  TypeBuilder& Operation(std::string_view name, F fn) {
    builder_detail::AddOperation(info_, name).invoke = [fn = Keep<16>(std::move(fn))](Object& o, const Value& v) {
      std::invoke(fn, static_cast<T&>(o), v);
    };
    return *this;
  }
  TypeBuilder& Operation(std::string_view name, void (T::*fn)()) {
    builder_detail::AddOperation(info_, name).invoke = [fn](Object& o, const Value&) { (static_cast<T&>(o).*fn)(); };
    return *this;
  }
  TypeBuilder& Operation(std::string_view name, void (T::*fn)(const std::string&)) {
    builder_detail::AddOperation(info_, name).invoke = [fn](Object& o, const Value& v) {
      (static_cast<T&>(o).*fn)(v.ToString());
    };
    return *this;
  }
  TypeBuilder& Operation(std::string_view name, void (T::*fn)(int)) {
    builder_detail::AddOperation(info_, name).invoke = [fn](Object& o, const Value& v) {
      (static_cast<T&>(o).*fn)(v.ToInt32());
    };
    return *this;
  }
  TypeBuilder& Operation(std::string_view name, void (T::*fn)(float)) {
    builder_detail::AddOperation(info_, name).invoke = [fn](Object& o, const Value& v) {
      (static_cast<T&>(o).*fn)(v.ToSingle());
    };
    return *this;
  }

  // Children the type looks up by these names (paths below its object)
  // when it starts; a scene whose object lacks one is warned about.
  TypeBuilder& Children(std::initializer_list<std::string> paths) {
    info_.children_.insert(info_.children_.end(), paths.begin(), paths.end());
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class M, class Get, class Set>
  TypeBuilder& AddProperty(std::string_view name, Get get, Set set) {
    MemberInfo& m = builder_detail::AddMember(info_, name, builder_detail::KindOf<M>(), true);
    m.get = [g = Keep<16>(std::move(get))](Object& o) {
      return builder_detail::ToValue<M>(std::invoke(g, static_cast<T&>(o)));
    };
    m.set = [s = Keep<16>(std::move(set))](Object& o, const Value& v) { std::invoke(s, static_cast<T&>(o), v.As<M>()); };
    return *this;
  }

  // `f` itself when an entry can keep it in place in `room` bytes, or else
  // a pointer to a copy that the type's table holds.
  template <std::size_t room, class F>
  auto Keep(F f) {
    if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) <= room && alignof(F) <= alignof(void*)) {
      return f;
    } else {
      auto held = std::make_shared<const F>(std::move(f));
      info_.kept_.push_back(held);
      return builder_detail::Kept<F>{held.get()};
    }
  }

  TypeInfo& info_;
};

// Registers T (with its base) and returns its builder. Abstract types get
// no factory.
template <class T, class Base = Object>
TypeBuilder<T> Register(TypeRegistry& registry, std::string_view name) {
  const std::type_info* base = nullptr;
  if constexpr (!std::is_same_v<Base, Object>) base = &typeid(Base);
  std::shared_ptr<Object> (*factory)() = nullptr;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) factory = &builder_detail::Make<T>;
  return TypeBuilder<T>(builder_detail::AddType(registry, typeid(T), name, base, factory));
}

// An enumeration readable by name (flag sets as "A|B").
template <class E>
void RegisterEnum(TypeRegistry& registry, std::string name, std::vector<std::pair<std::string, std::int64_t>> values,
                  bool flags = false) {
  registry.AddEnum(std::type_index(typeid(E)), EnumInfo{std::move(name), flags, std::move(values)});
}

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class M>
  RecordBuilder& Field(std::string_view name, M R::*member) {
    RecordInfo::Field& f = info_.fields.emplace_back();
    f.name = name;
    f.read = [member](void* o, const nlohmann::json& j, FieldReader& r) {
      FieldCodec<M>::Read(j, r, static_cast<R*>(o)->*member);
    };
    f.copy = [member](void* d, const void* s, const RefRemap& remap) {
      FieldCodec<M>::Copy(static_cast<R*>(d)->*member, static_cast<const R*>(s)->*member, remap);
    };
    return *this;
  }

 private:
  RecordInfo& info_;
};

template <class R>
RecordBuilder<R> RegisterRecord(TypeRegistry& registry, std::string name) {
  RecordInfo& info = registry.AddRecord(std::type_index(typeid(R)), std::move(name));
  info.fields.clear();
  return RecordBuilder<R>(info);
}

// Registers the core's own types (Transform, GameObject).
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace engine
