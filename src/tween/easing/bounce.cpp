#include "tween/easing/bounce.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BounceOut>& Bounce::easeOut() {
  static const std::shared_ptr<BounceOut> instance = std::make_shared<BounceOut>();
  return instance;
}
const std::shared_ptr<BounceIn>& Bounce::easeIn() {
  static const std::shared_ptr<BounceIn> instance = std::make_shared<BounceIn>();
  return instance;
}
const std::shared_ptr<BounceInOut>& Bounce::easeInOut() {
  static const std::shared_ptr<BounceInOut> instance = std::make_shared<BounceInOut>();
  return instance;
}

}  // namespace Tweening::Easing
