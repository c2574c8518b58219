#pragma once
// Sits beside a weight scale's zone and keeps a link to the scale on the
// same object; it does nothing else.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class WeightScaleControler;

class WeightScaleActivator : public engine::Behaviour {
 public:
  engine::Ref<WeightScaleControler> weightScaleControler;

  void OnStarted() override;
};
