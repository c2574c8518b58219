#pragma once
// Registers the weight scale and its zone link.

namespace engine {
class TypeRegistry;
}

void RegisterScaleTypes(engine::TypeRegistry& registry);
