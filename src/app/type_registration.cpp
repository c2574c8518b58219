/*
 * Fills the shared type registry by handing it to one registration function per subsystem: the
 * engine's core, physics, rendering and UI first, then tweening and the game's modules.
 * RunSceneCheck calls it before it loads a scene.
 */
#include "app/type_registration.hpp"

#include "characters/character_types.hpp"
#include "cutscenes/cutscene_types.hpp"
#include "effects/effect_types.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/editor/editor_types.hpp"
#include "game/game_types.hpp"
#include "game/model/model_types.hpp"
#include "hud/hud_types.hpp"
#include "levelflow/levelflow_types.hpp"
#include "mechanisms/mechanism_types.hpp"
#include "menus/menu_types.hpp"
#include "tween/tween_types.hpp"

namespace app {

void RegisterAllTypes() {
  // The calls below all fill this one instance. A subsystem that gains its own registration
  // function needs a call here to be part of the full set.
  auto& registry = engine::TypeRegistry::Instance();
  engine::RegisterCoreTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::ui::RegisterUiTypes(registry);
  Tweening::RegisterTweenTypes(registry);
  RegisterModelTypes(registry);
  RegisterGameTypes(registry);
  RegisterEditorTypes(registry);
  RegisterCharacterTypes(registry);
  RegisterMechanismTypes(registry);
  RegisterHudTypes(registry);
  RegisterLevelflowTypes(registry);
  RegisterEffectTypes(registry);
  RegisterCutsceneTypes(registry);
  RegisterMenuTypes(registry);
}

}  // namespace app
