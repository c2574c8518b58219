#pragma once
// Registers the tween engine's scene types (TweenerControler) so that scene
// data can carry them. Call after engine::RegisterCoreTypes.

#include "engine/core/type_info.hpp"

namespace Tweening {

void RegisterTweenTypes(engine::TypeRegistry& registry);

}  // namespace Tweening
