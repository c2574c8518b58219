/*
 * Numbers objects from one atomic counter, starting at 1, and looks up their type tables in the
 * registry.
 */
#include "engine/core/object.hpp"

#include <atomic>

#include "engine/core/type_info.hpp"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++) {}
Object::~Object() = default;

const TypeInfo& Object::Type() const { return TypeRegistry::Instance().Of(*this); }

std::string Object::TypeName() const { return Type().name(); }

}  // namespace engine
