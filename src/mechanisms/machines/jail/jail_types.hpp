#pragma once
// Registers the jail and the falling box.

namespace engine {
class TypeRegistry;
}

void RegisterJailTypes(engine::TypeRegistry& registry);
