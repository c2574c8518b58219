#pragma once
// Reflection: one table per registered type, serving scene loading (fields
// settable from scene data), Instantiate (fields copied), tweens (named
// members with getter and setter) and calls by name (operations).
//
// Each subsystem registers its types through one explicit function
// (RegisterEngineTypes, RegisterMechanismTypes, ...) that the executable and
// the tests call; there is no registration by static initialisation.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/inline_function.hpp"
#include "engine/core/object.hpp"
#include "engine/core/value.hpp"

namespace engine {

class FieldReader;
class FieldValue;

// Maps a reference of an original subtree to its copy (Instantiate); a
// reference outside the subtree maps to itself.
using RefRemap = std::function<Ref<Object>(const Ref<Object>&)>;

// The tables' callables are InlineFunctions: thousands of them are made at
// every start, and each is a plain function with its member kept beside it.
struct FieldInfo {
  std::string name;
  InlineFunction<void(Object&, const nlohmann::json&, FieldReader&)> read;
  // The same reading from the scene loader's view of its file, which
  // builds no tree for the value. Every field has both.
  InlineFunction<void(Object&, const FieldValue&, FieldReader&)> readValue;
  InlineFunction<void(Object& dst, const Object& src, const RefRemap&)> copy;
  // A text field's value (null for any other kind), so that a check can read
  // the names a type refers to by default: its sounds, its pictures.
  InlineFunction<const std::string*(const Object&)> text;
};

struct MemberInfo {
  std::string name;
  Value::Kind kind = Value::Kind::None;
  bool isProperty = false;
  InlineFunction<Value(Object&)> get;
  InlineFunction<void(Object&, const Value&)> set;
  // Where a data member lives in an object of the type (null for a
  // property, whose value is only reached through its setter), so that a
  // tween eases a float or double field in place, with no Value built and
  // no call per write. The address holds as long as the object lives.
  InlineFunction<void*(Object&)> address;
};

struct OperationInfo {
  std::string name;
  // The argument is None, a text or a number, as the caller has it.
  InlineFunction<void(Object&, const Value&)> invoke;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::shared_ptr<Object> Create() const;

  // Own fields first in declaration order, then the base's: a derived type
  // may shadow a base field of the same name.
  const FieldInfo* FindField(std::string_view name) const;
  // Every field, base types first (the order Instantiate copies them in).
  std::vector<const FieldInfo*> AllFields() const;
  // Properties before fields, derived before base, exact match.
  const MemberInfo* FindMember(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  // The children (paths below the object) the type looks up by name when
  // it starts, its own and its base types'; the scene check reports the
  // ones a scene lacks.
  std::vector<std::string> AllChildren() const;

  // Filled by TypeBuilder.
  std::shared_ptr<Object> (*factory_)() = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MemberInfo> members_;
  std::vector<OperationInfo> operations_;
  std::vector<std::string> children_;
  // Callables given to the builder that are too large to keep in place in
  // an entry; the entries reach them through a pointer.
  std::vector<std::shared_ptr<const void>> kept_;

 private:
  std::string name_;
  const TypeInfo* base_;
};

// An enumeration readable from scene data by name or number; a flag set is
// written "Tuxa|Druv".
struct EnumInfo {
  std::string name;
  bool flags = false;
  std::vector<std::pair<std::string, std::int64_t>> values;
  std::optional<std::int64_t> Parse(std::string_view text) const;
  std::string NameOf(std::int64_t v) const;
};

// A plain record nested in a field (a {Key, Type, Value} parameter, a
// {Target, State} constraint).
struct RecordInfo {
  std::string name;
  struct Field {
    std::string name;
    InlineFunction<void(void*, const nlohmann::json&, FieldReader&)> read;
    InlineFunction<void(void* dst, const void* src, const RefRemap&)> copy;
  };
  std::vector<Field> fields;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  TypeInfo& Add(std::type_index type, std::string_view name, const TypeInfo* base);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The table for the dynamic type of `o`: its own or, when it registered
  // none, that of "Object".
  const TypeInfo& Of(const Object& o) const;
  // Engine-internal tables for unregistered plain objects ("Object",
  // "Callback").
  const TypeInfo& Builtin(std::string_view name);

  EnumInfo& AddEnum(std::type_index type, EnumInfo info);
  const EnumInfo* FindEnum(std::type_index type) const;
  RecordInfo& AddRecord(std::type_index type, std::string name);
  const RecordInfo* FindRecord(std::type_index type) const;

  std::vector<std::string> TypeNames() const;

 private:
  TypeRegistry();
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  std::unordered_map<std::type_index, RecordInfo> records_;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> builtins_;
};

}  // namespace engine
