#pragma once
// A cliff edge: any character in its zone is sent 30 units back from the
// drop, on its arrival and again on every physics step it stays (a
// character that keeps walking at the edge keeps being turned back). The
// zone reports characters only; anything else in it is ignored.

#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "mechanisms/machines/zones/zone_links.hpp"

class CliffController : public engine::Behaviour {
 public:
  // The side the drop lies on.
  enum class CliffDirections : std::int32_t { Left = 0, Right = 1 };

  // --- level data -----------------------------------------------------------
  CliffDirections CliffDirection = CliffDirections::Left;

  engine::Ref<TriggerActivator> triggerActivator;

  void OnStarted() override;
  void OnDestroyed() override { zones_.Clear(); }

  void MoveOut(TriggerActivator& zone, Character& character);

 private:
  ZoneLinks zones_;
};
