#pragma once
// An interactive object that announces each interaction that worked (the
// interaction achievement trackers listen).

#include "engine/core/event.hpp"
#include "game/core/i_interact.hpp"

namespace Assets::Scripts::Core {

class IInteractDispatcher : public IInteract {
 public:
  using InteractionSuccessHandler = engine::Event<>;

  virtual InteractionSuccessHandler& InteractionSuccess() = 0;
};

}  // namespace Assets::Scripts::Core
