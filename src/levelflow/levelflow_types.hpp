#pragma once
// The level-flow behaviours' reflection tables (level data fields and
// enumerations). The executable and the tests call this once, after the
// mechanism types (the triggers' base lives there).

namespace engine {
class TypeRegistry;
}

void RegisterLevelflowTypes(engine::TypeRegistry& registry);
