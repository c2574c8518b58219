#pragma once
// The cut-scene player's, its effects' and the small scene scripts'
// reflection tables. The executable and the tests call this once, after the
// game core's types (the base behaviour lives there).

namespace engine {
class TypeRegistry;
}

void RegisterCutsceneTypes(engine::TypeRegistry& registry);
