#include "characters/controller_links.hpp"

#include <set>

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/i_character_lock_handler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

namespace controller_links {
namespace {

// A scene without a characters controller (a test level, a menu) answers
// none; each character says so once.
void NoteMissing(Character& asking, const char* what) {
  static std::set<std::uint64_t> warned;
  if (warned.insert(asking.InstanceId()).second)
    engine::log::Warning("{}: no {} in this scene", asking.gameObject().Path(), what);
}

CharactersController* Controller(Character& asking) {
  using Assets::Scripts::Managers::Managers;
  // A characters controller builds the services registry when it is
  // created: without the registry there is none, and a character alone on
  // a test level does not start every service just to find that out.
  CharactersController* found =
      Managers::IsInitialized()
          ? Managers::Get<Assets::Scripts::Managers::ControllerManager>().Characters<CharactersController>()
          : nullptr;
  if (!found) NoteMissing(asking, "characters controller");
  return found;
}

}  // namespace

void InvalidateSkills(Character& asking) {
  if (auto* c = Controller(asking)) c->InvalidateSkills();
}

Character* Get(Character& asking, Assets::Scripts::Model::Weights weight, bool onlyActive) {
  auto* c = Controller(asking);
  return c ? c->Get(weight, onlyActive) : nullptr;
}

Character* Selected(Character& asking) {
  auto* c = Controller(asking);
  return c ? c->SelectedCharacter() : nullptr;
}

void HandleCharacterUnlocked(Character& asking, Assets::Scripts::Model::Weights weight) {
  using Assets::Scripts::Managers::ControllerManager;
  using Assets::Scripts::Managers::Managers;
  ICharacterLockHandler* wheel =
      Managers::IsInitialized() ? Managers::Get<ControllerManager>().Mandala<ICharacterLockHandler>() : nullptr;
  if (wheel)
    wheel->HandleCharacterUnlocked(weight);
  else
    NoteMissing(asking, "selector wheel");
}

}  // namespace controller_links
