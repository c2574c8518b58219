#pragma once
// Splash effects of an object (with a collider) that goes into or comes
// out of the water (colliders tagged "Water"). Coming into the water from
// above plays EfeitoDesce, from below EfeitoSobe; leaving the water stops
// both and shows the edge wave OndaBorda while the object stands above
// posicaoAlto. The object starts above the water.
//
// The object may stand in several water bodies at once: it splashes when
// it enters the first and counts as out once it has left the last (or is
// switched off).

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class ParticulaSaiAgua : public engine::Behaviour {
 public:
  static constexpr const char* kWaterTag = "Water";

  // --- level data -------------------------------------------------------------
  engine::Ref<engine::GameObject> EfeitoSobe;
  engine::Ref<engine::GameObject> EfeitoDesce;
  engine::Ref<engine::GameObject> OndaBorda;
  float posicaoAlto = 0;

  // --- run time ---------------------------------------------------------------
  bool isDown = false;
  engine::Vector3 lastPosition;  // read by nothing

  void OnCreated() override;
  void OnDisabled() override;
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

  // How many water bodies the object is in.
  std::size_t WaterCount() const { return water_.size(); }

 private:
  void Splash();
  void Leave();
  // Forgets water bodies that were destroyed or switched off (they send no
  // exit).
  void Prune();

  std::vector<engine::Ref<engine::Collider>> water_;
};
