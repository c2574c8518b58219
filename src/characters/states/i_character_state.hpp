#pragma once
// The interface of every character state: a state of the stack machine,
// nothing more. It is the type the character's state requests take and
// return.

#include "game/core/i_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class ICharacterState : public Assets::Scripts::Core::StateMachine::IState {};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
