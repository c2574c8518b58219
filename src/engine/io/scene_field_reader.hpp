#pragma once
// The FieldReader handed to the reflection tables while a scene file is
// built: errors carry the file, object, component and field; references and
// after-reference work go to the builder, which runs them once the file (or
// prefab) is complete.

#include <functional>
#include <string>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_error_context.hpp"

namespace engine::io {

class SceneFieldReader final : public FieldReader {
 public:
  using ReferenceSink = std::function<void(const SceneErrorContext&, const std::string& path,
                                           std::function<bool(const Ref<Object>&)> assign)>;
  using AfterSink = std::function<void(std::function<void()>)>;

  // Without sinks, references are an error and after-reference work runs at
  // once (values outside any object, such as scene settings).
  explicit SceneFieldReader(SceneErrorContext context, ReferenceSink references = {}, AfterSink after = {});

  void ResolveReference(const std::string& path, std::function<bool(const Ref<Object>&)> assign) override;
  void AfterReferences(std::function<void()> then) override;
  [[noreturn]] void Fail(const std::string& message) override;

  SceneErrorContext& context() { return context_; }

 private:
  SceneErrorContext context_;
  ReferenceSink references_;
  AfterSink after_;
};

}  // namespace engine::io
