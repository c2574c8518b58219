#pragma once
// The reflection tables of the world selection, the level cards, the sugar
// meter and the pop-up windows. RegisterMenuTypes calls this.

namespace engine {
class TypeRegistry;
}

void RegisterSelectionTypes(engine::TypeRegistry& registry);
