#include "characters/states/state_kinds.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

bool IsStandingToGroup(std::type_index) { return false; }
bool IsBeingClimbed(std::type_index) { return false; }
bool IsBeingSwallowed(std::type_index) { return false; }
bool IsBeingKicked(std::type_index) { return false; }
bool IsDoneGrouping(std::type_index) { return false; }
bool IsUngrouping(std::type_index) { return false; }
bool IsFatQubSpitting(std::type_index) { return false; }
bool IsBeingGrabbed(std::type_index) { return false; }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
