#pragma once
// What a field's reader needs from the scene loader: deferred resolution of
// references by path, and errors that carry the file, object, component and
// field they belong to.

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

// A bad scene file: the message names the file, the object path, the
// component and the field.
struct SceneDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Resolves `path` once the whole file is built. "A/B" names an object from
  // the root of the file (or prefab); "A/B#Type" a component of it; "." the
  // object being read and "./Child" a path below it. `assign` gets the
  // target and answers false when it is of the wrong type.
  virtual void ResolveReference(const std::string& path, std::function<bool(const Ref<Object>&)> assign) = 0;
  // Runs `then` once the references read so far are resolved (a setter that
  // must see resolved references). A reader that resolves nothing later may
  // run it at once.
  virtual void AfterReferences(std::function<void()> then) { then(); }
  // Throws SceneDataError with the reader's context.
  [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

}  // namespace engine
