/*
 * Keeps a list of the waters the object touches and acts on its changes between empty and not
 * empty. The first entry runs Splash and PlaceWave and sets the water drag; the last exit, or
 * LeaveAllWater, runs Dry, which undoes the wave and the drag. OnStarted must have stored the
 * body's own drag and loaded the two templates before that, since Dry, Splash and PlaceWave rely
 * on them.
 */
#include "mechanisms/water/water_splash_collision.hpp"

#include <algorithm>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"

engine::Rigidbody* WaterSplashCollision::Body() const { return GetComponentInParent<engine::Rigidbody>(); }

void WaterSplashCollision::OnStarted() {
  // Read before any water drag is set by this object, because Dry writes this value back.
  if (engine::Rigidbody* body = Body()) itemDrag = body->drag();
  if (box) {
    heightSplash = kBoxSplashHeight;
    heightWave = kBoxWaveHeight;
  } else if (barrel) {
    heightSplash = kBarrelSplashHeight;
    heightWave = kBarrelWaveHeight;
  }
  Efeito = engine::io::Resources::Load(kSplashResource);
  OndaBorda = engine::io::Resources::Load(kWaveResource);
}

void WaterSplashCollision::Prune() {
  std::erase_if(waters_, [](const engine::Ref<engine::Collider>& w) { return !w; });
}

bool WaterSplashCollision::Floats() const {
  for (engine::Collider* c : GetComponents<engine::Collider>())
    if (c->enabled() && !c->isTrigger()) return true;
  return false;
}

void WaterSplashCollision::OnZoneEnter(engine::Collider& other) {
  // Only the object's own solid box floats: a trigger riding with its body
  // (a candy let out of a swallowed crate) does not make it splash.
  if (!other.gameObject().CompareTag(kWaterTag) || !Floats()) return;
  Prune();
  // A second enter call for the same water must not add it twice, or one exit would leave a stale
  // entry and the object would stay wet.
  for (const auto& w : waters_)
    if (w.get() == &other) return;
  // Taken after Prune, so waters that no longer exist do not suppress a new splash.
  const bool wasDry = waters_.empty();
  waters_.push_back(engine::RefTo(other));
  if (!wasDry) return;
  Splash(other.transform());
  PlaceWave(other.transform());
  if (engine::Rigidbody* body = Body()) body->SetDrag(kWaterDrag);
}

void WaterSplashCollision::OnZoneExit(engine::Collider& other) {
  // Floats is not asked here: a water noted on entry must be struck off even if the solid collider
  // has since been switched off.
  if (!other.gameObject().CompareTag(kWaterTag)) return;
  auto it = std::find_if(waters_.begin(), waters_.end(), [&](const auto& w) { return w.get() == &other; });
  if (it == waters_.end()) return;  // never entered: nothing to undo
  waters_.erase(it);
  // Drops dead waters before the empty test; otherwise one of them would keep the wave and the
  // drag in place.
  Prune();
  if (waters_.empty()) {
    Dry();
    return;
  }
  // Still in another water: the wave moves over to it.
  engine::Transform* wave = onda.get();
  // The wave moves just when it hangs under the water being left; on another water it is already
  // in the right place.
  if (wave && wave->parent() == &other.transform()) PlaceWave(waters_.front()->transform());
}

void WaterSplashCollision::LeaveAllWater() {
  if (waters_.empty() && !onda) return;
  waters_.clear();
  Dry();
}

void WaterSplashCollision::OnDestroyed() {
  // The wave sits under the water, not under this object: it goes with it.
  if (engine::Transform* wave = onda.get()) engine::Destroy(&wave->gameObject());
  onda = {};
  waters_.clear();
}

void WaterSplashCollision::Dry() {
  if (engine::Transform* wave = onda.get()) engine::Destroy(&wave->gameObject());
  onda = {};
  if (engine::Rigidbody* body = Body()) body->SetDrag(itemDrag);
}

void WaterSplashCollision::Splash(const engine::Transform& water) {
  engine::AudioPlayer::Get().Play(kSplashSound);
  engine::GameObject* effect = Efeito.get();
  if (!effect) return;
  // For a box over water at y 100 the splash appears at 155; for a barrel, at 120.
  const engine::Vector3 at(transform().position().x, water.position().y + heightSplash, water.position().z);
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*effect, at);
  engine::GameObject* splash = copy.get();
  if (!splash) return;
  // The copy is played once and removes itself when its particles are done.
  engine::ParticleSystem* particles = splash->GetComponent<engine::ParticleSystem>();
  if (!particles) {
    engine::log::Warning("WaterSplashCollision '{}': the splash \"{}\" has no particle system", gameObject().Path(),
                         kSplashResource);
    engine::Destroy(splash);
    return;
  }
  particles->loop = false;
  particles->stopAction = engine::ParticleSystem::StopAction::Destroy;
  particles->Play();
}

void WaterSplashCollision::PlaceWave(engine::Transform& water) {
  engine::Transform* wave = onda.get();
  // An existing wave is reused and moved, so the object has one wave at a time.
  if (!wave) {
    engine::GameObject* edge = OndaBorda.get();
    if (!edge) return;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*edge);
    if (!copy) return;
    wave = &copy->transform();
    onda = engine::RefTo(*wave);
  }
  // The wave is put at its world position before it is hung under the water. A box's wave over
  // water at y 100 lies at 95.
  wave->SetPosition({transform().position().x, water.position().y + heightWave, water.position().z});
  wave->SetParent(&water, true);
}
