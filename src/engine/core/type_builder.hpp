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
#include <type_traits>
#include <typeindex>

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
}  // namespace builder_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field set from scene data and copied by Instantiate.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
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
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A field read from scene data through a setter (engine components whose
  // state lives elsewhere, such as a physics body).
  template <class M>
  TypeBuilder& FieldAccessor(std::string name, std::function<M(const T&)> get, std::function<void(T&, const M&)> set) {
    FieldInfo f;
    f.name = std::move(name);
    const auto read = [set](Object& o, const auto& j, FieldReader& r) {
      if constexpr (builder_detail::may_hold_ref<M>) {
        // A reference is resolved after the whole file is read: keep the
        // value alive until then and hand it to the setter once resolved.
        auto value = std::make_shared<M>();
        FieldCodec<M>::Read(j, r, *value);
        T* target = &static_cast<T&>(o);
        r.AfterReferences([target, value, set] { set(*target, *value); });
      } else {
        M value{};
        FieldCodec<M>::Read(j, r, value);
        set(static_cast<T&>(o), value);
      }
    };
    f.read = read;
    f.readValue = read;
    f.copy = [get, set](Object& dst, const Object& src, const RefRemap& remap) {
      M value{};
      FieldCodec<M>::Copy(value, get(static_cast<const T&>(src)), remap);
      set(static_cast<T&>(dst), value);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A tweenable member backed by a data member.
  template <class M>
  TypeBuilder& Member(std::string name, M T::*member) {
    MemberInfo m;
    m.name = std::move(name);
    m.kind = builder_detail::KindOf<M>();
    m.isProperty = false;
    m.get = [member](Object& o) { return builder_detail::ToValue<M>(static_cast<T&>(o).*member); };
    m.set = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = v.As<M>(); };
    m.address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
    info_.members_.push_back(std::move(m));
    return *this;
  }

  // A tweenable property with a getter and a setter.
  template <class M>
  TypeBuilder& Property(std::string name, std::function<M(T&)> get, std::function<void(T&, M)> set) {
    MemberInfo m;
    m.name = std::move(name);
    m.kind = builder_detail::KindOf<M>();
    m.isProperty = true;
    m.get = [get](Object& o) { return builder_detail::ToValue<M>(get(static_cast<T&>(o))); };
    m.set = [set](Object& o, const Value& v) { set(static_cast<T&>(o), v.As<M>()); };
    info_.members_.push_back(std::move(m));
    return *this;
  }
  template <class M>
  TypeBuilder& Property(std::string name, M (T::*get)() const, void (T::*set)(M)) {
    return Property<M>(std::move(name), std::function<M(T&)>([get](T& t) { return (t.*get)(); }),
                       std::function<void(T&, M)>([set](T& t, M v) { (t.*set)(v); }));
  }

  // An operation callable by name, with no argument, a text or a number.
  TypeBuilder& Operation(std::string name, std::function<void(T&, const Value&)> fn) {
    info_.operations_.push_back({std::move(name), [fn](Object& o, const Value& v) { fn(static_cast<T&>(o), v); }});
    return *this;
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)()) {
    return Operation(std::move(name), [fn](T& t, const Value&) { (t.*fn)(); });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(const std::string&)) {
    return Operation(std::move(name), [fn](T& t, const Value& v) { (t.*fn)(v.ToString()); });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(int)) {
    return Operation(std::move(name), [fn](T& t, const Value& v) { (t.*fn)(v.ToInt32()); });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(float)) {
    return Operation(std::move(name), [fn](T& t, const Value& v) { (t.*fn)(v.ToSingle()); });
  }

  // Children the type looks up by these names (paths below its object)
  // when it starts; a scene whose object lacks one is warned about.
  TypeBuilder& Children(std::initializer_list<std::string> paths) {
    info_.children_.insert(info_.children_.end(), paths.begin(), paths.end());
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

// Registers T (with its base) and returns its builder. Abstract types get
// no factory.
template <class T, class Base = Object>
TypeBuilder<T> Register(TypeRegistry& registry, std::string name) {
  const TypeInfo* base = nullptr;
  if constexpr (!std::is_same_v<Base, Object>) {
    base = registry.Find(std::type_index(typeid(Base)));
  }
  TypeInfo& info = registry.Add(std::type_index(typeid(T)), std::move(name), base);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.factory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
  }
  return TypeBuilder<T>(info);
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
  RecordBuilder& Field(std::string name, M R::*member) {
    info_.fields.push_back({std::move(name),
                            [member](void* o, const nlohmann::json& j, FieldReader& r) {
                              FieldCodec<M>::Read(j, r, static_cast<R*>(o)->*member);
                            },
                            [member](void* d, const void* s, const RefRemap& remap) {
                              FieldCodec<M>::Copy(static_cast<R*>(d)->*member, static_cast<const R*>(s)->*member,
                                                  remap);
                            }});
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
