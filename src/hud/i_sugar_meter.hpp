#pragma once
// What the end of a level asks of the sugar meter on the HUD (the object
// "SugarMeter" under "AnchorLowerRight"): the meter's behaviour implements
// this. A HUD without one shows no meter; the end of the level goes on.
//
// The reward is counted once: the end of the level has already stored it
// when the replay runs, so ReplayAddSugar(amount) counts from the stored
// amount less `amount` up to the stored amount. A meter that follows
// SaveManager.SugarAmountChanged and jumped to the new amount before the
// replay starts counts from below it again; it never adds the reward on
// top of the stored amount.

#include <cstdint>

class ISugarMeter {
 public:
  virtual ~ISugarMeter() = default;
  // Shows the stored sugar now.
  virtual void RefreshSugarAmount() = 0;
  // Counts the last `amount` of the stored sugar in.
  virtual void ReplayAddSugar(std::int32_t amount) = 0;
};
