/*
 * Describes the weight scale and its zone link to the type registry; the link has no fields of its
 * own to list.
 */
#include "mechanisms/machines/scale/scale_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/scale/weight_scale_activator.hpp"
#include "mechanisms/machines/scale/weight_scale_controler.hpp"

void RegisterScaleTypes(engine::TypeRegistry& registry) {
  using Scale = WeightScaleControler;
  engine::RegisterEnum<Scale::WeightScaleType>(registry, "WeightScaleControler.WeightScaleType",
                                               {{"Tall", 0}, {"Compact", 1}});
  // LoopGlow tweens brightTweenTime by its string name, so the name given here and the one in its
  // option list have to stay the same.
  engine::Register<Scale, Assets::Scripts::Core::TrackableBehaviour>(registry, "WeightScaleControler")
      .Field("Target", &Scale::Target)
      .Field("Targets", &Scale::Targets)
      .Field("Duration", &Scale::Duration)
      .Field("MaximumWeight", &Scale::MaximumWeight)
      .Field("type", &Scale::type)
      .Field("ActivateSound", &Scale::ActivateSound)
      .Member("brightTweenTime", &Scale::brightTweenTime);
  engine::Register<WeightScaleActivator, engine::Behaviour>(registry, "WeightScaleActivator");
}
