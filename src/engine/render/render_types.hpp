#pragma once
// Registers the drawing components with the reflection tables: their scene
// data fields (also copied by Instantiate), their tweenable members
// (Sprite: scale, dimensions, ClipRect, color; Camera: ZoomFactor,
// orthographicSize; TextMesh: color, scale) and their operations by name.
// Registers the core types first when they are not yet.

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
