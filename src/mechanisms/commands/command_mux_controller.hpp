#pragma once
// A collector of command receivers: at creation it gathers the receiver of
// each target. Executing it has no effect (it does not forward packages).

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"

namespace engine {
class Transform;
}

class CommandMuxController : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  // Level data; nothing reads it.
  bool IsActive = true;
  std::vector<engine::Ref<engine::Transform>> Targets;

  std::vector<engine::Ref<ICommand>> commands;

  void OnCreated() override;
  void Execute(const engine::ValueMapPtr& param) override;
};
