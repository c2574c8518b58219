#pragma once
// MovieController: plays a cut-scene strip (the intro movie, the credits):
// a long row of drawn scenes, the child "CenasMovem", that slides left past
// the camera scene by scene with speed ramps, running each scene's effect
// at its moment. The menu camera starts it with PlayMovie and stops it with
// StopMovie; the strip then runs back to its start, every effect that ran
// is reset, and the movie can be played again from the same place.
//
// Speeds are in local units per frame (a strip counts frames, not
// seconds); the waits and the effect delays are seconds of game time.

#include <functional>
#include <vector>

#include "cutscenes/movie_effect_behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace engine {
class Transform;
}

class MovieController : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  // One scene of the strip.
  struct SceneInfo {
    // How far the strip moves during the scene (local units).
    float Width = 0;
    // The length before the scene's end over which the strip slows down.
    float SlowWidth = 0;
    float MinSpeed = 0, MaxSpeed = 0;
    // The fraction by which the speed grows (or shrinks) each frame.
    float Acceleration = 0;
    engine::Ref<MovieEffectBehaviour> Effect;
    // Seconds after the scene's start; negative: when its travel ends.
    double SceneEffectDelay = 0;
  };
  using Callback = std::function<void()>;

  // No scene travels slower than this (units per frame), so that a scene
  // whose speeds are 0 or below still ends. The same floor as the run back.
  static constexpr float kLowestSpeed = 0.1f;
  static constexpr float kReturnSpeed = 100;
  static constexpr double kLeadIn = 3;

  std::vector<SceneInfo> Scenes;
  float postMovieDelay = 0;
  engine::Ref<engine::Transform> movieContainer;
  float originalPosition = 0;
  bool isStopping = false;
  std::vector<engine::Ref<MovieEffectBehaviour>> effectsLoaded;

  void OnCreated() override;
  // Switched off on the way (the menu leaves the strip), it is put back at
  // its start at once with its effects reset; its callbacks are dropped, as
  // whoever switched it off has moved on.
  void OnDisabled() override;

  // Starts the strip: 3 s, then its scenes, then `postMovieDelay` seconds,
  // then `onEnd`. A movie stopped on the way calls `onEnd` too, one frame
  // after the stop.
  void PlayMovie(float postMovieDelay, Callback onEnd);
  // Runs the strip back to where PlayMovie found it at 100 units a frame,
  // resets the effects that ran, then calls `onStopped`. Asked again while
  // it runs back, the callback is added to the same return.
  void StopMovie(Callback onStopped);
  void PlayFinale() {}

  bool IsPlaying() const { return playing_; }

 private:
  engine::Routine PlayScenes(Callback onEnd);
  engine::Routine RunBack();
  // Moves the strip by dx; its local x after.
  float MoveStrip(float dx);
  float StripX() const;
  void PlayEffect(const engine::Ref<MovieEffectBehaviour>& effect);
  // Puts the strip back at its start and resets the effects that ran.
  void Rewind();

  engine::RoutineId sceneRoutine_;
  bool playing_ = false;
  bool stopAsked_ = false;
  std::vector<Callback> stopCallbacks_;
};
