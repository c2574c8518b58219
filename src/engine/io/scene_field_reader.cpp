#include "engine/io/scene_field_reader.hpp"

namespace engine::io {

SceneFieldReader::SceneFieldReader(SceneErrorContext context, ReferenceSink references, AfterSink after)
    : context_(std::move(context)), references_(std::move(references)), after_(std::move(after)) {}

void SceneFieldReader::ResolveReference(const std::string& path, std::function<bool(const Ref<Object>&)> assign) {
  if (!references_) Fail("a reference to '" + path + "' is not allowed here");
  references_(context_, path, std::move(assign));
}

void SceneFieldReader::AfterReferences(std::function<void()> then) {
  if (after_) after_(std::move(then));
  else then();
}

void SceneFieldReader::Fail(const std::string& message) { throw SceneDataError(context_.Format(message)); }

}  // namespace engine::io
