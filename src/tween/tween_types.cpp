/*
 * Adds TweenerControler to the given registry under that name, with engine::Behaviour as its base
 * type.
 */
#include "tween/tween_types.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/type_builder.hpp"
#include "tween/core/tweener_controler.hpp"

namespace Tweening {

void RegisterTweenTypes(engine::TypeRegistry& registry) {
  engine::Register<Core::TweenerControler, engine::Behaviour>(registry, "TweenerControler");
}

}  // namespace Tweening
