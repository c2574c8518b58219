#pragma once
// engine::ParticleSystem: a small emitter of short-lived squares (or of a
// sprite's picture), simulated with the engine's seeded random numbers so
// that a run is reproducible.
//
// Playing: Play starts it (a no-op while it plays): `burstCount` particles
// at once, then `emissionRate` per second while emission is on, for
// `duration` seconds or, with `loop`, until Stop. Stop ends the emission at
// once (the live particles run out, unless cleared). A system that played
// and has finished (stopped, or past its duration, with no particle left)
// destroys its object when `stopAction` is Destroy: effects instantiated
// from a template clean up after themselves.
//
// A particle starts at the emitter (anywhere in the `shapeSize` box around
// it), moves at `startSpeed` in a direction within `spread` degrees around
// `direction` (90 is up), falls with `gravity`, and blends from `startColor`
// to `endColor` and from `startSize` to `endSize` over its life. With
// `stretched` a particle is drawn `lengthScale` times its size long along
// its velocity (0: not drawn), as a water jet grows.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/render/drawable.hpp"

namespace engine {

class ParticleSystem : public Behaviour, public Drawable {
 public:
  enum class StopAction { None, Destroy };
  enum class SimulationSpace { Local, World };

  struct Particle {
    Vector2 position;  // in the simulation space
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
  };

  // --- scene data -------------------------------------------------------------
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;
  float emissionRate = 10;
  int burstCount = 0;
  int maxParticles = 200;
  float startLifetime = 1;
  float startSpeed = 50;
  float startSize = 8;
  float endSize = 8;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  Vector2 gravity{0, 0};
  float direction = 90;
  float spread = 360;
  Vector2 shapeSize{0, 0};
  bool stretched = false;
  StopAction stopAction = StopAction::None;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  std::string collection;
  std::string spriteName;

  // --- control ------------------------------------------------------------------
  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  bool emissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
  float lengthScale() const { return lengthScale_; }
  void SetLengthScale(float s) { lengthScale_ = s > 0 ? s : 0.0f; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // One step of `seconds` (OnFrame steps with the frame time).
  void Simulate(double seconds);

  void OnStarted() override;
  void OnFrame() override;

  // --- drawing --------------------------------------------------------------------
  bool IsDrawn() const override;
  int DrawLayer() const override;
  float DrawDepth() const override;
  Rect bounds() const override;
  void Emit(render::DrawList& out) const override;

 private:
  void EmitParticles(int count);
  Vector2 WorldOf(Vector2 p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool played_ = false;
  bool destroyRequested_ = false;
  bool emissionEnabled_ = true;
  float lengthScale_ = 1;
  double elapsed_ = 0;
  double emitCarry_ = 0;
};

}  // namespace engine
