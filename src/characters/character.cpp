/*
 * Runs a character by feeding frames, contacts and requests to a stack of states, and keeps the
 * body, parent, buttons and animation handlers those states share. OnCreated must come first,
 * since it builds the state machine that OnFrame and the requests use without a check. OnFrame
 * updates the machine and then the fall timer, which leaving a surface arms and touching one
 * disarms. Requests build a state, often a walk with a next state chained to it, and hand it to
 * the machine. Refs to children and components may be empty, so their users test them first.
 */
#include "characters/character.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/controller_links.hpp"
#include "characters/i_pressure_switch.hpp"
#include "characters/states/character_activating_switch.hpp"
#include "characters/states/character_being_grabbed.hpp"
#include "characters/states/character_falling.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/character_walking_direction.hpp"
#include "characters/states/character_being_climbed.hpp"
#include "characters/states/character_being_swallowed.hpp"
#include "characters/states/character_preparing_to_group.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/state_kinds.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/model/enum_flags.hpp"
#include "tween/tween.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;
using Assets::Scripts::Model::HasFlags;
using Assets::Scripts::Model::InteractionClasses;

namespace {
constexpr const char* kInvalidGrouping = "Agrupamento inválido";
}  // namespace

Character::Character() = default;
Character::~Character() = default;

// --- creation and frame -------------------------------------------------------

void Character::OnCreated() {
  stateMachine = std::make_unique<Assets::Scripts::Core::StateMachine::StateMachine>(
      std::make_shared<CS::CharacterStandingStill>(*this, true));

  sprite = engine::RefTo(gameObject().GetComponentInChildren<engine::Sprite>(true));
  if (auto* s = sprite.get()) animator = engine::RefTo(s->GetComponent<engine::SpriteAnimator>());
  particleContainer = engine::RefTo(FindChild("Particulas"));
  buttonsContainer = engine::RefTo(FindChild("Buttons"));
  balloonContainer = engine::RefTo(FindChild("BalloonPosition"));
  if (auto* principal = FindChild("Particulas/Principal"))
    mainParticles = engine::RefTo(principal->gameObject().GetComponent<engine::ParticleSystem>());
  selectionArrow = engine::RefTo(FindChild("Particulas/Seta"));
  // The parent at creation counts as home: TouchSurface and ReturnToOriginalParent bring the
  // character back to it after a ride, so this must be read before anything reparents the object.
  originalParent = engine::RefTo(transform().parent());

  setupSkillResponses();

  enableSkills = true;
  CheckFallingState = true;
  Unselect();

  // Goes through the full deactivation, so ActiveChanged fires here as well. An object that is
  // already inactive leaves SetIsActive at its first check, and nothing fires.
  if (!StartActive) SetIsActive(false);
}

void Character::OnFrame() {
  // Paused time stops the states and the fall timer together, so a pause can't turn a short gap
  // between contacts into a fall.
  if (engine::Time::timeScale() <= 0) return;
  stateMachine->Update();
  // A gap in ground contact becomes a fall only once it outlasts the threshold. With the default
  // 0.05 s and frames of 0.02 s the timer reads 0.02, 0.04, 0.06, so the third frame triggers it.
  // The timer is then disarmed even if HandleFalling declines, and only another contact exit arms
  // it again.
  if (CheckFallingState && fallingTimerActivated) {
    fallingTimer += static_cast<float>(engine::Time::deltaTime());
    if (fallingTimer > fallingThreshold) {
      HandleFalling();
      fallingTimer = 0;
      fallingTimerActivated = false;
    }
  }
}

void Character::HandleFalling() {
  // Only a walk can turn into a fall; in any other state the lost contact is ignored. A walk whose
  // next state is being grabbed is exempt too, so the one HandleGrab starts goes on across a gap.
  auto* walk = dynamic_cast<CS::CharacterWalking*>(PeekState().get());
  if (!walk) return;
  if (const auto& next = walk->NextState(); next && CS::IsBeingGrabbed(std::type_index(typeid(*next)))) return;
  // Forced, because the walk on top may be non-interruptable, as the one from HandleGetOutRequest
  // is, and would refuse an unforced push.
  PushState(std::make_shared<CS::CharacterFalling>(*this, 1.5f), true);
}

// --- contacts -------------------------------------------------------------------

void Character::TouchSurface(const engine::Collision& collision, bool entering) {
  bool platform = collision.CompareTag("MovingPlatform");
  if (!platform && !collision.CompareTag("Ground")) return;
  // Contact disarms the fall check before the grab test below, so a grabbed character still counts
  // as grounded. Only the reparenting and the force appliers are skipped for it.
  fallingTimerActivated = false;
  fallingTimer = 0;
  IsHittingGround = true;
  if (TopStateIs(CS::IsBeingGrabbed)) return;
  if (platform) {
    SetParentKeepingWorld(collision.transform());
    ApplyRestingDepth();
    // Registered on entering only. Stay contacts repeat, and touching the applier again each time
    // would upset the last-touched order that decides between two belts.
    if (entering)
      if (auto* applier = collision.gameObject->GetComponent<IForceApplier>()) RegisterForceApplier(*applier);
  } else {
    SetParentKeepingWorld(originalParent.get());
  }
}

void Character::OnContactEnter(const engine::Collision& collision) { TouchSurface(collision, true); }
void Character::OnContactStay(const engine::Collision& collision) { TouchSurface(collision, false); }

void Character::OnContactExit(const engine::Collision& collision) {
  bool platform = collision.CompareTag("MovingPlatform");
  if (!platform && !collision.CompareTag("Ground")) return;
  // Only arms the timer. When the character steps from one ground piece to the next, the enter or
  // stay contact of the other piece disarms it again through TouchSurface, so a seam causes no
  // fall.
  fallingTimerActivated = true;
  IsHittingGround = false;
  // Leaving plain ground needs no reparenting, as TouchSurface already put the character under its
  // original parent there. A grabbed character keeps whatever parent it has.
  if (TopStateIs(CS::IsBeingGrabbed) || !platform) return;
  ReturnToOriginalParent();
  if (collision.gameObject)
    if (auto* applier = collision.gameObject->GetComponent<IForceApplier>()) UnregisterForceApplier(*applier);
}

void Character::SetParentKeepingWorld(engine::Transform* parent) {
  if (transform().parent() == parent) return;
  transform().SetParent(parent, true);
}

void Character::ReturnToOriginalParent() {
  SetParentKeepingWorld(originalParent.get());
  ApplyRestingDepth();
  // Read after the reparenting, which rewrites the local scale to keep the world one. Any stretch
  // left over from the platform is dropped and only the x sign is kept: (-0.9, 1.1, 1) becomes
  // (-1, 1, 1).
  engine::Vector3 scale = transform().localScale();
  transform().SetLocalScale({engine::mathf::Sign(scale.x), 1, 1});
}

// --- force appliers -----------------------------------------------------------------

// A character on two belts rides the one it touched last; the earlier one
// takes over again when the last is left (ForceApplierContacts keeps that
// order and the subscriptions).
void Character::RegisterForceApplier(IForceApplier& applier) { forceAppliers.Touch(applier); }

void Character::UnregisterForceApplier(IForceApplier& applier) { forceAppliers.Leave(applier); }

void Character::ClearForceAppliers() {
  forceAppliers.Clear();
  // Set to zero outright, so that a character taken off its belts keeps no push from the last one.
  ForceApplied = 0;
}

void Character::OnForceChanged(float force) { ForceApplied = force; }

// --- properties ------------------------------------------------------------------------

void Character::SetEnableSkills(bool value) {
  enableSkills = value;
  // Disabling hides the buttons at once. Enabling shows none by itself; they come back with later
  // ActivateSkillButton calls.
  if (!value) DeactivateSkillButtons();
}

std::type_index Character::CurrentStateType() const { return stateMachine->TopStateType(); }
std::optional<std::type_index> Character::StackedStateType() const { return stateMachine->SeccondStateType(); }
std::vector<std::type_index> Character::StackedStateTypes() const { return stateMachine->StackedStateTypes(); }

engine::Vector3 Character::Position() const { return transform().position(); }
void Character::SetPosition(engine::Vector3 p) { transform().SetPosition(p); }
engine::Vector3 Character::LocalPosition() const { return transform().localPosition(); }
void Character::SetLocalPosition(engine::Vector3 p) { transform().SetLocalPosition(p); }
engine::Transform* Character::Parent() const { return transform().parent(); }

engine::BoxCollider* Character::Collider() {
  // Looked up again whenever the ref is empty, so a collider that was destroyed and replaced is
  // found. With no collider, Width and Height give 0 and Min and Max fall back to the position.
  if (!collider) collider = engine::RefTo(GetComponent<engine::BoxCollider>());
  return collider.get();
}
float Character::Width() {
  auto* c = Collider();
  return c ? c->bounds().size.x : 0.0f;
}
float Character::Height() {
  auto* c = Collider();
  return c ? c->size().y : 0.0f;
}
engine::Vector3 Character::Min() {
  auto* c = Collider();
  return c ? c->bounds().min() : Position();
}
engine::Vector3 Character::Max() {
  auto* c = Collider();
  return c ? c->bounds().max() : Position();
}

engine::Rigidbody* Character::Body() {
  if (!body) body = engine::RefTo(GetComponent<engine::Rigidbody>());
  return body.get();
}
bool Character::UseGravity() {
  auto* b = Body();
  return b && b->useGravity();
}
void Character::SetUseGravity(bool value) {
  if (auto* b = Body()) b->SetUseGravity(value);
}

void Character::SetIsLocked(bool value) {
  isLocked = value;
  // Every write, the same value included: the wheel animates by the flag.
  controller_links::HandleCharacterUnlocked(*this, Weight());
  // A jailed character shows no skill buttons and is offered none.
  controller_links::InvalidateSkills(*this);
}

bool Character::IsActive() const { return gameObject().activeSelf(); }

void Character::SetIsActive(bool value) {
  // Writing the current value does nothing, so subscribers hear only real changes, and a repeated
  // activation doesn't reset the state of a character in play.
  if (gameObject().activeSelf() == value) return;
  gameObject().SetActive(value);
  // Subscribers run after the object is switched but before the parent, force appliers, selection
  // look and state are reset, so they still see the old state stack.
  ActiveChanged.Invoke(*this);
  if (!value) {
    // A motion still under way (the slide into Qub's mouth) must not move
    // a character that is out of play.
    Tweening::Tween::killTweensOf(engine::Value(engine::RefTo(transform())));
    ReturnToOriginalParent();
    ClearForceAppliers();
  }
  Unselect();
  ResetState();
}

engine::Vector3 Character::Offset() {
  if (!offsetTransform) offsetTransform = engine::RefTo(FindChild("Offset"));
  auto* t = offsetTransform.get();
  return t ? t->localPosition() : engine::Vector3::zero();
}

engine::Vector3 Character::SpriteScale() const {
  auto* s = sprite.get();
  return s ? s->scale() : engine::Vector3::one();
}
void Character::SetSpriteScale(engine::Vector3 scale) {
  if (auto* s = sprite.get()) s->SetScale(scale);
}

float Character::Direction() const { return engine::mathf::Sign(SpriteScale().x); }

void Character::SetDirection(float value) {
  if (auto* s = sprite.get()) {
    engine::Vector3 scale = s->scale();
    // The magnitude is kept and only the side changes, so value should be 1 or -1: a scale of -1.2
    // with value 1 becomes 1.2, while 0 would flatten the sprite. The balloon's local x below is
    // mirrored the same way, to stay on the side the character faces.
    scale.x = std::fabs(scale.x) * value;
    s->SetScale(scale);
  }
  if (auto* b = balloonContainer.get()) {
    engine::Vector3 local = b->localPosition();
    local.x = std::fabs(local.x) * value;
    b->SetLocalPosition(local);
  }
}

bool Character::TopStateIs(bool (*kind)(std::type_index)) const {
  // Gives false until OnCreated has built the machine, so the queries resting on this can be asked
  // earlier.
  return stateMachine && kind(stateMachine->TopStateType());
}
bool Character::AnyStackedStateIs(bool (*kind)(std::type_index)) const {
  if (!stateMachine) return false;
  for (auto type : stateMachine->StackedStateTypes())
    if (kind(type)) return true;
  return false;
}

bool Character::Grouping() const {
  return AnyStackedStateIs(CS::IsStandingToGroup) || AnyStackedStateIs(CS::IsBeingClimbed);
}
bool Character::BeingSwallowed() const {
  // Standing to group also counts for BeingKicked below, so both are true while the character
  // waits for its partner. Neither alone tells which action is coming.
  return TopStateIs(CS::IsStandingToGroup) || TopStateIs(CS::IsBeingSwallowed);
}
bool Character::BeingKicked() const { return TopStateIs(CS::IsStandingToGroup) || TopStateIs(CS::IsBeingKicked); }
bool Character::DoneGrouping() const { return TopStateIs(CS::IsDoneGrouping); }
bool Character::IsWalking() const {
  // Compares the exact type, so a state derived from CharacterWalking doesn't count here, whereas
  // the dynamic_cast in HandleFalling would accept it.
  return stateMachine && stateMachine->TopStateType() == std::type_index(typeid(CS::CharacterWalking));
}
bool Character::Ungrouping() const { return AnyStackedStateIs(CS::IsUngrouping); }

float Character::RestingDepth() const { return static_cast<float>(static_cast<int>(Weight())) + kDepthBase; }

void Character::ApplyRestingDepth() {
  engine::Vector3 p = Position();
  // TouchSurface calls this on every stay contact with a platform, so the position is written only
  // when the depth really differs.
  if (p.z == RestingDepth()) return;
  p.z = RestingDepth();
  SetPosition(p);
}

// --- state access -----------------------------------------------------------------------

void Character::SetState(StatePtr state, bool force) { stateMachine->SetState(std::move(state), force); }
void Character::PushState(StatePtr state, bool force) { stateMachine->PushState(std::move(state), force); }
void Character::PopState() { stateMachine->PopState(); }
void Character::ResetState() {
  if (stateMachine) stateMachine->Reset();
}
Character::StatePtr Character::PeekState() const {
  // Null when the top state is not an ICharacterState, so callers must test the result. A
  // dynamic_cast of its raw pointer copes with null by itself.
  return std::dynamic_pointer_cast<ICharacterState>(stateMachine->PeekState());
}
Character::StatePtr Character::PeekStackedState() const {
  return std::dynamic_pointer_cast<ICharacterState>(stateMachine->PeekSeccondState());
}

// --- requests ----------------------------------------------------------------------------

void Character::HandleMoveRequest(engine::Vector3 point) {
  SetState(std::make_shared<CS::CharacterWalking>(*this, point, CS::WalkOptions{}));
}

void Character::HandleMoveRequest(float direction) {
  // Inputs inside the dead zone mean stop: 0.05 ends a directional walk, while 0.1 or -0.5 starts
  // one. A character in some other state, such as standing on a switch, is left alone.
  if (std::fabs(direction) < 0.1f) {
    if (auto* walk = dynamic_cast<CS::CharacterWalkingDirection*>(PeekState().get())) {
      walk->Stop();
      engine::log::Info("still");
    }
    return;
  }
  SetState(std::make_shared<CS::CharacterWalkingDirection>(*this, direction, CS::DirectionWalkOptions{}));
}

void Character::HandleInteractRequest(IInteract& interact) {
  // Kinds that need more than a walk are dealt with first, and subclasses can add theirs by
  // overriding HandleKnownInteract. Anything else is only walked to, or ignored if it offers no
  // transform.
  if (HandleKnownInteract(interact)) return;
  auto where = interact.GetInteractionTransform(Position());
  if (auto* t = where.get()) SetState(std::make_shared<CS::CharacterWalking>(*this, t->position(), CS::WalkOptions{}));
}

bool Character::HandleKnownInteract(IInteract& interact) {
  if (interact.Class() == InteractionClasses::Switch) {
    HandleSwitchInteract(interact);
    return true;
  }
  return false;
}

void Character::HandleSwitchInteract(IInteract& interact) {
  // Already on this switch: nothing to do (a second tap must not release
  // it). Asked first, so that the one holding a pressure switch is not
  // walked off it by the rule below.
  if (auto* on = dynamic_cast<CS::CharacterActivatingSwitch*>(PeekState().get()); on && on->Interact().get() == &interact)
    return;
  auto where = interact.GetInteractionTransform(Position());
  auto* t = where.get();
  if (!t) return;
  // A pressure switch someone else holds is only walked to.
  if (auto* pressure = dynamic_cast<const IPressureSwitch*>(&interact); pressure && pressure->IsHeld()) {
    SetState(std::make_shared<CS::CharacterWalking>(*this, t->position(), CS::WalkOptions{}));
    return;
  }
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, t->position(), CS::WalkOptions{.nextState = std::make_shared<CS::CharacterActivatingSwitch>(*this, interact)}));
}

void Character::HandleGetOutRequest(float direction) {
  // The target lies 30 units away for a direction of 1 or -1: from x 100 it is 130 or 70. Being
  // non-interruptable, the walk refuses unforced requests on the way.
  SetState(std::make_shared<CS::CharacterWalking>(*this, Position() + engine::Vector3(direction * 30, 0, 0),
                                                  CS::WalkOptions{.isInterruptable = false}));
}

void Character::HandleGrab(engine::Vector3 point) {
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, point,
      CS::WalkOptions{.nextState = std::make_shared<CS::CharacterBeingGrabbed>(*this), .isInterruptable = false}));
}

void Character::HandleJailRelease() { ResetState(); }

void Character::StandStill() { SetState(std::make_shared<CS::CharacterStandingStill>(*this, true)); }

void Character::ClimbToGroup(Character& target, engine::Vector3 offset, float goingHeight) {
  // Only an equal or lighter character may climb: weight 1 onto weight 2 passes, the reverse
  // throws. StandToBeClimbed applies the same rule from the other side, so the two checks must
  // change together.
  if (static_cast<int>(target.Weight()) < static_cast<int>(Weight())) throw InvalidCharacterAction(kInvalidGrouping);
  // Worked out once, at the request. With the target at x 100, its Offset at 5 and offset at 3,
  // the walk heads for 108 and keeps that point even if the target moves meanwhile.
  engine::Vector3 groupPosition = target.Position() + target.Offset() + offset;
  // The callback may run long after this call, so it holds refs instead of references. If either
  // character is gone by then, Grouped is not raised.
  engine::Ref<Character> self = engine::RefTo(*this);
  engine::Ref<Character> pillar = engine::RefTo(target);
  auto done = [self, pillar] {
    if (self && pillar) self.get()->OnGrouped(*pillar.get());
  };
  auto prepare =
      std::make_shared<CS::CharacterPreparingToGroup>(*this, target, groupPosition, offset, goingHeight, done);
  SetState(std::make_shared<CS::CharacterWalking>(*this, groupPosition, CS::WalkOptions{.nextState = prepare}));
}

void Character::StandToBeClimbed(Character& climber, float direction) {
  if (static_cast<int>(climber.Weight()) > static_cast<int>(Weight())) throw InvalidCharacterAction(kInvalidGrouping);
  // IsPreparingToGroup matches the state that ClimbToGroup chains to the climber's walk, so a
  // change to that state's type must be reflected here.
  SetState(std::make_shared<CS::CharacterStandingToGroup>(
      *this, climber, CS::IsPreparingToGroup, std::make_shared<CS::CharacterBeingClimbed>(*this, climber), direction));
}

void Character::StandToBeSwallowed(Character& swallower) {
  if (static_cast<int>(Weight()) > static_cast<int>(swallower.Weight())) throw InvalidCharacterAction(kInvalidGrouping);
  // No direction: the partner keeps its facing.
  auto next = std::make_shared<CS::CharacterBeingSwallowed>(*this, swallower);
  // NaN stands for no direction because every ordinary number could be a real one. It compares
  // unequal even to itself, so it has to be detected with isnan and not with ==.
  SetState(std::make_shared<CS::CharacterStandingToGroup>(*this, swallower, CS::IsQubSwallowingCharacter, next,
                                                          std::numeric_limits<float>::quiet_NaN()));
}

// Only FatQub is kicked (its override); anyone else is no partner for it.
void Character::StandToBeKicked(Character&) { throw InvalidCharacterAction("Ação de chutar inválida"); }

void Character::Swallow(Character&) { throw InvalidCharacterAction("Ação de engolir inválida"); }
void Character::Kick(Character&) { throw InvalidCharacterAction("Ação de chutar inválida"); }

// --- selection, animation, motion ------------------------------------------------------

void Character::Select() {
  if (auto* s = sprite.get()) s->SetAlpha(1);
  if (auto* p = mainParticles.get()) p->Play();
  if (auto* a = selectionArrow.get()) a->gameObject().SetActive(true);
  selectedLook = true;
}

void Character::Unselect() {
  if (auto* s = sprite.get()) s->SetAlpha(0.8f);
  if (auto* p = mainParticles.get()) p->Stop();
  if (auto* a = selectionArrow.get()) a->gameObject().SetActive(false);
  selectedLook = false;
}

bool Character::IsSelectedLook() const { return selectedLook; }

void Character::PlayAnimation(const std::string& name, AnimationCompleteCallback onComplete,
                              AnimationEventCallback onEvent) {
  // Neither callback runs for an inactive character, so a caller must not count on onComplete to
  // finish its work in that case.
  if (!gameObject().activeInHierarchy()) return;
  auto* anim = animator.get();
  const engine::SpriteAnimationClip* clip = anim ? anim->GetClipByName(name) : nullptr;
  if (!clip || clip->frames.empty()) {
    // A missing or empty clip still reports its event and then its end, in the order a played clip
    // would, so a state waiting for them isn't stuck. Both run before this call returns and pass
    // null pointers, which the handlers must accept.
    if (onEvent) onEvent(nullptr, nullptr, 0);
    if (onComplete) onComplete(nullptr, nullptr);
    return;
  }
  // A clip still playing goes on with the handlers it has. A clip played
  // once and over is played again: its end would never come otherwise.
  if (anim->IsPlaying(name)) return;
  // The handlers are removed from the animator they were added to, which may no longer be the
  // current one. This happens before Play, so the old clip's callbacks can't hear the new clip.
  if (auto* old = handlersOn.get()) {
    old->AnimationCompleted.Unsubscribe(completeToken);
    old->AnimationEventTriggered.Unsubscribe(frameEventToken);
  }
  // Cleared because a clip may be played without callbacks. The next call would otherwise
  // unsubscribe with tokens that were already used.
  completeToken = {};
  frameEventToken = {};
  handlersOn = engine::RefTo(anim);
  anim->Play(name);
  if (onComplete)
    completeToken = anim->AnimationCompleted.Subscribe(
        [onComplete](engine::SpriteAnimator& a, const engine::SpriteAnimationClip& c) { onComplete(&a, &c); });
  if (onEvent)
    frameEventToken = anim->AnimationEventTriggered.Subscribe(
        [onEvent](engine::SpriteAnimator& a, const engine::SpriteAnimationClip& c, int frame) {
          onEvent(&a, &c, frame);
        });
}

void Character::Translate(engine::Vector3 step) {
  controller_links::InvalidateSkills(*this);
  // Only horizontal motion is tested against walls. A step with no x part, such as a straight
  // drop, is applied in full.
  if (step.x != 0) {
    float s = engine::mathf::Sign(step.x);
    // The ray starts half a unit inside the leading edge, so that a wall already touching the edge
    // is still in front of it: with a width of 40 it starts 19.5 from the middle.
    engine::Vector3 origin = Position() + Offset() + engine::Vector3(s * (Width() * 0.5f - 0.5f), kWallRayHeight, 0);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, engine::Vector3(s, 0, 0), hit, std::fabs(step.x) + 1,
                                 engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
      // Leaves the ray's start 1 unit from the wall. For a step of 5 and a hit at 3.5 the
      // character moves 2.5. A hit at 0.2 gives -0.8, limited to -0.5, so a character too deep in
      // a wall backs out by at most half a unit per step.
      engine::Vector3 clamped(s * std::max(-0.5f, hit.distance - 1), 0, 0);
      engine::Vector3 unit = step.Normalized();
      // The allowed x is projected onto the step's own direction, so a slanted step shrinks
      // without turning: a step of (3, 4) with 1 unit allowed becomes (0.36, 0.48).
      step = unit * engine::Vector3::Dot(clamped, unit);
    }
  }
  SetPosition(Position() + step);
}

bool Character::SweepTest(engine::Vector3 direction, float distance) {
  auto* b = Body();
  // Without a body nothing can be swept, and the answer is the same as for a free path.
  if (!b) return false;
  engine::RaycastHit hit;
  return b->SweepTest(direction, hit, distance, engine::QueryTriggerInteraction::Ignore);
}

void Character::EnableCollider() {
  if (auto* c = Collider()) c->SetEnabled(true);
}
void Character::DisableCollider() {
  if (auto* c = Collider()) c->SetEnabled(false);
}

// --- skill buttons ------------------------------------------------------------------------

bool Character::RespondToSkill(Skill skill, Weights weight) const {
  auto it = skillResponses.find(skill);
  return it != skillResponses.end() && it->second.RespondTo(weight);
}

void Character::ActivateSkillButton(Skill skill) {
  if (!gameObject().activeSelf() || !enableSkills) return;
  auto it = skillResponses.find(skill);
  if (it == skillResponses.end()) return;
  int value = static_cast<int>(skill);
  // Relies on the climbing skills being contiguous in the enum, from ClimbDruv to ClimbDruvQub. A
  // skill inserted between them would get the headroom test as well.
  if (value >= static_cast<int>(Skill::ClimbDruv) && value <= static_cast<int>(Skill::ClimbDruvQub)) {
    Character* selected = controller_links::Selected(*this);
    // Weights combine as bits, so the two characters' weights together name the grouped form: 1
    // and 2 give 3.
    Character* group = selected ? controller_links::Get(*this, selected->Weight() | Weight(), false) : nullptr;
    if (!group) {
      // Without the group's height the headroom cannot be told.
      it->second.SetSkillButtonActive(true);
      return;
    }
    // Sweeps upward by the height the group would add: a group of 60 over a character of 40 tests
    // 20 units. The flag passed on is true when something is in that space.
    it->second.SetSkillButtonActive(true, SweepTest(engine::Vector3::up(), group->Height() - Height()));
    return;
  }
  it->second.SetSkillButtonActive(true);
}

void Character::DeactivateSkillButtons() {
  for (auto& [skill, response] : skillResponses) response.SetSkillButtonActive(false);
}

void Character::AddSkillResponse(Skill skill, const std::string& buttonName, std::vector<Weights> responses) {
  engine::Transform* button = FindChild("Buttons/" + buttonName);
  if (!button) {
    // The skill then gets no entry in skillResponses, so RespondToSkill answers false for it and
    // ActivateSkillButton does nothing. The character works on without that button.
    engine::log::Error("{}: no skill button '{}' under 'Buttons'", gameObject().Path(), buttonName);
    return;
  }
  auto* behaviour = button->gameObject().GetComponent<CharacterButtonBase>();
  if (!behaviour) {
    engine::log::Error("{}: the skill button '{}' has no button behaviour", gameObject().Path(), buttonName);
    return;
  }
  // Adding the same skill twice replaces the earlier response, so a form can override one set up
  // before it.
  skillResponses[skill] = SkillResponse(engine::RefTo(*behaviour), std::move(responses));
}

void Character::OnGrouped(Character& target) {
  Grouped.Invoke(CharacterEventArgs(engine::RefTo(*this), engine::RefTo(target)));
}
void Character::OnSkillSetChanged() { SkillSetChanged.Invoke(); }

engine::Transform* Character::FindChild(std::string_view path) const { return transform().Find(path); }
