#pragma once
// The elastic curves under their family names, each with amplitude 1 and
// period 0.3.

#include <memory>

#include "tween/easing/elastic_in.hpp"
#include "tween/easing/elastic_in_out.hpp"
#include "tween/easing/elastic_out.hpp"

namespace Tweening::Easing {

class Elastic {
 public:
  Elastic() = delete;

  static const std::shared_ptr<ElasticOut>& easeOut();
  static const std::shared_ptr<ElasticIn>& easeIn();
  static const std::shared_ptr<ElasticInOut>& easeInOut();
};

}  // namespace Tweening::Easing
