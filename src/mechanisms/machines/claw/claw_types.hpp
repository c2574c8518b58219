#pragma once
// The claw family: the crane claw on its rail.

namespace engine {
class TypeRegistry;
}

void RegisterClawTypes(engine::TypeRegistry& registry);
