#pragma once
// The selector scene's and the menus' behaviours: their reflection tables
// (scene data fields, tweenable members, operations callable by name). The
// executable and the tests call this once, after the game core's types.

namespace engine {
class TypeRegistry;
}

void RegisterMenuTypes(engine::TypeRegistry& registry);
