/*
 * Fills the type registry with the scenery behaviours and one plain record, each under a string
 * name with its fields and the methods that can be reached by name. The strings are separate from
 * the C++ identifiers, so renaming a member here leaves its registered name as it was.
 */
#include "effects/scenery/scenery_types.hpp"

#include "effects/scenery/fake_carousel_animator.hpp"
#include "effects/scenery/global_position_locker.hpp"
#include "effects/scenery/parallax_camera.hpp"
#include "effects/scenery/position_locker.hpp"
#include "effects/scenery/rotation_once.hpp"
#include "effects/scenery/rotation_once2.hpp"
#include "effects/scenery/scale_alteration.hpp"
#include "effects/scenery/show_hide_time.hpp"
#include "effects/scenery/transform_rotation.hpp"
#include "effects/scenery/zoom_cam.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"

void RegisterSceneryTypes(engine::TypeRegistry& registry) {
  using engine::Behaviour;

  // The anchor, `pos` and `lastParent` are not registered: the locker takes them from its
  // transform while it runs.
  engine::Register<PositionLocker, Behaviour>(registry, "PositionLocker")
      .Field("LockX", &PositionLocker::LockX)
      .Field("LockY", &PositionLocker::LockY)
      .Field("LockZ", &PositionLocker::LockZ);

  engine::Register<GlobalPositionLocker, Behaviour>(registry, "GlobalPositionLocker")
      .Field("LockX", &GlobalPositionLocker::LockX)
      .Field("LockY", &GlobalPositionLocker::LockY)
      .Field("LockZ", &GlobalPositionLocker::LockZ);

  engine::Register<FakeCarouselAnimator, Behaviour>(registry, "FakeCarouselAnimator")
      .Field("CurrentSpeed", &FakeCarouselAnimator::CurrentSpeed)
      .Field("screw", &FakeCarouselAnimator::screw)
      .Field("trackSprite", &FakeCarouselAnimator::trackSprite)
      .Field("trackBaseSprite", &FakeCarouselAnimator::trackBaseSprite);

  // `downTime` has to keep this spelling, since OnStarted hands the same string to
  // InvokeRepeating. A text in `eixo` other than x, y or z turns nothing.
  engine::Register<transformRotation, Behaviour>(registry, "transformRotation")
      .Field("velocidade", &transformRotation::velocidade)
      .Field("eixo", &transformRotation::eixo)
      .Field("TempoDeEspera", &transformRotation::TempoDeEspera)
      .Operation("giraAngulo", &transformRotation::giraAngulo)
      .Operation("downTime", &transformRotation::downTime);

  // `rotacao` is the angle turned so far, so its starting value counts towards the limit: 30 with
  // a limit of 90 leaves 60 degrees to turn.
  engine::Register<RotationOnce, Behaviour>(registry, "RotationOnce")
      .Field("Velocidade", &RotationOnce::Velocidade)
      .Field("RotacaoMax", &RotationOnce::RotacaoMax)
      .Field("TempoAtivacao", &RotationOnce::TempoAtivacao)
      .Field("rotacao", &RotationOnce::rotacao);

  // With `ativa` registered as well, a value of 1 set there starts the turn without a call to
  // Roda.
  engine::Register<RotationOnce2, Behaviour>(registry, "RotationOnce2")
      .Field("Velocidade", &RotationOnce2::Velocidade)
      .Field("RotacaoMax", &RotationOnce2::RotacaoMax)
      .Field("rotacao", &RotationOnce2::rotacao)
      .Field("ativa", &RotationOnce2::ativa)
      .Operation("Roda", &RotationOnce2::Roda);

  // As with transformRotation, OnStarted names `downTime` by this string.
  engine::Register<ScaleAlteration, Behaviour>(registry, "ScaleAlteration")
      .Field("fator", &ScaleAlteration::fator)
      .Field("time", &ScaleAlteration::time)
      .Operation("alteraEscala", &ScaleAlteration::alteraEscala)
      .Operation("downTime", &ScaleAlteration::downTime);

  // The timers and `hided` are left out because OnStarted resets them; `StartHided` chooses the
  // first phase.
  engine::Register<ShowHideTime, Behaviour>(registry, "ShowHideTime")
      .Field("TimeStayHided", &ShowHideTime::TimeStayHided)
      .Field("TimeStayVisible", &ShowHideTime::TimeStayVisible)
      .Field("StartHided", &ShowHideTime::StartHided);

  // OnFrame already calls Zoom once a frame, so calling it by name adds a further step.
  engine::Register<ZoomCam, Behaviour>(registry, "ZoomCam")
      .Field("VelocidadeZoom", &ZoomCam::VelocidadeZoom)
      .Field("zoom", &ZoomCam::zoom)
      .Operation("setZoom", &ZoomCam::setZoom)
      .Operation("Zoom", &ZoomCam::Zoom);

  // A record, not a behaviour: the struct has no base class. Its `transform` is left out because
  // it is taken when the parallax starts.
  engine::RegisterRecord<ParallaxLayer>(registry, "ParallaxLayer")
      .Field("camera", &ParallaxLayer::camera)
      .Field("speed", &ParallaxLayer::speed);
  engine::Register<ParallaxCamera, Behaviour>(registry, "ParallaxCamera")
      .Field("layers", &ParallaxCamera::layers)
      .Operation("ResetOffsets", &ParallaxCamera::ResetOffsets);
}
