#include "tween/easing/back.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BackOut>& Back::easeOut() {
  static const std::shared_ptr<BackOut> instance = std::make_shared<BackOut>(1.70158f);
  return instance;
}
const std::shared_ptr<BackIn>& Back::easeIn() {
  static const std::shared_ptr<BackIn> instance = std::make_shared<BackIn>(1.70158f);
  return instance;
}
const std::shared_ptr<BackInOut>& Back::easeInOut() {
  static const std::shared_ptr<BackInOut> instance = std::make_shared<BackInOut>();
  return instance;
}

}  // namespace Tweening::Easing
