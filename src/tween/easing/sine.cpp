#include "tween/easing/sine.hpp"

namespace Tweening::Easing {

// Objects of their own, distinct from SineOut::ease() and the others.
const std::shared_ptr<SineOut>& Sine::easeOut() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}
const std::shared_ptr<SineIn>& Sine::easeIn() {
  static const std::shared_ptr<SineIn> instance = std::make_shared<SineIn>();
  return instance;
}
const std::shared_ptr<SineInOut>& Sine::easeInOut() {
  static const std::shared_ptr<SineInOut> instance = std::make_shared<SineInOut>();
  return instance;
}

}  // namespace Tweening::Easing
