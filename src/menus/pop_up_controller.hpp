#pragma once
// The base of the menus' pop-up windows: a window that shows and hides
// itself in turn (its own object's active state) and calls back when it
// closes or opens. The sugar meter sets the callbacks so that an open
// window sits on the menu camera's back stack and the back key closes the
// topmost one.
//
// A second toggle of the same window within one frame is ignored, so that
// one tap reaching two handlers cannot open and close it at once. The frame
// is told by the frame count, not by the clock: a window toggled in the
// scene's first frame, or while the game time stands still, still opens.
//
// `closeButton`, when set, closes the window (the window's own close or
// "OK" button).

#include <cstdint>
#include <functional>

#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "menus/click_bindings.hpp"
#include "menus/i_pop_up_window.hpp"

namespace engine::ui {
class UIItem;
}

class PopUpController : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public IPopUpWindow {
 public:
  using Action = std::function<void()>;

  // The frame of the last toggle; none yet.
  std::int64_t lastToggle = -1;
  Action closeCallback;
  Action openCallback;
  engine::Ref<engine::ui::UIItem> closeButton;

  // Binds the close button (subclasses bind their buttons after it).
  void OnCreated() override;
  void OnDestroyed() override;

  // Shows the window when hidden, hides it when shown; the callback of the
  // new state runs after the flip.
  void ToggleWindow() override;
  // Sets closeCallback, then toggles.
  void ToggleWindow(Action close);
  bool IsShown() const;

 protected:
  // The window's buttons; the subclasses bind theirs here too.
  menus::ClickBindings clicks_;
};
