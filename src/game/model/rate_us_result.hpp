#pragma once
// The player's answer to the rate-us panel: the "yes" button, the not-now
// button or the close button.

#include <cstdint>

namespace Assets::Scripts::Model {

enum class RateUsResult : std::int32_t {
  Sure = 0,
  NotNow = 1,
  Cancel = 2,
};

}  // namespace Assets::Scripts::Model
