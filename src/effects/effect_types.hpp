#pragma once
// The effects' and scenery behaviours' reflection tables (level data fields,
// enumerations and operations called by name). The executable and the tests
// call this once, after the engine's types.

namespace engine {
class TypeRegistry;
}

void RegisterEffectTypes(engine::TypeRegistry& registry);
