/*
 * Wires two test buttons: one unlocks the levels named by the cards of three world grids, the
 * other resets the save data. Both then set the world selection up again so that the cards show
 * the new state. Availability is decided once at creation; without it the object is switched off
 * and the button handlers return early.
 */
#include "menus/demo_lock_and_reset.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "menus/i_world_selection.hpp"
#include "menus/scene_parts.hpp"

namespace {

using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// A level card: its build index, a colon and its level name.
const engine::Regex& CardPattern() {
  static const engine::Regex pattern(R"(\d*:\w*)");
  return pattern;
}

}  // namespace

// The override wins, then a debug build, then the environment switch, which must be exactly "1";
// "true" or an unset variable means no.
bool DemoLockAndReset::IsAvailable() {
  if (availableOverride) return *availableOverride;
  if (kDebugBuild) return true;
  const char* value = std::getenv(kEnvironmentSwitch);
  return value && std::string_view(value) == "1";
}

void DemoLockAndReset::OnCreated() {
  // Kept in a field so that the later methods all follow the same answer, even if the override
  // changes afterwards.
  available_ = IsAvailable();
  if (!available_) gameObject().SetActive(false);
}

void DemoLockAndReset::OnStarted() {
  if (!available_) return;
  BindClick("Unlock", &DemoLockAndReset::LockAll);
  BindClick("Reset", &DemoLockAndReset::ResetData);
}

void DemoLockAndReset::BindClick(const char* child, void (DemoLockAndReset::*handler)()) {
  engine::Transform* t = transform().Find(child);
  auto* item = t ? t->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
  clicks_.Bind(item, *this, handler);
}

void DemoLockAndReset::OnDestroyed() {
  clicks_.Clear();
}

void DemoLockAndReset::ResetData() {
  if (!available_) return;
  Managers::Get<SaveManager>().ResetSaveData();
  SetupWorldSelection();
}

// Opens levels, whatever the name suggests; it is bound to the "Unlock" child.
void DemoLockAndReset::LockAll() {
  if (!available_) return;
  engine::Transform* parent = transform().parent();
  engine::Transform* cards = parent ? parent->Find("LevelCards") : nullptr;
  if (!cards) {
    engine::log::Warning("DemoLockAndReset '{}': no \"LevelCards\" beside it", gameObject().Path());
    return;
  }
  SaveManager& save = Managers::Get<SaveManager>();
  for (const char* world : {"world:1", "world:2", "world:3"}) {
    engine::Transform* grid = cards->Find(world);
    // A world absent from the scene is skipped and the others are still handled.
    if (!grid) continue;
    for (engine::Transform* card : grid->children()) {
      const std::string& name = card->gameObject().name();
      if (!CardPattern().Search(name).success) continue;
      // The pattern matched, so a colon exists and find cannot fail: "2:labFase01" unlocks
      // "labFase01".
      save.UnlockLevel(std::string_view(name).substr(name.find(':') + 1));
    }
  }
  SetupWorldSelection();
}

// Does nothing when the scene has no world selection object.
void DemoLockAndReset::SetupWorldSelection() {
  engine::GameObject* g = menus::FindObject(gameObject().scene(), IWorldSelection::kObjectName);
  if (IWorldSelection* w = g ? g->GetComponent<IWorldSelection>() : nullptr) w->Setup();
}
