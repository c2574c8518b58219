/*
 * Draws ids from one process-wide counter, at construction and again on each scene load, so an id
 * kept from earlier no longer equals the current one.
 */
#include "game/managers/scene_load_counter.hpp"

namespace Assets::Scripts::Managers {
namespace {
std::uint64_t NextId() {
  // Incremented before it is returned, so the first id is 1.
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

SceneLoadCounter::SceneLoadCounter() : current_(NextId()) {}

void SceneLoadCounter::OnSceneLoaded(engine::Scene&) { current_ = NextId(); }

std::uint64_t SceneLoadCounter::Current() {
  return engine::Runtime::Instance().GetSystem<SceneLoadCounter>().current_;
}

}  // namespace Assets::Scripts::Managers
