/*
 * Drives a crate through resting, riding, being swallowed and breaking. Contact callbacks parent
 * it to platforms, gather force appliers and control the shadow's timer, while OnFrame applies the
 * current push. Interact and DestroyCrate each set a flag against repeats, run tweens and end in
 * Swallowed or FinishBreak, where a candy can come out. LoadState chooses between finishing a
 * break, showing the swallowed pose and a full reset. The local poses taken in OnStarted serve
 * both the candy's glide and the reset, so the start has to come before either.
 */
#include "mechanisms/machines/crates/crate_controller.hpp"

#include <string_view>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/machines/doors/bridge_controler.hpp"
#include "mechanisms/machines/doors/gate_controller.hpp"
#include "mechanisms/water/water_splash_collision.hpp"

namespace {

constexpr const char* kGroundTag = "Ground";
constexpr const char* kPlatformTag = "MovingPlatform";
constexpr const char* kPlayerTag = "Player";
constexpr std::string_view kPicturePattern = "(Caixa|Barril)Sprite";

// Wraps a member function as a tween callback. It holds a ref, not a raw pointer, because the
// crate can be destroyed before the callback fires; the step is then skipped.
engine::Callback::Function Guarded(const engine::Ref<CrateController>& self, void (CrateController::*step)()) {
  return [self, step](const engine::Value&) {
    if (CrateController* c = self.get()) (c->*step)();
  };
}

}  // namespace

// The contacts object reports a changed push through this lambda, which stores it in force for
// OnFrame to use.
CrateController::CrateController()
    : forceContacts([this](float newForce) { OnForceChanged(newForce); }) {}

CrateController::~CrateController() = default;

engine::Rigidbody* CrateController::Body() const { return GetComponent<engine::Rigidbody>(); }
engine::BoxCollider* CrateController::Collider() const { return GetComponent<engine::BoxCollider>(); }

// --- interaction -----------------------------------------------------------------------

float CrateController::GetInteractionDirection(engine::Vector3 characterPosition) {
  return characterPosition.x < transform().position().x ? 1.0f : -1.0f;
}

engine::Ref<engine::Transform> CrateController::GetInteractionTransform(engine::Vector3 characterPosition) {
  // Uses the same comparison as GetInteractionDirection, so point and direction agree: a character
  // exactly at the crate's x counts as being on the right in both.
  const auto& point = characterPosition.x < transform().position().x ? leftInteractionPoint : rightInteractionPoint;
  return point ? point : engine::RefTo(transform());
}

bool CrateController::Interact(const engine::Value& param) {
  // A crate is swallowed once, and a breaking one is already gone.
  if (breaking || isInteracting || currentState == CrateState::Destroyed) return false;
  // While this is set, ground contacts neither play the landing sound nor touch the shadow and its
  // timer.
  isInteracting = true;
  // Collider and gravity go off together: with gravity left on, a crate without a collider would
  // drop through the floor during the slide.
  if (engine::BoxCollider* c = Collider()) c->SetEnabled(false);
  if (engine::Rigidbody* body = Body()) {
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 0});
  }
  // The crate leaves every surface and every water it was in: no contact
  // or zone will tell it so once its collider is off.
  DropForces();
  DetachRiders();
  LeaveWater();

  const engine::Vector3 where = param.Is<engine::Vector3>() ? param.As<engine::Vector3>() : transform().position();
  const float d = GetInteractionDirection(where);
  // Points toward the character. With the character at x 100 and the crate at x 300, d is 1 and
  // the pull is -100, so the picture slides left.
  const engine::Vector3 pull(-kSwallowPull * d, 0, 0);
  engine::Ref<CrateController> self = engine::RefTo(*this);

  if (engine::Transform* picture = crate.get()) {
    // The slide ends 0.15 + 0.1 = 0.25 seconds after the call, and its end runs Swallowed. The
    // body itself stays put; the picture and the shadow are what move.
    To(engine::Value(crate), kSwallowSlideSeconds,
       Tweening::OptionList{{"position", picture->position() + pull},
                            {"delay", kSwallowDelay},
                            {"onComplete", engine::Value(engine::Callback::Make(Guarded(self, &CrateController::Swallowed)))}});
  } else {
    // Without a picture there is no tween to wait for, so a plain delay of the same 0.25 seconds
    // keeps the candy's timing.
    DelayedCall(kSwallowDelay + kSwallowSlideSeconds, Guarded(self, &CrateController::Swallowed));
  }
  if (crateSprite) {
    // Keeps the half of the picture away from the character: for d = 1 the clip starts at 0.5 and
    // covers the right half. It runs from 0.18 to 0.23 seconds, so it is done before the slide
    // ends.
    To(engine::Value(crateSprite), kPinchSeconds,
       Tweening::OptionList{{"ClipRect", engine::Rect(d == 1 ? 0.5f : 0.0f, 0, 0.5f, 1)}, {"delay", kPinchDelay}});
  }
  if (engine::Transform* s = shadow.get()) {
    To(engine::Value(shadow), kSwallowSlideSeconds,
       Tweening::OptionList{{"position", s->position() + pull},
                            {"delay", kSwallowDelay},
                            {"onComplete", engine::Value(engine::Callback::Make([self](const engine::Value&) {
                               if (CrateController* c = self.get()) c->SetShadowShown(false);
                             }))}});
    // The shadow's own scale, so that a reset puts it back.
    const engine::Vector3 scale = s->localScale();
    To(engine::Value(shadow), kPinchSeconds,
       Tweening::OptionList{{"localScale", engine::Vector3(scale.x, scale.y * 0.5f, scale.z)}, {"delay", kPinchDelay}});
  }

  // Changes at once, while SetState waits for Swallowed. OnStarted's delayed hiding of the bonus
  // tests it and so leaves a swallowed crate's candy alone.
  currentState = CrateState::Destroyed;
  interactionSuccess_.Invoke();
  return true;
}

void CrateController::Swallowed() {
  SetState(static_cast<std::int32_t>(currentState));
  engine::Transform* picture = crate.get();
  // The place where the slide left the picture, which is where the candy appears.
  const engine::Vector3 at = picture ? picture->position() : transform().position();
  if (picture) picture->gameObject().SetActive(false);
  engine::Transform* b = bonus.get();
  // A crate without a candy is finished here.
  if (!b || !candy) return;
  b->gameObject().SetActive(true);
  // Takes x and y from the picture but keeps the bonus's own z, so its depth does not change.
  b->SetPosition({at.x, at.y, b->position().z});
  engine::Ref<CrateController> self = engine::RefTo(*this);
  // The target is the picture's original local position, which fits because the bonus is also a
  // child of the crate. The candy thus glides back from the pulled place to the crate's middle,
  // and stays held until it arrives so that nobody collects it on the way.
  To(engine::Value(bonus), kCandyGlideSeconds,
     Tweening::OptionList{{"localPosition", crateInitialPosition},
                          {"onComplete", engine::Value(engine::Callback::Make([self](const engine::Value&) {
                             if (CrateController* c = self.get()) c->SetCandyHeld(false);
                           }))}});
}

// Sets the end state of Interact and Swallowed without tweens and without invoking the success
// handler, since nobody is swallowing the crate now.
void CrateController::ShowSwallowed() {
  isInteracting = true;
  currentState = CrateState::Destroyed;
  if (engine::BoxCollider* c = Collider()) c->SetEnabled(false);
  if (engine::Rigidbody* body = Body()) {
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 0});
  }
  DropForces();
  if (engine::Transform* picture = crate.get()) picture->gameObject().SetActive(false);
  SetShadowShown(false);
  if (engine::Transform* b = bonus.get(); b && candy) {
    b->gameObject().SetActive(true);
    b->SetLocalPosition(crateInitialPosition);
    // Letting go does not revive a collected candy, because its IsCollectable also tests
    // WasConsumed.
    SetCandyHeld(false);
  }
}

// --- engine calls --------------------------------------------------------------------------

void CrateController::OnStarted() {
  fallAO.Clear();
  currentState = CrateState::Intact;

  crate = {};
  if (auto pattern = engine::Regex::Compile(kPicturePattern)) {
    // The first matching child becomes the picture; later matches are ignored.
    for (engine::Transform* child : transform().children()) {
      if (pattern->IsMatch(child->gameObject().name())) {
        crate = engine::RefTo(*child);
        break;
      }
    }
  }
  shadow = engine::RefTo(transform().Find("Sombra"));
  bonus = engine::RefTo(transform().Find("Bonus"));
  candy = {};
  if (engine::Transform* b = bonus.get()) {
    for (engine::Transform* child : b->children()) {
      if (auto* c = child->gameObject().GetComponent<CandyController>()) {
        candy = engine::RefTo(*c);
        break;
      }
    }
  }
  if (engine::Transform* picture = crate.get()) {
    // Stored as a local position, so it stays right wherever the crate is moved.
    crateInitialPosition = picture->localPosition();
    crateSprite = engine::RefTo(picture->gameObject().GetComponent<engine::Sprite>());
  } else {
    engine::log::Error("CrateController '{}': no child matching \"{}\"", gameObject().Path(), kPicturePattern);
  }
  if (engine::Transform* s = shadow.get()) {
    shadowInitialPosition = s->localPosition();
    shadowInitialScale = s->localScale();
    shadowSprite = engine::RefTo(s->gameObject().GetComponent<engine::Sprite>());
  }
  leftInteractionPoint = engine::RefTo(transform().Find("LeftInteractionPoint"));
  rightInteractionPoint = engine::RefTo(transform().Find("RightInteractionPoint"));

  // May run before the candy's own start. The candy applies its held state again when it starts,
  // so the order of the two does not matter.
  SetCandyHeld(true);
  // The candy starts (and registers with the menu) before it is hidden.
  engine::Ref<CrateController> self = engine::RefTo(*this);
  DelayedCall(kHideBonusDelay, [self](const engine::Value&) {
    CrateController* c = self.get();
    // The crate may have been destroyed or swallowed during the delay; hiding the bonus then would
    // take away a candy that is on its way out.
    if (!c || c->currentState != CrateState::Intact) return;
    if (engine::Transform* b = c->bonus.get()) b->gameObject().SetActive(false);
  });
}

void CrateController::OnFrame() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  // The push moves the position directly and leaves the body's velocity alone: a force of 50 over
  // a frame of 0.02 seconds shifts the crate by 1 unit.
  if (force != 0) {
    engine::Vector3 p = transform().position();
    p.x += force * dt;
    transform().SetPosition(p);
  }
  // The shadow goes only after more than 0.2 seconds off the surface. A new contact clears
  // leftGround first, so a short bounce does not make it flicker.
  if (leftGround) {
    shadowTimer += dt;
    if (shadowTimer > kShadowGraceSeconds) SetShadowShown(false);
  }
}

void CrateController::OnContactEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (!other) return;
  if (other->CompareTag(kPlatformTag)) {
    if (auto* applier = other->GetComponent<IForceApplier>()) TouchSurface(*applier);
    leftGround = false;
  } else if (other->CompareTag(kGroundTag)) {
    if (isInteracting) return;
    Play(fallAO, FallSound);
    leftGround = false;
  } else if (other->CompareTag(kPlayerTag)) {
    // Looks at the first contact point alone. For a unit normal, a dot above 0.95 means within
    // about 18 degrees of straight up, so a push from the side (dot near 0) breaks nothing. No
    // contact points means no break.
    if (!collision.contacts.empty() && engine::Vector3::Dot(collision.contacts.front().normal, {0, 1, 0}) > kLandingDot)
      DestroyCrate();
  }
}

void CrateController::OnContactStay(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (!other) return;
  if (other->CompareTag(kGroundTag)) {
    if (isInteracting) return;
    // Needed on every stay: the timer may have hidden the shadow, and OnContactEnter stops the
    // timer without showing it again.
    SetShadowShown(true);
    leftGround = false;
    return;
  }
  if (!other->CompareTag(kPlatformTag)) return;
  const bool otherIsCrate = other->GetComponent<CrateController>() != nullptr;
  // Compares the heights of the two origins. With crates at y 300 and y 200 the upper one takes
  // the lower as parent, while the lower sees a crate above it and does nothing, so the two do not
  // become each other's parent.
  const bool crateBelow = otherIsCrate && other->transform().position().y < transform().position().y;
  if (!IsDrawbridgeOrGate(*other) && (!otherIsCrate || crateBelow) && transform().parent() != &other->transform())
    transform().SetParent(&other->transform(), true);
  if (!otherIsCrate) {
    SetShadowShown(true);
    leftGround = false;
  } else if (crateBelow) {
    engine::Vector3 p = transform().position();
    // Each crate sits one unit of z from the one beneath it: a stack of three whose lowest crate
    // is at z 5 gets 5, 4 and 3.
    p.z = other->transform().position().z - 1;
    transform().SetPosition(p);
  }
}

void CrateController::OnContactExit(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  const bool platform = collision.CompareTag(kPlatformTag);
  if (other && other->CompareTag(kGroundTag)) {
    if (isInteracting) return;
    // Starts the grace period that OnFrame counts; the shadow is still shown at this point.
    leftGround = true;
    shadowTimer = 0;
    return;
  }
  if (!platform) return;
  const bool otherIsCrate = other->GetComponent<CrateController>() != nullptr;
  const bool crateBelow = otherIsCrate && other->transform().position().y < transform().position().y;
  // A crate leaving from on top was not carrying this one, so parent and shadow stay as they are.
  if (otherIsCrate && !crateBelow) return;
  if (auto* applier = other->GetComponent<IForceApplier>()) LeaveSurface(*applier);
  // Only the surface it rides lets go of it: a crate passing from one
  // platform onto the next keeps the one it has already been given.
  if (transform().parent() == &other->transform()) transform().SetParent(nullptr, true);
  leftGround = true;
  shadowTimer = 0;
}

// --- the crate ------------------------------------------------------------------------------

void CrateController::OnForceChanged(float newForce) { force = newForce; }

void CrateController::TouchSurface(IForceApplier& applier) {
  // Removing the applier before adding it again moves it to the end, so the list holds no
  // duplicates and stays in touch order: touching A, B, A leaves B, A. Refs whose object is gone
  // are dropped in the same pass.
  std::erase_if(touchedSurfaces, [&](const auto& s) { return !s || s.get() == &applier; });
  touchedSurfaces.push_back(engine::RefTo(applier));
  forceContacts.Touch(applier);
  forceCount = static_cast<std::int32_t>(forceContacts.Count());
}

void CrateController::LeaveSurface(IForceApplier& applier) {
  std::erase_if(touchedSurfaces, [&](const auto& s) { return !s || s.get() == &applier; });
  forceContacts.Leave(applier);
  forceCount = static_cast<std::int32_t>(forceContacts.Count());
}

void CrateController::DropForces() {
  forceContacts.Clear();
  touchedSurfaces.clear();
  forceCount = 0;
  // Sets the push to 0 directly, so OnFrame stops moving the crate without depending on a report
  // from forceContacts.
  OnForceChanged(0);
}

void CrateController::SetShadowShown(bool shown) {
  if (engine::Transform* s = shadow.get()) s->gameObject().SetActive(shown);
}

void CrateController::SetCandyHeld(bool held) {
  if (CandyController* c = candy.get()) c->SetHeld(held);
}

void CrateController::LeaveWater() {
  if (auto* splash = GetComponent<WaterSplashCollision>()) splash->LeaveAllWater();
}

// Compares by identity with the transforms cached in OnStarted. A part the crate lacks gives null,
// which cannot equal the address of a real child.
bool CrateController::IsOwnPart(const engine::Transform& child) const {
  for (const auto* part : {&crate, &shadow, &bonus, &leftInteractionPoint, &rightInteractionPoint})
    if (part->get() == &child) return true;
  return false;
}

void CrateController::DetachRiders() {
  // A copy: re-parenting changes the list.
  const std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) {
    // The crate's own parts stay, and so does a child without a Rigidbody, which counts as
    // decoration and not as a rider.
    if (IsOwnPart(*child) || !child->gameObject().GetComponent<engine::Rigidbody>()) continue;
    if (auto* character = child->gameObject().GetComponent<Character>()) {
      // A character returns to the parent it had of its own, while other bodies go to the scene
      // root.
      child->SetParent(character->OriginalParent(), true);
      character->ApplyRestingDepth();
    } else {
      child->SetParent(nullptr, true);
    }
  }
}

bool CrateController::IsDrawbridgeOrGate(const engine::GameObject& object) {
  // A drawbridge swings and a gate rises: a crate on them is never made
  // their child. The platform may be any object below them.
  return object.GetComponentInParent<BridgeControler>() || object.GetComponentInParent<GateController>();
}

void CrateController::DestroyCrate() {
  if (breaking) return;
  // Not cleared again, so later landings, swallows and restores all see that the crate is on its
  // way out.
  breaking = true;
  destroyEffectProgress = 0;
  engine::Ref<CrateController> self = engine::RefTo(*this);
  // Fades by the remaining part: at progress 0.25 the picture's alpha is 0.75.
  To(engine::Value(self), kBreakSeconds,
     Tweening::OptionList{{"destroyEffectProgress", 1.0f},
                          {"onUpdate", engine::Value(engine::Callback::Make([self](const engine::Value&) {
                             CrateController* c = self.get();
                             if (!c) return;
                             if (engine::Sprite* s = c->crateSprite.get())
                               s->SetColor(engine::Color(1, 1, 1, 1 - c->destroyEffectProgress));
                           }))},
                          {"onComplete", engine::Value(engine::Callback::Make(Guarded(self, &CrateController::FinishBreak)))}});
}

// Reached from the tween's end or straight from LoadState, so it sets the final progress and alpha
// itself.
void CrateController::FinishBreak() {
  destroyEffectProgress = 1;
  if (engine::Sprite* s = crateSprite.get()) s->SetColor(engine::Color(1, 1, 1, 0));
  // Must come before Destroy, because destroying the object takes along whatever is still its
  // child.
  ReleaseContents();
  engine::Destroy(&gameObject());
}

void CrateController::ReleaseContents() {
  DropForces();
  DetachRiders();
  engine::Transform* b = bonus.get();
  // A bonus with no parent was already let out by an earlier call, so calling this twice does no
  // harm to it.
  if (!b || !candy || b->parent() == nullptr) return;
  b->SetParent(nullptr, true);
  b->gameObject().SetActive(true);
  SetCandyHeld(false);
}

// Expects the tweens to be stopped already, as LoadState does; a slide still running would go on
// moving the picture after it is put back.
void CrateController::ResetCrate() {
  // Back where the checkpoint found it, whatever it rides now: the
  // platforms restore themselves, and the next contact takes it up again.
  DetachRiders();
  LeaveWater();
  // Detached first, then placed: cpPosition is a world position, and the old platform must not
  // carry the crate on.
  transform().SetParent(nullptr, true);
  if (hasCheckpoint) transform().SetPosition(cpPosition);
  if (engine::BoxCollider* c = Collider()) c->SetEnabled(true);
  if (engine::Rigidbody* body = Body()) {
    body->SetUseGravity(true);
    body->SetVelocity(hasCheckpoint ? cpVelocity : engine::Vector3());
    body->SetAngularVelocity({0, 0, 0});
  }
  DropForces();
  // Replays the saved conveyors after DropForces has emptied the list. The saved order is touch
  // order, so the one touched last ends up pushing, as it did at the checkpoint.
  if (hasCheckpoint)
    for (const auto& surface : cpForceAppliers)
      if (IForceApplier* applier = surface.get()) TouchSurface(*applier);

  if (engine::Transform* picture = crate.get()) {
    picture->SetLocalPosition(crateInitialPosition);
    picture->gameObject().SetActive(true);
  }
  // Undoes the pinch by showing the whole picture again.
  if (engine::Sprite* s = crateSprite.get()) s->SetClipRect({0, 0, 1, 1});
  if (engine::Transform* s = shadow.get()) {
    s->SetLocalPosition(shadowInitialPosition);
    s->SetLocalScale(shadowInitialScale);
  }
  SetShadowShown(true);
  leftGround = false;
  shadowTimer = 0;
  if (engine::Transform* b = bonus.get()) b->gameObject().SetActive(false);
  // Hides and holds the candy again, since it is back inside an intact crate.
  SetCandyHeld(true);
  currentState = CrateState::Intact;
  isInteracting = false;
}

void CrateController::SaveState() {
  if (gameObject().IsDestroying()) {
    engine::log::Warning("Trying to save state but crate was destroyed, WHY?");
    return;
  }
  TrackableBehaviour::SaveState();
  cpDestroyed = currentState == CrateState::Destroyed;
  // What the restore applies: a crate caught in the middle of its swallow
  // comes back swallowed.
  _cpState = static_cast<std::int32_t>(currentState);
  cpPosition = transform().position();
  engine::Rigidbody* body = Body();
  cpVelocity = body ? body->velocity() : engine::Vector3();
  // Drops conveyors that no longer exist before copying. ResetCrate still tests each ref, as one
  // may go between the checkpoint and the restore.
  std::erase_if(touchedSurfaces, [](const auto& s) { return !s; });
  cpForceAppliers = touchedSurfaces;
  // Set last, and not reached by a crate that is being destroyed, so LoadState can take it as
  // proof that the copies are filled.
  hasCheckpoint = true;
}

void CrateController::LoadState() {
  // A crate made after the checkpoint has nothing to go back to.
  if (!hasCheckpoint) return;
  TrackableBehaviour::LoadState();
  Stop(fallAO, 0);
  // A break under way completes: the crate does not come back.
  if (breaking) {
    // Without this the break's own tween could finish too and run FinishBreak a second time.
    KillAllTweens();
    FinishBreak();
    return;
  }
  KillAllTweens();
  // The checkpoint decides, not the present state: a crate swallowed after an intact save is
  // reset, and one saved as swallowed gets its end pose.
  if (cpDestroyed) ShowSwallowed();
  else ResetCrate();
}
