#pragma once
// The developers' panel of the selector: "Unlock" opens every level of the
// cards for free, "Reset" gives the progress back its first open level (the
// sugar stays). Neither writes the save; the change is stored at the next
// pause or quit.
//
// It is a tool, never part of a player's game: it works in debug builds, or
// when the environment sets TDQ_DEMO_PANEL=1; anywhere else it hides its
// own object and takes no click.

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "menus/click_bindings.hpp"

namespace engine::ui {
class UIItem;
}

class DemoLockAndReset : public engine::Behaviour {
 public:
  static constexpr const char* kEnvironmentSwitch = "TDQ_DEMO_PANEL";
  // Tests: set to decide availability instead of the build and the
  // environment.
  static inline std::optional<bool> availableOverride;
  static bool IsAvailable();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  // Opens every level a card of the cards' parent names.
  void LockAll();
  void ResetData();

 private:
  void BindClick(const char* child, void (DemoLockAndReset::*handler)());
  void SetupWorldSelection();

  menus::ClickBindings clicks_;
  bool available_ = false;
};
