#pragma once
// A pop-up window of the menus that shows and hides itself in turn (the
// pop-up base implements it). The menu camera toggles the quit window
// through it, from the quit button and from the back key on the main menu.

class IPopUpWindow {
 public:
  virtual ~IPopUpWindow() = default;
  virtual void ToggleWindow() = 0;
};
