#pragma once
// Registers the character zones: jump and launch edges, cliffs, ladders.

namespace engine {
class TypeRegistry;
}

void RegisterZoneTypes(engine::TypeRegistry& registry);
