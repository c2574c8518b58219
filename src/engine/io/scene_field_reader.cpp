/*
 * Serves a field's read by one of two routes, fixed at construction: a Site asked on demand, or a
 * ready context with callbacks. When neither takes a request, a reference fails with its place,
 * while after-work simply runs at once.
 */
#include "engine/io/scene_field_reader.hpp"

namespace engine::io {

SceneFieldReader::SceneFieldReader(SceneErrorContext context, ReferenceSink references, AfterSink after)
    : context_(std::move(context)), references_(std::move(references)), after_(std::move(after)) {}

SceneFieldReader::SceneFieldReader(Site& site) : site_(&site) {}

SceneErrorContext& SceneFieldReader::context() {
  // Only the Site constructor leaves context_ empty, so site_ is set here; the answer is kept for
  // later calls.
  if (!context_) context_ = site_->Where();
  return *context_;
}

void SceneFieldReader::ResolveReference(const std::string& path, std::function<bool(const Ref<Object>&)> assign) {
  if (site_) {
    if (!site_->Reference(path, assign)) Fail("a reference to '" + path + "' is not allowed here");
    return;
  }
  if (!references_) Fail("a reference to '" + path + "' is not allowed here");
  references_(context(), path, std::move(assign));
}

void SceneFieldReader::AfterReferences(std::function<void()> then) {
  if (site_) {
    if (!site_->After(then)) then();
    return;
  }
  if (after_) after_(std::move(then));
  else then();
}

void SceneFieldReader::Fail(const std::string& message) { throw SceneDataError(context().Format(message)); }

}  // namespace engine::io
