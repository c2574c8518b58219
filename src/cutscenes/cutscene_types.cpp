/*
 * Fills the type registry with the cut-scene classes, so that their fields and operations can be
 * reached by text name. Each registration gives a class, its base and its name, then chains on
 * pointers to the members it exposes. RegisterCutsceneTypes runs two passes, first the movie
 * player with its effects and then the scene scripts. The names are plain strings, so renaming a
 * C++ member does not change the name it is registered under.
 */
#include "cutscenes/cutscene_types.hpp"

#include "cutscenes/apple_drop_effect.hpp"
#include "cutscenes/capture_tuxa_druv_qub_effect.hpp"
#include "cutscenes/movie_controller.hpp"
#include "cutscenes/movie_effect_behaviour.hpp"
#include "cutscenes/scripts/action_by_time.hpp"
#include "cutscenes/scripts/actio_by_msg.hpp"
#include "cutscenes/scripts/cut_rope_corda.hpp"
#include "cutscenes/scripts/cut_rope_morango.hpp"
#include "cutscenes/scripts/druv_hidrante_roda.hpp"
#include "cutscenes/scripts/efeitos_controller.hpp"
#include "cutscenes/scripts/metal_gear_qub.hpp"
#include "cutscenes/scripts/musicas.hpp"
#include "cutscenes/scripts/play_sound_on_start.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/particle_system.hpp"

namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;

void RegisterMoviePlayer(engine::TypeRegistry& registry) {
  // Play and Reset are virtual, so calls through these pointers reach the override of the actual
  // effect; the derived effects below add only fields.
  engine::Register<MovieEffectBehaviour, TuxaDruvQubBehaviour>(registry, "MovieEffectBehaviour")
      .Operation("Play", &MovieEffectBehaviour::Play)
      .Operation("Reset", &MovieEffectBehaviour::Reset);

  // A plain record with no base class. Acceleration is a growth factor per frame: at 0.1, a speed
  // of 10 becomes 11, then 12.1. A negative SceneEffectDelay, or one the scene does not outlast,
  // makes the effect play when the scene ends.
  engine::RegisterRecord<MovieController::SceneInfo>(registry, "MovieController.SceneInfo")
      .Field("Width", &MovieController::SceneInfo::Width)
      .Field("SlowWidth", &MovieController::SceneInfo::SlowWidth)
      .Field("MinSpeed", &MovieController::SceneInfo::MinSpeed)
      .Field("MaxSpeed", &MovieController::SceneInfo::MaxSpeed)
      .Field("Acceleration", &MovieController::SceneInfo::Acceleration)
      .Field("Effect", &MovieController::SceneInfo::Effect)
      .Field("SceneEffectDelay", &MovieController::SceneInfo::SceneEffectDelay);
  // PlayMovie and StopMovie, which take callbacks, are not exposed here.
  engine::Register<MovieController, TuxaDruvQubBehaviour>(registry, "MovieController")
      .Field("Scenes", &MovieController::Scenes)
      .Operation("PlayFinale", &MovieController::PlayFinale);

  // Only the tuning values are listed; translation and apple are run-time state that the effect
  // sets itself.
  engine::Register<AppleDropEffect, MovieEffectBehaviour>(registry, "AppleDropEffect")
      .Field("DropDistance", &AppleDropEffect::DropDistance)
      .Field("Speed", &AppleDropEffect::Speed);

  using C = CaptureTuxaDruvQubEffect;
  // Units differ between these fields. The apple's speeds are scaled by frame time: at drop speed
  // 100, a height of 800 takes about 0.28 s, as (0.28 x 100)^2 is near 800. The trap's speeds are
  // units per frame. AppleKickAttenuation is the share lost at each bounce, so 0.3 takes a height
  // of 200 to 140, then 98.
  engine::Register<C, MovieEffectBehaviour>(registry, "CaptureTuxaDruvQubEffect")
      .Field("AppleDropSpeed", &C::AppleDropSpeed)
      .Field("AppleDropHeight", &C::AppleDropHeight)
      .Field("AppleKickSpeed", &C::AppleKickSpeed)
      .Field("AppleKickHeight", &C::AppleKickHeight)
      .Field("AppleKickFrequence", &C::AppleKickFrequence)
      .Field("AppleKickAttenuation", &C::AppleKickAttenuation)
      .Field("FoodZoom", &C::FoodZoom)
      .Field("FoodZoomDelay", &C::FoodZoomDelay)
      .Field("FoodZoomSpeed", &C::FoodZoomSpeed)
      .Field("TrapMinDropSpeed", &C::TrapMinDropSpeed)
      .Field("TrapMaxDropSpeed", &C::TrapMaxDropSpeed)
      .Field("TrapDropAcceleration", &C::TrapDropAcceleration)
      .Field("TrapDropHeight", &C::TrapDropHeight);
}

// These scripts are registered directly under Behaviour, not MovieEffectBehaviour, so a scene's
// Effect cannot refer to them.
void RegisterSceneScripts(engine::TypeRegistry& registry) {
  using engine::Behaviour;
  engine::Register<actioByMsg, Behaviour>(registry, "actioByMsg")
      .Operation("action", &actioByMsg::action)
      .Operation("alterna", &actioByMsg::alterna);

  engine::Register<actionByTime, Behaviour>(registry, "actionByTime")
      .Field("Tempo", &actionByTime::Tempo)
      .Field("text", &actionByTime::text)
      .Operation("actionTime", &actionByTime::actionTime);

  engine::Register<cutRopeCorda, Behaviour>(registry, "cutRopeCorda")
      .Field("Tempo", &cutRopeCorda::Tempo)
      .Operation("action", &cutRopeCorda::action)
      .Operation("activoDesativo", &cutRopeCorda::activoDesativo);

  // callQub and callTuxa are fields, while the similarly named actQub and actTuxa are operations.
  engine::Register<cutRopeMorango, Behaviour>(registry, "cutRopeMorango")
      .Field("Tempo", &cutRopeMorango::Tempo)
      .Field("callQub", &cutRopeMorango::callQub)
      .Field("callTuxa", &cutRopeMorango::callTuxa)
      .Operation("action", &cutRopeMorango::action)
      .Operation("actQub", &cutRopeMorango::actQub)
      .Operation("actTuxa", &cutRopeMorango::actTuxa)
      .Operation("activoDesativo", &cutRopeMorango::activoDesativo);

  engine::Register<DruvHidranteRoda, Behaviour>(registry, "DruvHidranteRoda")
      .Field("tempoEspera", &DruvHidranteRoda::tempoEspera)
      .Operation("giraAngulo", &DruvHidranteRoda::giraAngulo);

  engine::Register<EfeitosController, Behaviour>(registry, "EfeitosController")
      .Field("Efeitos", &EfeitosController::Efeitos)
      .Operation("cenaCaptura", &EfeitosController::cenaCaptura);

  engine::Register<MetalGearQub, Behaviour>(registry, "MetalGearQub").Operation("qubGira", &MetalGearQub::qubGira);

  // Has a field but no operation, so by name it can be set up but not called.
  engine::Register<Musicas, Behaviour>(registry, "Musicas").Field("nomeClip", &Musicas::nomeClip);

  engine::Register<PlaySoundOnStart, Behaviour>(registry, "PlaySoundOnStart")
      .Field("audioID", &PlaySoundOnStart::audioID);
}

}  // namespace

// Both helpers have internal linkage, which makes this the only way in from other code.
void RegisterCutsceneTypes(engine::TypeRegistry& registry) {
  RegisterMoviePlayer(registry);
  RegisterSceneScripts(registry);
}
