/*
 * Provides the straight curve through one shared object; the other names forward to easeNone, so
 * their results also compare equal as pointers. The ratio comes from Ease, set up here as type 1
 * (out), power 0.
 */
#include "tween/easing/linear.hpp"

namespace Tweening::Easing {

Linear::Linear() : Ease(nullptr, std::nullopt, 1, 0) {}

const std::shared_ptr<Linear>& Linear::easeNone() {
  static const std::shared_ptr<Linear> instance = std::make_shared<Linear>();
  return instance;
}
const std::shared_ptr<Linear>& Linear::ease() { return easeNone(); }
const std::shared_ptr<Linear>& Linear::easeIn() { return easeNone(); }
const std::shared_ptr<Linear>& Linear::easeOut() { return easeNone(); }
const std::shared_ptr<Linear>& Linear::easeInOut() { return easeNone(); }

}  // namespace Tweening::Easing
