#pragma once
// Registers the water mechanisms (floods, swamps, flood-effect zones,
// splashes, jets and jet elevators) with the type registry.

namespace engine {
class TypeRegistry;
}

void RegisterWaterTypes(engine::TypeRegistry& registry);
