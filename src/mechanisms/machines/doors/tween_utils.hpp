#pragma once
// The gears that turn while a door or an elevator moves. A gear's name
// gives its speed: "Engrenagem-20" turns at -20, "Engrenagem" alone (or
// followed by letters) at 50. Every motion adds speed x 3 degrees to the
// gear's world z angle over the motion's length, whichever way the
// mechanism moves: gears always turn the same way.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/regex.hpp"
#include "tween/easing/ease.hpp"
#include "tween/tween_package.hpp"

namespace engine {
class Transform;
}

namespace Assets::Scripts::Core {
class TuxaDruvQubBehaviour;
}

namespace Assets::Scripts::Utils {

class TweenUtils {
 public:
  TweenUtils() = delete;

  using Gears = std::vector<engine::Ref<engine::Transform>>;
  using EasePtr = std::shared_ptr<Tweening::Easing::Ease>;

  static constexpr int kDefaultSpeed = 50;
  static constexpr int kDegreesPerSpeed = 3;

  // "Engrenagem(?<speed>-?\d+)?"
  static const engine::Regex& gearPattern();
  // The speed a gear's name gives.
  static int GearSpeed(std::string_view name);

  // One rotation tween per gear, filed under `owner` (so that its
  // KillAllTweens stops the gears too, and a finished turn leaves its list).
  static void StartGearTweens(const Gears& gears, Core::TuxaDruvQubBehaviour& owner, double duration,
                              const EasePtr& ease);
  // The same, the tween of gear i kept at index i of `tweens` (resized to
  // the gears' count; a destroyed gear leaves its slot empty).
  static void StartGearTweens(const Gears& gears, std::vector<Tweening::TweenPtr>& tweens, double duration,
                              const EasePtr& ease);

 private:
  // The gear's world angles after one motion's turn.
  static engine::Vector3 TurnedAngles(const engine::Transform& gear);
};

}  // namespace Assets::Scripts::Utils
