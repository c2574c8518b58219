#pragma once
// The HUD behaviours' reflection tables (level data fields and tweenable
// members). The executable and the tests call this once, after the
// mechanism types.

namespace engine {
class TypeRegistry;
}

void RegisterHudTypes(engine::TypeRegistry& registry);
