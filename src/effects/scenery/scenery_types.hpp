#pragma once
// The scenery scripts' reflection tables; RegisterEffectTypes calls this.

namespace engine {
class TypeRegistry;
}

void RegisterSceneryTypes(engine::TypeRegistry& registry);
