#pragma once
// Registers the chain elevator and the cargo lift for scene data.

namespace engine {
class TypeRegistry;
}

void RegisterElevatorTypes(engine::TypeRegistry& registry);
