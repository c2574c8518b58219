#pragma once
// The FieldReader handed to the reflection tables while a scene file is
// built: errors carry the file, object, component and field; references and
// after-reference work go to the builder, which runs them once the file (or
// prefab) is complete.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_error_context.hpp"

namespace engine::io {

class SceneFieldReader final : public FieldReader {
 public:
  using ReferenceSink = std::function<void(const SceneErrorContext&, const std::string& path,
                                           std::function<bool(const Ref<Object>&)> assign)>;
  using AfterSink = std::function<void(std::function<void()>)>;

  // Where a value sits, told only when something asks for it: almost every
  // field of a file reads without a reference or an error, and the object
  // path of each would cost more than the reading.
  class Site {
   public:
    virtual SceneErrorContext Where() const = 0;
    // False when references are not allowed here. A site that keeps the
    // reference for later answers for its place in the file itself.
    virtual bool Reference(const std::string& /*path*/, std::function<bool(const Ref<Object>&)>& /*assign*/) {
      return false;
    }
    // False to run `then` at once.
    virtual bool After(std::function<void()>& /*then*/) { return false; }

   protected:
    ~Site() = default;
  };

  // Without sinks, references are an error and after-reference work runs at
  // once (values outside any object, such as scene settings).
  explicit SceneFieldReader(SceneErrorContext context, ReferenceSink references = {}, AfterSink after = {});
  // The site outlives the reader.
  explicit SceneFieldReader(Site& site);

  void ResolveReference(const std::string& path, std::function<bool(const Ref<Object>&)> assign) override;
  void AfterReferences(std::function<void()> then) override;
  [[noreturn]] void Fail(const std::string& message) override;

  SceneErrorContext& context();

 private:
  std::optional<SceneErrorContext> context_;
  Site* site_ = nullptr;
  ReferenceSink references_;
  AfterSink after_;
};

}  // namespace engine::io
