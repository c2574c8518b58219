#include "app/type_registration.hpp"

#include "engine/core/type_builder.hpp"

namespace app {

void RegisterAllTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  engine::RegisterCoreTypes(registry);
}

}  // namespace app
