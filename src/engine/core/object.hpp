#pragma once
// The root of everything a scene holds: game objects, their components and
// the few plain objects the game animates (callbacks, ease curves). An object
// is always held by a std::shared_ptr owned by exactly one owner; everyone
// else holds an engine::Ref, which reads null once the object is gone.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class TypeInfo;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A process-unique id, never reused.
  std::uint64_t InstanceId() const { return id_; }

  // The reflection table of the dynamic type. Types that do not register
  // one answer the table of "Object".
  virtual const TypeInfo& Type() const;

  // The bare class name (from the reflection table).
  std::string TypeName() const;

 private:
  std::uint64_t id_;
};

}  // namespace engine
