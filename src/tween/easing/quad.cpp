/*
 * Provides the shared quadratic curves, which differ only in the type passed to Ease: 1 out, 2 in,
 * 3 in-out. Tween's constructor recognises these instances by pointer, so each function must keep
 * returning the same object.
 */
#include "tween/easing/quad.hpp"

namespace Tweening::Easing {

const std::shared_ptr<Ease>& Quad::easeOut() {
  static const std::shared_ptr<Ease> instance = std::make_shared<Ease>(nullptr, std::nullopt, 1, 1);
  return instance;
}
const std::shared_ptr<Ease>& Quad::easeIn() {
  static const std::shared_ptr<Ease> instance = std::make_shared<Ease>(nullptr, std::nullopt, 2, 1);
  return instance;
}
const std::shared_ptr<Ease>& Quad::easeInOut() {
  static const std::shared_ptr<Ease> instance = std::make_shared<Ease>(nullptr, std::nullopt, 3, 1);
  return instance;
}

}  // namespace Tweening::Easing
