/*
 * Keeps the process-wide tables that describe types, enumerations and records, and answers lookups
 * in them. Registration goes through TypeRegistry::Instance and gets back a reference to an entry
 * to fill; later lookups by name, by type_index or from a live object lead to that same entry.
 * Each TypeInfo points to its base, and searches climb that chain from the derived type upwards,
 * so a base's table must exist before a derived type is added.
 */
#include "engine/core/type_info.hpp"

#include <charconv>

#include "engine/core/no_destructor.hpp"

namespace engine {

// Compares addresses, not names, because the registry hands out one table per registered type. The
// walk starts at the type itself, so a type IsA itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::shared_ptr<Object> TypeInfo::Create() const {
  if (!factory_) return nullptr;
  return factory_();
}

// The result points into fields_, so it goes stale once Add empties the table for a repeated
// registration.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was gathered derived first, so it is walked backwards. A shadowed name appears
  // twice, the base's entry before the derived one.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields_) out.push_back(&f);
  return out;
}

std::vector<std::string> TypeInfo::AllChildren() const {
  std::vector<std::string> out;
  for (const TypeInfo* t = this; t; t = t->base_) out.insert(out.end(), t->children_.begin(), t->children_.end());
  return out;
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
  // The property pass covers the whole chain before a field is looked at, so a base's property
  // wins over a derived type's field of the same name.
  for (bool properties : {true, false})
    for (const TypeInfo* t = this; t; t = t->base_)
      for (const auto& m : t->members_)
        if (m.isProperty == properties && m.name == name) return &m;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& o : t->operations_)
      if (o.name == name) return &o;
  return nullptr;
}

std::optional<std::int64_t> EnumInfo::Parse(std::string_view text) const {
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  // Names are tried before numbers and must match exactly, case included. A number has to use up
  // the whole part: 12 reads as one, 12x does not.
  auto one = [&](std::string_view part) -> std::optional<std::int64_t> {
    part = trim(part);
    for (const auto& [n, v] : values)
      if (n == part) return v;
    std::int64_t number = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (ec == std::errc() && ptr == part.data() + part.size() && !part.empty()) return number;
    return std::nullopt;
  };
  if (!flags || text.find('|') == std::string_view::npos) return one(text);
  std::int64_t result = 0;
  // With A = 1 and B = 4, "A | B" gives 1 | 4 = 5. One part that does not read fails the whole
  // text.
  while (true) {
    auto bar = text.find('|');
    auto v = one(text.substr(0, bar));
    if (!v) return std::nullopt;
    result |= *v;
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return result;
}

std::string EnumInfo::NameOf(std::int64_t v) const {
  for (const auto& [n, value] : values)
    if (value == v) return n;
  if (flags && v != 0) {
    std::string out;
    std::int64_t rest = v;
    // Takes bits out of rest in table order. With A = 1 and C = 4, 5 becomes "A|C", while 9 leaves
    // 8 over and is written "9". Zero entries are skipped because they would match whatever is
    // left.
    for (const auto& [n, value] : values) {
      if (value != 0 && (rest & value) == value) {
        if (!out.empty()) out += "|";
        out += n;
        rest &= ~value;
      }
    }
    if (rest == 0) return out;
  }
  return std::to_string(v);
}

TypeRegistry& TypeRegistry::Instance() {
  // Never destroyed: the process ends with it, and taking apart every
  // table's functions only touches code that nothing runs again.
  static NoDestructor<TypeRegistry> registry([] { return TypeRegistry(); });
  return *registry;
}

TypeRegistry::TypeRegistry() {
  // Room for every type the game registers at start, so that the table is
  // not rebuilt (each type's name hashed again) on the way.
  byType_.reserve(512);
  // Of and Builtin fetch this entry with at(), which throws when the key is absent, so it must
  // exist from the start.
  builtins_.emplace("Object", std::make_unique<TypeInfo>("Object", nullptr));
}

// A repeated type keeps its first name, base and address, so derived tables that point to it stay
// valid.
TypeInfo& TypeRegistry::Add(std::type_index type, std::string_view name, const TypeInfo* base) {
  auto info = std::make_unique<TypeInfo>(std::string(name), base);
  auto [it, added] = byType_.try_emplace(type, info.get());
  if (!added) {
    // Registering again rebuilds the table, so that registration functions
    // can be called more than once without doubling every entry.
    TypeInfo& existing = *it->second;
    existing.fields_.clear();
    existing.members_.clear();
    existing.operations_.clear();
    existing.children_.clear();
    existing.kept_.clear();
    return existing;
  }
  // byName_ owns the table and byType_ only points to it; moving the unique_ptr does not move the
  // TypeInfo.
  byName_[std::string(name)] = std::move(info);
  return *it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Of(const Object& o) const {
  // Only the exact dynamic type is looked up: an unregistered subclass of a registered type gets
  // the "Object" table, not its parent's.
  if (const TypeInfo* t = Find(std::type_index(typeid(o)))) return *t;
  return *builtins_.at("Object");
}

const TypeInfo& TypeRegistry::Builtin(std::string_view name) {
  auto it = builtins_.find(name);
  if (it != builtins_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>(std::string(name), builtins_.at("Object").get());
  auto& ref = *info;
  builtins_.emplace(std::string(name), std::move(info));
  return ref;
}

EnumInfo& TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
  return enums_.insert_or_assign(type, std::move(info)).first->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

RecordInfo& TypeRegistry::AddRecord(std::type_index type, std::string name) {
  // A second call returns the existing record with its name and fields untouched.
  auto [it, inserted] = records_.try_emplace(type);
  if (inserted) it->second.name = std::move(name);
  return it->second;
}

const RecordInfo* TypeRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [n, _] : byName_) names.push_back(n);
  return names;
}

}  // namespace engine
