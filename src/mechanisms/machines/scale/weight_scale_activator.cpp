/*
 * Links to the scale on the same object at start, or holds an empty reference when there is none.
 */
#include "mechanisms/machines/scale/weight_scale_activator.hpp"

#include "engine/core/game_object.hpp"
#include "mechanisms/machines/scale/weight_scale_controler.hpp"

void WeightScaleActivator::OnStarted() {
  WeightScaleControler* scale = GetComponent<WeightScaleControler>();
  weightScaleControler = scale ? engine::RefTo(*scale) : engine::Ref<WeightScaleControler>();
}
