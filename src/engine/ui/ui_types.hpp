#pragma once
// Registers the UI toolkit's components for scene data and Instantiate:
// UIItem, UITweenItem, UISlider, UIAnchor (with AnchorPoint) and UICamera.
// Needs the core's types registered first.

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine::ui
