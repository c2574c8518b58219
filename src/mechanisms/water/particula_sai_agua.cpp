/*
 * Plays one of two splashes when the object enters water and ends them when it leaves. The list
 * water_ holds the water colliders being touched, so overlapping ones count as a single stay:
 * Splash runs when the list stops being empty, Leave when it is empty again. Leave also sets
 * isDown, which picks the splash for the next entry.
 */
#include "mechanisms/water/particula_sai_agua.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"

namespace {

engine::ParticleSystem* ParticlesOf(const engine::Ref<engine::GameObject>& effect) {
  engine::GameObject* g = effect.get();
  return g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
}

bool IsPlaying(const engine::Ref<engine::GameObject>& effect) {
  const engine::ParticleSystem* p = ParticlesOf(effect);
  return p && p->isPlaying();
}

void Play(const engine::Ref<engine::GameObject>& effect) {
  if (engine::ParticleSystem* p = ParticlesOf(effect)) p->Play();
}

void Stop(const engine::Ref<engine::GameObject>& effect) {
  if (engine::ParticleSystem* p = ParticlesOf(effect)) p->Stop();
}

}  // namespace

void ParticulaSaiAgua::OnCreated() {
  for (const auto* effect : {&EfeitoSobe, &EfeitoDesce}) {
    engine::GameObject* g = effect->get();
    if (!g) continue;
    g->SetActive(true);
    // The splashes play when the object meets the water, never by
    // themselves.
    if (engine::ParticleSystem* p = g->GetComponent<engine::ParticleSystem>()) {
      p->playOnAwake = false;
      p->Stop();
    }
  }
}

void ParticulaSaiAgua::OnDisabled() {
  // Out of water there is no stay to end, so the side chosen by the last Leave is kept.
  if (water_.empty()) return;
  water_.clear();
  Leave();
}

void ParticulaSaiAgua::OnZoneEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kWaterTag)) return;
  // Runs before the emptiness test, or a water collider that was destroyed or disabled would make
  // this entry look like a continued stay and suppress the splash.
  Prune();
  const bool first = water_.empty();
  if (std::none_of(water_.begin(), water_.end(), [&other](const auto& w) { return w.get() == &other; }))
    water_.push_back(engine::RefTo(other));
  if (first) Splash();
}

void ParticulaSaiAgua::OnZoneExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kWaterTag)) return;
  std::erase_if(water_, [&other](const auto& w) { return w.get() == &other; });
  Prune();
  if (water_.empty()) Leave();
}

void ParticulaSaiAgua::Splash() {
  lastPosition = transform().position();
  const auto& wanted = isDown ? EfeitoSobe : EfeitoDesce;
  const auto& other = isDown ? EfeitoDesce : EfeitoSobe;
  // Its splash still playing: nothing changes.
  if (IsPlaying(wanted)) return;
  Play(wanted);
  Stop(other);
}

void ParticulaSaiAgua::Leave() {
  // A height equal to posicaoAlto counts as down. With posicaoAlto 10, leaving at 10 hides the
  // wave and picks EfeitoSobe next; leaving at 10.5 shows it and picks EfeitoDesce.
  isDown = !(transform().position().y > posicaoAlto);
  Stop(EfeitoSobe);
  Stop(EfeitoDesce);
  if (engine::GameObject* wave = OndaBorda.get()) wave->SetActive(!isDown);
}

void ParticulaSaiAgua::Prune() {
  std::erase_if(water_, [](const auto& w) {
    const engine::Collider* c = w.get();
    return !c || !c->isActiveAndEnabled();
  });
}
