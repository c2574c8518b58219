/*
 * Looks up the characters controller and has it split the grouped characters found below a lift's
 * object.
 */
#include "mechanisms/machines/elevators/lift_riders.hpp"

#include "characters/characters_controller.hpp"
#include "characters/grouped_character.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

void LiftRiders::UngroupOnGround(const engine::Component& lift) {
  using Assets::Scripts::Managers::ControllerManager;
  using Assets::Scripts::Managers::Managers;
  CharactersController* controller = Managers::Get<ControllerManager>().Characters<CharactersController>();
  // The controller does the splitting, so without one the riders stay grouped and the lift can
  // still set off.
  if (!controller) return;
  // Riders are parented under the lift while they ride it.
  for (GroupedCharacter* group : lift.GetComponentsInChildren<GroupedCharacter>()) controller->UngroupOnGround(*group);
}
