#pragma once
// The editor aid and the leftover behaviours' reflection tables, so that
// level data naming them still loads. The executable and the tests call
// this once, after the engine's types.

namespace engine {
class TypeRegistry;
}

void RegisterEditorTypes(engine::TypeRegistry& registry);
