#pragma once
// Registers the crates, the candies and the water splash of floating
// objects.

namespace engine {
class TypeRegistry;
}

void RegisterCrateTypes(engine::TypeRegistry& registry);
