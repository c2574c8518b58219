/*
 * Remembers the found object in a function-local static reference and searches again only when
 * that reference reads empty.
 */
#include "game/editor/quillet_resources.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"

engine::Ref<QuilletResources>& QuilletResources::instance() {
  static engine::Ref<QuilletResources> kept;
  return kept;
}

QuilletResources* QuilletResources::Instance() {
  if (QuilletResources* kept = instance().get()) return kept;
  auto found = engine::FindObjectsOfType<QuilletResources>(true);
  // Finding nothing stores an empty reference, so the next call searches again.
  instance() = found.empty() ? engine::Ref<QuilletResources>() : engine::RefTo(*found.front());
  return instance().get();
}
