/*
 * Appends named entries to a type's reflection tables and returns them, so that the builder
 * templates can fill in the typed accessors.
 */
#include "engine/core/type_builder.hpp"

namespace engine::builder_detail {

FieldInfo& AddField(TypeInfo& info, std::string_view name) {
  FieldInfo& f = info.fields_.emplace_back();
  f.name = name;
  return f;
}

MemberInfo& AddMember(TypeInfo& info, std::string_view name, Value::Kind kind, bool isProperty) {
  MemberInfo& m = info.members_.emplace_back();
  m.name = name;
  m.kind = kind;
  m.isProperty = isProperty;
  return m;
}

OperationInfo& AddOperation(TypeInfo& info, std::string_view name) {
  OperationInfo& o = info.operations_.emplace_back();
  o.name = name;
  return o;
}

TypeInfo& AddType(TypeRegistry& registry, const std::type_info& type, std::string_view name,
                  const std::type_info* base, std::shared_ptr<Object> (*factory)()) {
  // A null base marks a type registered directly under Object, so no lookup is made.
  const TypeInfo* baseInfo = base ? registry.Find(std::type_index(*base)) : nullptr;
  TypeInfo& info = registry.Add(std::type_index(type), name, baseInfo);
  // Register passes null for types that are abstract or lack a default constructor; factory_ is
  // then left as it was.
  if (factory) info.factory_ = factory;
  return info;
}

}  // namespace engine::builder_detail
