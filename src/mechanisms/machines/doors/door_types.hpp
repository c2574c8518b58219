#pragma once
// Registers the doors, the gate and the bridge for scene data.

namespace engine {
class TypeRegistry;
}

void RegisterDoorTypes(engine::TypeRegistry& registry);
