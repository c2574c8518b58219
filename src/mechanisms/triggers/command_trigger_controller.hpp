#pragma once
// A trigger that, when it fires, sends the mechanism TargetCommand a
// command without a package: the receiver's default action (toggle, or the
// next stop). Without a target, or on a target without a command receiver,
// it does nothing.

#include "engine/core/ref.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace engine {
class Transform;
}

class CommandTriggerController : public TriggerControllerBase {
 public:
  engine::Ref<engine::Transform> TargetCommand;

  void Execute() override;
};
