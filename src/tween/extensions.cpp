/*
 * Strips the listed keys from a map in place, in list order.
 */
#include "tween/extensions.hpp"

namespace Tweening {

void Extensions::RemoveRange(engine::ValueMap& map, std::span<const std::string_view> keys) {
  for (std::string_view key : keys) map.Remove(key);
}

}  // namespace Tweening
