#pragma once
// A crate or barrel falling into water: a splash and a sound on the way in,
// then a wave at its water line that moves with the water, and a heavy drag
// while it floats. It listens to trigger colliders tagged "Water" touching
// its object (which carries a Rigidbody and a collider).
//
// The object may be in several overlapping waters at once: it splashes
// when it first gets wet and dries (wave gone, own drag back) when it has
// left the last of them. Being swallowed or put back at a checkpoint counts
// as leaving them all (LeaveAllWater): no exit call comes once its collider
// is off or it has been moved away.
//
// The splash copies remove themselves when their particles are done; the
// wave goes with the object.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class WaterSplashCollision : public engine::Behaviour {
 public:
  static constexpr const char* kWaterTag = "Water";
  static constexpr const char* kSplashSound = "Splash2";
  static constexpr const char* kSplashResource = "SplashCai";
  static constexpr const char* kWaveResource = "BordaAgua";
  // The drag while floating.
  static constexpr float kWaterDrag = 10.0f;
  // Heights above the water object's origin, by kind.
  static constexpr float kBarrelSplashHeight = 20.0f, kBarrelWaveHeight = 10.0f;
  static constexpr float kBoxSplashHeight = 55.0f, kBoxWaveHeight = -5.0f;

  // --- templates and run time -------------------------------------------------------
  engine::Ref<engine::GameObject> Efeito;
  engine::Ref<engine::GameObject> OndaBorda;
  engine::Ref<engine::Transform> onda;

  // --- level data ---------------------------------------------------------------------
  bool box = false;
  bool barrel = false;
  // Set by the kind (the box's values when both are set), else level data.
  float heightSplash = 0;
  float heightWave = 0;

  float itemDrag = 0;

  void OnStarted() override;
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;
  void OnDestroyed() override;

  // Dries at once: every water is forgotten, the wave goes, the own drag
  // comes back. Nothing when dry.
  void LeaveAllWater();
  bool InWater() const { return !waters_.empty(); }
  std::size_t WaterCount() const { return waters_.size(); }

 private:
  engine::Rigidbody* Body() const;
  // Has the object a solid collider of its own that takes part?
  bool Floats() const;
  void Splash(const engine::Transform& water);
  // Puts the wave on the surface of `water` (it then moves with it).
  void PlaceWave(engine::Transform& water);
  void Dry();
  // Forgets waters that are gone.
  void Prune();

  std::vector<engine::Ref<engine::Collider>> waters_;
};
