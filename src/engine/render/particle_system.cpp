/*
 * Keeps a list of particles, steps it with the frame time and turns it into quads. Play resets the
 * clock and the emission carry; Simulate then ages and moves what is alive, drops the expired and
 * adds new particles through EmitParticles. Positions stay in simulation space until WorldOf
 * converts them, for the bounds as well as for the quads. Whether the system has played, still
 * plays and has particles left decides when its object is destroyed.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_assets.hpp"

namespace engine {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  played_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  // The burst does not look at emissionEnabled_; the room left under maxParticles is its one
  // limit.
  if (burstCount > 0) EmitParticles(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// A system without loop stops emitting at its duration, yet playing_ stays true until its last
// particle has expired.
bool ParticleSystem::isEmitting() const { return playing_ && emissionEnabled_ && (loop || elapsed_ < duration); }

Vector2 ParticleSystem::WorldOf(Vector2 p) const {
  if (simulationSpace == SimulationSpace::World) return p;
  return transform().TransformPoint(Vector3(p.x, p.y, 0)).xy();
}

void ParticleSystem::EmitParticles(int count) {
  // Lowering maxParticles below the live count would make the difference negative, hence the floor
  // at 0.
  int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    Vector2 local(Random::Range(-0.5f, 0.5f) * shapeSize.x, Random::Range(-0.5f, 0.5f) * shapeSize.y);
    // With direction 90 and spread 30 the angle falls between 75 and 105 degrees.
    float angle = (direction + Random::Range(-0.5f, 0.5f) * spread) * mathf::Deg2Rad;
    Vector2 dir(std::cos(angle), std::sin(angle));
    p.velocity = dir * startSpeed;
    // World particles pass through the transform once, at birth, so they stay behind when the
    // emitter moves; local ones follow it.
    if (simulationSpace == SimulationSpace::World) {
      p.position = WorldOf(local);
      Vector3 d = transform().TransformDirection(Vector3(dir.x, dir.y, 0));
      p.velocity = Vector2(d.x, d.y) * startSpeed;
    } else {
      p.position = local;
    }
    // Emit divides by the lifetime, so it must not be 0.
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(double seconds) {
  // Written as a negation so that NaN becomes 0 as well.
  if (!(seconds > 0)) seconds = 0;
  float dt = static_cast<float>(seconds);
  // Age and move what is alive.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before the emission, which frees their room under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (playing_) {
    if (isEmitting() && emissionRate > 0) {
      // Without loop, just the part of the step before the end counts: at 0.9 of a duration of 1,
      // a step of 0.3 gives about 0.1.
      double span = loop ? seconds : std::max(0.0, std::min(seconds, duration - elapsed_));
      // The fraction is carried over: at 10 per second, steps of 0.06 s give 0.6 (none), then 1.2
      // (one, 0.2 kept).
      emitCarry_ += span * emissionRate;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      if (n > 0) EmitParticles(n);
    }
    elapsed_ += seconds;
    if (!loop && elapsed_ >= duration && particles_.empty()) playing_ = false;
  }
  // played_ keeps a system that has not started yet from destroying its object.
  if (stopAction == StopAction::Destroy && played_ && !playing_ && particles_.empty() && !destroyRequested_) {
    destroyRequested_ = true;
    Destroy(&gameObject());
  }
}

void ParticleSystem::OnStarted() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

bool ParticleSystem::IsDrawn() const {
  return !particles_.empty() && enabled() && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}

int ParticleSystem::DrawLayer() const { return gameObject().layer(); }

float ParticleSystem::DrawDepth() const { return transform().position().z; }

Rect ParticleSystem::bounds() const {
  if (particles_.empty()) return {};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // A whole size, not half, covers the corners of a turned square, about 0.71 of its size away.
  float reach = std::max(startSize, endSize) * std::max(1.0f, stretched ? lengthScale_ : 1.0f);
  for (const auto& p : particles_) {
    Vector2 w = WorldOf(p.position);
    x0 = std::min(x0, w.x - reach);
    x1 = std::max(x1, w.x + reach);
    y0 = std::min(y0, w.y - reach);
    y1 = std::max(y1, w.y + reach);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void ParticleSystem::Emit(render::DrawList& out) const {
  std::shared_ptr<const render::Image> image;
  Rect rect;
  if (!spriteName.empty()) {
    SpriteCollection& c = SpriteAssets::Instance().Collection(collection);
    if (const SpriteFrame* f = c.Frame(c.FindId(spriteName)); f && f->image) {
      image = f->image;
      rect = f->rect;
    }
  }
  for (const auto& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = startSize + (endSize - startSize) * t;
    Color c = Color::Lerp(startColor, endColor, t);
    Vector2 centre = WorldOf(p.position);
    Vector2 along(size / 2, 0), across(0, size / 2);
    if (stretched) {
      Vector2 v = simulationSpace == SimulationSpace::World
                      ? p.velocity
                      : transform().TransformDirection(Vector3(p.velocity.x, p.velocity.y, 0)).xy();
      Vector2 d = v.Normalized();
      if (d == Vector2{}) d = {0, 1};
      along = d * (size * lengthScale_ / 2);
      across = Vector2(-d.y, d.x) * (size / 2);
      if (lengthScale_ <= 0) continue;
    }
    render::DrawQuad q;
    q.corners = {centre - along - across, centre + along - across, centre + along + across, centre - along + across};
    q.colors.fill(c);
    if (image) {
      float u0 = rect.x / image->width(), u1 = rect.xMax() / image->width();
      float v0 = rect.y / image->height(), v1 = rect.yMax() / image->height();
      // Picture rows count downwards, so the two lower corners take v1.
      q.uv = {Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0), Vector2(u0, v0)};
      q.image = image;
    }
    out.quads.push_back(std::move(q));
  }
}

}  // namespace engine
