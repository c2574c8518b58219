#pragma once
// A moving surface that carries what stands on it (a conveyor): its current
// force and a notification when that changes.

#include "engine/core/event.hpp"

namespace Assets::Scripts::Core {

class IForceApplier {
 public:
  using ForceChangedHandler = engine::Event<float /*force*/>;

  virtual ~IForceApplier() = default;
  virtual float Force() const = 0;
  virtual ForceChangedHandler& ForceChanged() = 0;
};

}  // namespace Assets::Scripts::Core
