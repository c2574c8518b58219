#pragma once
// Between a SceneValue and the fast reader's element it stands for; only
// the scene reader's own sources include this (and the reader's header).

#include <simdjson.h>

#include <cstring>
#include <type_traits>

#include "engine/io/scene_value.hpp"

namespace engine::io {

struct SceneValueTape {
  static_assert(sizeof(simdjson::dom::element) == sizeof(SceneValue::element_) &&
                std::is_trivially_copyable_v<simdjson::dom::element>);

  static simdjson::dom::element Of(const SceneValue& v) {
    simdjson::dom::element e;
    std::memcpy(static_cast<void*>(&e), v.element_, sizeof v.element_);
    return e;
  }
  static SceneValue Wrap(simdjson::dom::element e) {
    SceneValue v;
    std::memcpy(v.element_, static_cast<const void*>(&e), sizeof v.element_);
    return v;
  }
};

}  // namespace engine::io
