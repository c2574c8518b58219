#pragma once
// The springy squash of a part that is stepped on (floor button, pressure
// switch): the part takes its remembered scale back and is tweened to that
// scale times (1.003, 0.998, 1) over 1 s on a bounce ease.

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace engine {
class Transform;
}

struct SwitchSquash {
  SwitchSquash() = delete;

  static constexpr double kSeconds = 1.0;

  // `onComplete` (may be null) runs when the squash is over, not when it
  // is killed.
  static void Play(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const engine::Ref<engine::Transform>& part,
                   engine::Vector3 originalScale, const engine::CallbackPtr& onComplete = nullptr);
};
