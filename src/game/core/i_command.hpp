#pragma once
// What a switch, hub, trigger or scale drives: a mechanism's one command
// operation. The package is null or a map of text keys to values; every key
// is optional and read with a default. Keys starting with "@" are
// instructions about the command, not target values. One package handed to
// several receivers is one shared map.

#include "engine/core/value.hpp"

namespace Assets::Scripts::Core {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(const engine::ValueMapPtr& state) = 0;
};

}  // namespace Assets::Scripts::Core
