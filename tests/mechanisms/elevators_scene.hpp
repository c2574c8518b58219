#pragma once
// Elevators and cargo lifts built in code with the children they look up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doors_scene.hpp"
#include "engine/render/sprite_animator.hpp"
#include "mechanisms/machines/elevators/cargo_elevator_controller.hpp"
#include "mechanisms/machines/elevators/elevator_controler.hpp"

namespace mechanisms_test {

class ElevatorsSceneTest : public DoorsSceneTest {
 protected:
  // Chains hang from y 600; "Min" (the upper stop) is at y 400, "Max" at 0,
  // and each custom stop at the height given.
  ElevatorControler& Elevator(std::vector<float> customHeights = {}, bool withChains = true) {
    engine::GameObject& g = Create("Elevator");
    Child(g, "Base", {0, 0, 0});
    Child(g, "Min", {0, 400, 0});
    Child(g, "Max", {0, 0, 0});
    if (withChains)
      for (float x : {-50.0f, 50.0f}) {
        auto& chain = Child(g, x < 0 ? "Corrente" : "CorrenteDireita", {x, 600, 0})
                          .AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled);
        chain.SetAnchor(engine::SpriteAnchor::UpperCenter);
        chain.SetDimensions({12, 600});
      }
    auto& pulley = Child(g, "Roldana", {0, 600, 0}).AddComponent<engine::SpriteAnimator>();
    for (const char* clip : {"Sobe", "Desce"}) {
      engine::SpriteAnimationClip c;
      c.name = clip;
      c.frames.resize(2);
      pulley.clips.push_back(c);
    }
    Child(g, "RoldanaPequena").AddComponent<engine::SpriteAnimator>();
    auto& elevator = g.AddComponent<ElevatorControler>();
    for (std::size_t i = 0; i < customHeights.size(); ++i)
      elevator.CustomStops.push_back(
          engine::RefTo(Child(g, "Stop" + std::to_string(i), {0, customHeights[i], 0}).transform()));
    return elevator;
  }
  static float PlatformY(const ElevatorControler& e) { return e.platform->position().y; }
  static float ChainLength(const ElevatorControler& e) { return e.chains.at(0)->dimensions().y; }
  static engine::SpriteAnimator& Pulley(const ElevatorControler& e) { return *e.pulleys.at(0); }

  // A lift whose stops (children of "Stops", by name) stand at the heights
  // given, listed out of order on purpose.
  CargoElevatorController& Cargo(const std::vector<std::pair<std::string, float>>& stops, int initialStop = 0) {
    engine::GameObject& g = Create("Cargo");
    // Laid out when created: the level data first.
    g.SetActive(false);
    auto& grille = Child(g, "Grade", {0, -30, 0}).AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled);
    grille.SetScale({1, 2, 1});
    engine::GameObject& platform = Child(g, "Plataforma");
    Child(platform, "GradeTopo", {0, 12, 0}).AddComponent<engine::Sprite>();
    engine::GameObject& top = Child(platform, "Topo");
    top.AddComponent<engine::BoxCollider>();
    Child(top, "PlatMeio").AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled).SetDimensions({100, 20});
    Child(top, "PlatEsquerda");
    Child(top, "PlatDireita");
    Child(g, "BuracoChao").AddComponent<engine::Sprite>(engine::Sprite::Kind::Sliced);
    Child(g, "BuracoChaoFrente").AddComponent<engine::Sprite>(engine::Sprite::Kind::Sliced);
    engine::GameObject& holder = Child(g, "Stops");
    for (const auto& [name, y] : stops) Child(holder, name, {0, y, 0});
    auto& cargo = g.AddComponent<CargoElevatorController>();
    cargo.InitialStop = initialStop;
    g.SetActive(true);
    return cargo;
  }
  static float PlatformY(const CargoElevatorController& c) { return c.platform->localPosition().y; }
};

}  // namespace mechanisms_test
