#pragma once
// The riders of a lift (the chain elevator, the jet elevator): the
// characters parented below it while it carries them. A lift that splits
// groups as it sets off splits every grouped form riding it as on the
// ground, so that each member rides on, and steps off, alone.

namespace engine {
class Component;
}

struct LiftRiders {
  LiftRiders() = delete;

  // Splits every grouped form below the lift's object; nothing when the
  // scene has no characters controller.
  static void UngroupOnGround(const engine::Component& lift);
};
