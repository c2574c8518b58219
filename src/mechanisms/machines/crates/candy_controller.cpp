/*
 * Runs a collectible from its start, through the touch and the fade, to a checkpoint restore.
 * OnStarted caches the parts as refs; a touch that passes OnZoneEnter's tests goes to Collect,
 * whose tween on progress OnFade turns into alpha. WasConsumed and held_ are the shared state, and
 * ApplyCollectable pushes them onto the collider and the pulsers, so it has to run after either
 * one changes. A restore stops a running fade before it puts the saved state back.
 */
#include "mechanisms/machines/crates/candy_controller.hpp"

#include "characters/character.hpp"
#include "effects/color_pulser.hpp"
#include "effects/transform_pulser.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/machines/crates/candy_registry.hpp"

namespace {

using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;

// The character a collider belongs to: on its own object, or on its body's.
const Character* CharacterOf(const engine::Collider& collider) {
  if (auto* c = collider.gameObject().GetComponent<Character>()) return c;
  if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject().GetComponent<Character>();
  return nullptr;
}

}  // namespace

engine::Sprite* CandyController::Sprite() const { return sprite.get(); }

engine::BoxCollider* CandyController::Collider() const { return GetComponent<engine::BoxCollider>(); }

void CandyController::SetSprite() {
  if (engine::Sprite* s = sprite.get()) s->SetSprite(std::string_view(Assets::Scripts::Model::ToString(CandyType)));
}

void CandyController::OnStarted() {
  engine::Transform* particula = transform().Find("particula");
  // A missing child leaves the ref empty, and later uses test get() first, so a candy without
  // sparkles can still be collected.
  particle = engine::RefTo(particula ? particula->gameObject().GetComponent<engine::ParticleSystem>() : nullptr);
  sprite = engine::RefTo(GetComponent<engine::Sprite>());
  engine::Transform* luz = transform().Find("Luz");
  lightSprite = engine::RefTo(luz ? luz->gameObject().GetComponent<engine::Sprite>() : nullptr);
  // The fade scales these start values instead of assuming 1: a sprite that starts at alpha 0.8 is
  // at 0.4 when progress is 0.5.
  if (engine::Sprite* s = sprite.get()) initialAlpha = s->alpha();
  if (engine::Sprite* s = lightSprite.get()) initialLightAlpha = s->alpha();
  colorPulser = engine::RefTo(luz ? luz->gameObject().GetComponent<ColorPulser>() : nullptr);
  transformPulser = engine::RefTo(GetComponent<TransformPulser>());
  // A candy that a crate took in before this start stays quiet.
  ApplyCollectable();

  if (Managers::IsInitialized()) {
    gameMenu = engine::RefTo(Managers::Get<ControllerManager>().GameMenu<ICandyRegistry>());
    if (ICandyRegistry* menu = gameMenu.get()) menu->RegisterCandy(*this);
  }
  SetSprite();
}

bool CandyController::IsCollectable() const { return !WasConsumed && !held_; }

void CandyController::SetHeld(bool held) {
  held_ = held;
  ApplyCollectable();
}

void CandyController::ApplyCollectable() {
  const bool free = IsCollectable();
  if (engine::BoxCollider* c = Collider()) c->SetEnabled(free);
  // Before OnStarted the pulser refs are empty, so an early SetHeld reaches just the collider;
  // held_ remembers the rest for the call made at the start.
  if (TransformPulser* bob = transformPulser.get()) bob->IsActive = free;
  // Being held does not stop the glow, unlike the bob.
  if (ColorPulser* glow = colorPulser.get()) glow->IsActive = !WasConsumed;
}

void CandyController::OnZoneEnter(engine::Collider& other) {
  // WasConsumed is set at the first touch, so a second character arriving during the fade is
  // turned away here.
  if (!IsCollectable()) return;
  const Character* by = CharacterOf(other);
  if (!by) return;
  Collect(by->gameObject());
}

void CandyController::Collect(const engine::GameObject& by) {
  engine::AudioPlayer::Get().Play(kCollectSound);
  if (engine::ParticleSystem* p = particle.get()) p->Play();
  // Must come before ApplyCollectable, which reads it to switch off the collider and both pulsers.
  WasConsumed = true;
  ApplyCollectable();

  // Owned by the candy: a restore kills it (the candy then is not marked
  // collected by a fade that was cut short) and it dies with the candy.
  progress = 1;
  engine::Ref<CandyController> self = engine::RefTo(*this);
  // The tween drives this object's own progress from 1 to 0. The callbacks hold a ref, so they do
  // nothing once the candy is gone.
  To(engine::Value(self), kFadeSeconds,
     Tweening::OptionList{{"progress", 0.0f},
                          {"onUpdate", engine::Value(engine::Callback::Make([self](const engine::Value&) {
                             if (CandyController* c = self.get()) c->OnFade();
                           }))},
                          {"onComplete", engine::Value(engine::Callback::Make([self](const engine::Value&) {
                             if (CandyController* c = self.get()) c->SetState(c->WasConsumed ? 1 : 0);
                           }))}});

  if (Managers::IsInitialized()) Managers::Get<AnalyticsManager>().NotifyCandyCollected(CandyId, by.name());
}

void CandyController::OnFade() {
  if (engine::Sprite* s = sprite.get()) s->SetAlpha(initialAlpha * progress);
  if (engine::Sprite* s = lightSprite.get()) s->SetAlpha(initialLightAlpha * progress);
}

void CandyController::SaveState() {
  TrackableBehaviour::SaveState();
  cpConsumed = WasConsumed;
  // What the restore applies: a candy taken during its fade comes back
  // collected, so its state is recorded as collected too.
  _cpState = cpConsumed ? 1 : 0;
}

void CandyController::LoadState() {
  TrackableBehaviour::LoadState();
  // Goes before the state is put back: a fade still running would go on writing alpha over the
  // restored picture.
  KillAllTweens();
  // held_ is not part of the checkpoint, so a candy inside an intact crate stays uncollectable
  // after this.
  WasConsumed = cpConsumed;
  ApplyCollectable();
  if (engine::Sprite* s = sprite.get()) s->SetAlpha(cpConsumed ? 0.0f : initialAlpha);
}
