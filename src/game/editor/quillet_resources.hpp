#pragma once
// QuilletResources: the module templates of the table-top console edition,
// kept by a scene object of this type. Instance finds the first one among
// the loaded objects and keeps it while it lives.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class QuilletResources : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> modulePrefabs;

  // Null when no loaded object holds one.
  static QuilletResources* Instance();

 private:
  static engine::Ref<QuilletResources>& instance();
};
