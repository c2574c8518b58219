/*
 * Binds the names used in data to members of the effect classes, so that effects can be filled in
 * by name. Each registration names its base type, and the scenery types follow through their own
 * function. The strings are the external names: changing one breaks the data that uses it, even
 * though the code still compiles.
 */
#include "effects/effect_types.hpp"

#include "effects/color_pulser.hpp"
#include "effects/effect_behaviour.hpp"
#include "effects/random_flash.hpp"
#include "effects/rotation.hpp"
#include "effects/rotation_locker.hpp"
#include "effects/scenery/scenery_types.hpp"
#include "effects/transform_pulser.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_builder.hpp"

namespace {

void RegisterEffectBehaviours(engine::TypeRegistry& registry) {
  // IsActive is registered only here; the effects below name EffectBehaviour as their base instead
  // of listing it again.
  engine::Register<EffectBehaviour, engine::Behaviour>(registry, "EffectBehaviour")
      .Field("IsActive", &EffectBehaviour::IsActive);

  // Sprite and BaseColor are left out because OnStarted fills them. Seed counts only when
  // UseRandomSeed is false, as OnStarted otherwise overwrites it.
  engine::Register<ColorPulser, EffectBehaviour>(registry, "ColorPulser")
      .Field("Speed", &ColorPulser::Speed)
      .Field("PulseColor", &ColorPulser::PulseColor)
      .Field("UseRandomSeed", &ColorPulser::UseRandomSeed)
      .Field("Seed", &ColorPulser::Seed);

  // Only the settings are listed; the sprites, their base colours and the states are rebuilt from
  // them at start.
  engine::Register<RandomFlash, EffectBehaviour>(registry, "RandomFlash")
      .Field("Targets", &RandomFlash::Targets)
      .Field("BaseFlashDuration", &RandomFlash::BaseFlashDuration)
      .Field("FlashDurationDeviation", &RandomFlash::FlashDurationDeviation)
      .Field("BaseWaitDuration", &RandomFlash::BaseWaitDuration)
      .Field("WaitDurationDeviation", &RandomFlash::WaitDurationDeviation)
      .Field("FadeDuration", &RandomFlash::FadeDuration)
      .Field("FlashColor", &RandomFlash::FlashColor);

  // The numbers are written out by hand, so a change to the enumerators' values has to be repeated
  // here.
  engine::RegisterEnum<TransformPulser::Functions>(registry, "TransformPulser.Functions",
                                                   {{"Sin", 0}, {"PosSin", 1}, {"NegSin", 2}, {"Pulse", 3}});
  // Position, rotation and scale have matching sets of five fields: Symmetric, Function, Speed,
  // Pulse and Use. A field added to one set usually needs its counterparts here too.
  engine::Register<TransformPulser, EffectBehaviour>(registry, "TransformPulser")
      .Field("UseRandomSeed", &TransformPulser::UseRandomSeed)
      .Field("SymmetricPosition", &TransformPulser::SymmetricPosition)
      .Field("PositionFunction", &TransformPulser::PositionFunction)
      .Field("PositionSpeed", &TransformPulser::PositionSpeed)
      .Field("PulsePosition", &TransformPulser::PulsePosition)
      .Field("SymmetricRotation", &TransformPulser::SymmetricRotation)
      .Field("RotationFunction", &TransformPulser::RotationFunction)
      .Field("RotationSpeed", &TransformPulser::RotationSpeed)
      .Field("PulseRotation", &TransformPulser::PulseRotation)
      .Field("SymmetricScale", &TransformPulser::SymmetricScale)
      .Field("ScaleFunction", &TransformPulser::ScaleFunction)
      .Field("ScaleSpeed", &TransformPulser::ScaleSpeed)
      .Field("PulseScale", &TransformPulser::PulseScale)
      .Field("UsePosition", &TransformPulser::UsePosition)
      .Field("UseRotation", &TransformPulser::UseRotation)
      .Field("UseScale", &TransformPulser::UseScale)
      .Field("Seed", &TransformPulser::Seed);

  engine::Register<Rotation, EffectBehaviour>(registry, "Rotation").Field("Speed", &Rotation::Speed);

  // originalRotation is not listed, as it is measured from the object at start.
  engine::Register<RotationLocker, EffectBehaviour>(registry, "RotationLocker").Field("Gap", &RotationLocker::Gap);
}

}  // namespace

void RegisterEffectTypes(engine::TypeRegistry& registry) {
  RegisterEffectBehaviours(registry);
  RegisterSceneryTypes(registry);
}
