#pragma once
// A character state that operates an interactive object (a switch, a hand
// switch); the characters controller asks it which object it works on.

#include "engine/core/ref.hpp"
#include "game/core/i_interact.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class IInteractState {
 public:
  virtual ~IInteractState() = default;
  virtual engine::Ref<Assets::Scripts::Core::IInteract> Interact() const = 0;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
