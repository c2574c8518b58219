#include "cutscenes/movie_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void MovieController::OnCreated() {
  movieContainer = engine::RefTo(transform().Find("CenasMovem"));
  if (!movieContainer)
    engine::log::Error("MovieController ({}): no child \"CenasMovem\" to move; the movie only waits",
                       gameObject().Path());
  effectsLoaded.clear();
}

float MovieController::StripX() const {
  engine::Transform* strip = movieContainer.get();
  return strip ? strip->localPosition().x : 0.0f;
}

float MovieController::MoveStrip(float dx) {
  engine::Transform* strip = movieContainer.get();
  if (!strip) return 0;
  engine::Vector3 p = strip->localPosition();
  p.x += dx;
  strip->SetLocalPosition(p);
  return p.x;
}

void MovieController::PlayEffect(const engine::Ref<MovieEffectBehaviour>& effect) {
  MovieEffectBehaviour* e = effect.get();
  if (!e) return;
  e->Play();
  effectsLoaded.push_back(effect);
}

void MovieController::PlayMovie(float delay, Callback onEnd) {
  postMovieDelay = delay;
  originalPosition = StripX();
  StopRoutine(sceneRoutine_);
  stopAsked_ = false;
  playing_ = true;
  sceneRoutine_ = StartRoutine(PlayScenes(std::move(onEnd)));
}

engine::Routine MovieController::PlayScenes(Callback onEnd) {
  // A stop ends the play after whatever frame or wait it comes in.
  auto stopped = [this] { return isStopping || stopAsked_; };
  auto finish = [this, &onEnd] {
    playing_ = false;
    if (onEnd) onEnd();
  };
  // The waits end early on a stop, so that the play ends with it.
  double until = engine::Time::time() + kLeadIn;
  co_await engine::WaitUntil([&] { return stopped() || engine::Time::time() >= until; });
  if (stopped()) {
    finish();
    co_return;
  }
  const bool hasStrip = static_cast<bool>(movieContainer);
  // Scenes are read by index: level data may not change them while playing,
  // but an index never dangles.
  for (std::size_t i = 0; hasStrip && i < Scenes.size(); ++i) {
    const SceneInfo scene = Scenes[i];
    float x = StripX();
    const float finalDist = x - scene.Width;
    float accelDist = finalDist + scene.SlowWidth;
    float speed = scene.MinSpeed;
    double sceneTime = 0;
    bool effectRan = false;
    while (x > finalDist) {
      x = MoveStrip(-std::max(speed, kLowestSpeed));
      if (accelDist < x) {
        // The slow stretch is still ahead: speed up, and move its start
        // earlier by the distance spent speeding up, so that slowing down
        // mirrors it.
        if (speed < scene.MaxSpeed) {
          accelDist += speed;
          speed *= 1 + scene.Acceleration;
        }
      } else if (speed > scene.MinSpeed) {
        speed *= 1 - scene.Acceleration;
      }
      sceneTime += engine::Time::deltaTime();
      if (!effectRan && scene.SceneEffectDelay >= 0 && scene.SceneEffectDelay < sceneTime) {
        PlayEffect(scene.Effect);
        effectRan = true;
      }
      co_await engine::WaitFrames(1);
      if (stopped()) {
        finish();
        co_return;
      }
      x = StripX();
    }
    if (!effectRan) PlayEffect(scene.Effect);
  }
  until = engine::Time::time() + postMovieDelay;
  co_await engine::WaitUntil([&] { return stopped() || engine::Time::time() >= until; });
  finish();
}

void MovieController::StopMovie(Callback onStopped) {
  if (onStopped) stopCallbacks_.push_back(std::move(onStopped));
  stopAsked_ = true;
  if (isStopping) return;  // already running back: one return for all
  isStopping = true;
  StartRoutine(RunBack());
}

engine::Routine MovieController::RunBack() {
  co_await engine::WaitFrames(1);
  const float highest = kReturnSpeed, lowest = kLowestSpeed, acceleration = 0.01f;
  float speed = kReturnSpeed;
  const float finalDist = originalPosition;
  float accelDist = originalPosition - 0.2f * engine::mathf::Sign(StripX() - originalPosition);
  float x = StripX();
  while (movieContainer && x < finalDist) {
    x = MoveStrip(speed);
    if (accelDist > x) {
      if (speed < highest) {
        accelDist -= speed;
        speed *= 1 + acceleration;
      }
    } else if (speed > lowest) {
      speed *= 1 - acceleration;
    }
    if (x >= finalDist) break;
    co_await engine::WaitFrames(1);
    x = StripX();
  }
  Rewind();
  isStopping = false;
  std::vector<Callback> callbacks;
  callbacks.swap(stopCallbacks_);
  for (auto& callback : callbacks)
    if (callback) callback();
}

void MovieController::Rewind() {
  // The last step back may pass the start: snap to it, so that playing and
  // stopping again and again never lets the strip drift.
  if (movieContainer) MoveStrip(originalPosition - StripX());
  for (const auto& effect : effectsLoaded)
    if (MovieEffectBehaviour* e = effect.get()) e->Reset();
  effectsLoaded.clear();
}

void MovieController::OnDisabled() {
  if (!playing_ && !isStopping) return;
  Rewind();
  playing_ = false;
  isStopping = false;
  stopAsked_ = false;
  stopCallbacks_.clear();
}
