#pragma once
// Who receives a command sent to an object: the first component of the
// object, in component order, that implements ICommand. An object without
// one receives nothing. Receivers are held by weak handles: a mechanism
// destroyed since it was collected is skipped, never called.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"

namespace engine {
class Transform;
}

struct CommandReceivers {
  CommandReceivers() = delete;

  using ICommand = Assets::Scripts::Core::ICommand;

  // The receiver on `target`'s object; null for no target or none on it.
  static engine::Ref<ICommand> Of(const engine::Transform* target);
  // Appends the receiver of each target in order, skipping those without.
  static void Collect(const std::vector<engine::Ref<engine::Transform>>& targets,
                      std::vector<engine::Ref<ICommand>>& out);
  // Sends `package` (null: the default action) to the receiver of `target`;
  // whether there was one.
  static bool Send(const engine::Transform* target, const engine::ValueMapPtr& package);
};
