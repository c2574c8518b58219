#include "tween/easing/elastic.hpp"

namespace Tweening::Easing {

const std::shared_ptr<ElasticOut>& Elastic::easeOut() {
  static const std::shared_ptr<ElasticOut> instance = std::make_shared<ElasticOut>(1.0, 0.3);
  return instance;
}
const std::shared_ptr<ElasticIn>& Elastic::easeIn() {
  static const std::shared_ptr<ElasticIn> instance = std::make_shared<ElasticIn>(1.0, 0.3);
  return instance;
}
const std::shared_ptr<ElasticInOut>& Elastic::easeInOut() {
  static const std::shared_ptr<ElasticInOut> instance = std::make_shared<ElasticInOut>(1.0, 0.3);
  return instance;
}

}  // namespace Tweening::Easing
