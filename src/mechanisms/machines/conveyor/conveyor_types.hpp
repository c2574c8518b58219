#pragma once
// The conveyor family: the baggage belt and the cargo that rides it.

namespace engine {
class TypeRegistry;
}

void RegisterConveyorTypes(engine::TypeRegistry& registry);
