#pragma once
// The behaviour every character object carries (the three characters, the
// four grouped forms, FatQub). A stack of states does all the acting; the
// character holds what they share: the body and its contacts, riding moving
// platforms, the fall check, the clamped movement step, the selection look,
// the skill buttons, and the requests through which the characters
// controller, mechanisms and triggers make it act.
//
// Requests are state changes without force: a busy (non-interruptable) state
// refuses them silently.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "characters/character_event_args.hpp"
#include "characters/skill_response.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/force_applier_contacts.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/core/i_interact.hpp"
#include "game/core/state_machine.hpp"
#include "game/model/skill.hpp"
#include "game/model/weights.hpp"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Rigidbody;
class Sprite;
class SpriteAnimator;
struct SpriteAnimationClip;
struct Collision;
}  // namespace engine

// A pair request between characters that cannot take part in it (wrong
// weights, a character that cannot swallow or kick). The skill buttons
// offer only valid pairs, so this is a programming error.
struct InvalidCharacterAction : std::logic_error {
  using std::logic_error::logic_error;
};

class Character : public engine::Behaviour {
 public:
  using ICharacterState = Assets::Scripts::Model::Characters::CharacterStates::ICharacterState;
  using StatePtr = std::shared_ptr<ICharacterState>;
  using Weights = Assets::Scripts::Model::Weights;
  using Skill = Assets::Scripts::Model::Skill;
  using IForceApplier = Assets::Scripts::Core::IForceApplier;
  using IInteract = Assets::Scripts::Core::IInteract;
  // Completion of a clip: the animator and the clip, or none when the clip
  // does not exist and the callback runs at once.
  using AnimationCompleteCallback = std::function<void(engine::SpriteAnimator*, const engine::SpriteAnimationClip*)>;
  // A clip's frame event: animator, clip and frame index (none, none and 0
  // when the clip does not exist).
  using AnimationEventCallback =
      std::function<void(engine::SpriteAnimator*, const engine::SpriteAnimationClip*, int)>;

  static constexpr float kDepthBase = 70.0f;
  static constexpr float kWallRayHeight = 10.0f;

  Character();
  ~Character() override;

  // --- level data -----------------------------------------------------------
  float Speed = 100;
  bool StartActive = false;

  // --- state shared with the states -------------------------------------------
  std::unique_ptr<Assets::Scripts::Core::StateMachine::StateMachine> stateMachine;
  std::map<Skill, SkillResponse> skillResponses;
  bool enableSkills = false;
  bool fallingTimerActivated = false;
  float fallingTimer = 0;
  float fallingThreshold = 0.05f;
  // The current push of the ridden surface (units per second).
  float ForceApplied = 0;
  bool CheckFallingState = false;
  bool IsHittingGround = false;

  // --- what a form is ------------------------------------------------------------
  virtual const std::vector<Skill>& Skills() const = 0;
  virtual Weights Weight() const = 0;

  // --- engine calls -----------------------------------------------------------------
  void OnCreated() override;
  void OnFrame() override;
  void OnContactEnter(const engine::Collision& collision) override;
  void OnContactStay(const engine::Collision& collision) override;
  void OnContactExit(const engine::Collision& collision) override;

  // --- properties ------------------------------------------------------------------
  bool EnableSkills() const { return enableSkills; }
  void SetEnableSkills(bool value);
  std::type_index CurrentStateType() const;
  std::optional<std::type_index> StackedStateType() const;
  std::vector<std::type_index> StackedStateTypes() const;
  float X() const { return Position().x; }
  float Y() const { return Position().y; }
  float Z() const { return Position().z; }
  engine::Vector3 Position() const;
  void SetPosition(engine::Vector3 p);
  engine::Vector3 LocalPosition() const;
  void SetLocalPosition(engine::Vector3 p);
  engine::Transform* Parent() const;
  engine::BoxCollider* Collider();
  float Width();
  float Height();
  engine::Vector3 Min();
  engine::Vector3 Max();
  bool UseGravity();
  void SetUseGravity(bool value);
  engine::Rigidbody* Body();
  bool IsLocked() const { return isLocked; }
  void SetIsLocked(bool value);
  bool IsActive() const;
  void SetIsActive(bool value);
  engine::Vector3 Offset();
  engine::Vector3 SpriteScale() const;
  void SetSpriteScale(engine::Vector3 scale);
  float Direction() const;
  void SetDirection(float value);
  bool Grouping() const;
  bool BeingSwallowed() const;
  bool BeingKicked() const;
  bool DoneGrouping() const;
  bool IsWalking() const;
  virtual bool Ungrouping() const;
  // The depth of this character at rest: its weight plus 70.
  float RestingDepth() const;
  // Puts the character at its resting depth (world z).
  void ApplyRestingDepth();

  // --- state access ------------------------------------------------------------------
  void SetState(StatePtr state, bool force = false);
  void PushState(StatePtr state, bool force = false);
  void PopState();
  void ResetState();
  StatePtr PeekState() const;
  StatePtr PeekStackedState() const;

  // --- requests --------------------------------------------------------------------------
  void HandleMoveRequest(engine::Vector3 point);
  void HandleMoveRequest(float direction);
  virtual void HandleInteractRequest(IInteract& interact);
  virtual bool HandleKnownInteract(IInteract& interact);
  void HandleSwitchInteract(IInteract& interact);
  virtual void HandleGetOutRequest(float direction);
  void HandleGrab(engine::Vector3 point);
  virtual void HandleJailRelease();
  virtual void HandleFalling();
  void StandStill();
  void ClimbToGroup(Character& target, engine::Vector3 offset, float goingHeight);
  void StandToBeClimbed(Character& climber, float direction);
  void StandToBeSwallowed(Character& swallower);
  // Refused ("Ação de chutar inválida"): only FatQub is kicked.
  virtual void StandToBeKicked(Character& kicker);
  virtual void Swallow(Character& target);
  virtual void Kick(Character& target);

  // --- other operations -------------------------------------------------------------------
  virtual void Select();
  void Unselect();
  bool IsSelectedLook() const;
  void PlayAnimation(const std::string& name, AnimationCompleteCallback onComplete = {},
                     AnimationEventCallback onEvent = {});
  // The clamped movement step of every motion: horizontal motion stops 1
  // unit short of a wall.
  void Translate(engine::Vector3 step);
  bool SweepTest(engine::Vector3 direction, float distance);
  void EnableCollider();
  void DisableCollider();
  bool RespondToSkill(Skill skill, Weights weight) const;
  virtual void ActivateSkillButton(Skill skill);
  void DeactivateSkillButtons();
  void OnGrouped(Character& target);
  void OnSkillSetChanged();
  void RegisterForceApplier(IForceApplier& applier);
  void UnregisterForceApplier(IForceApplier& applier);
  void ClearForceAppliers();
  void OnForceChanged(float force);
  std::size_t ForceApplierCount() const { return forceAppliers.Count(); }

  // --- children -------------------------------------------------------------------------------
  engine::SpriteAnimator* Animator() const { return animator.get(); }
  engine::Sprite* SpriteRenderer() const { return sprite.get(); }
  engine::Transform* OriginalParent() const { return originalParent.get(); }

  // --- events ---------------------------------------------------------------------------------
  engine::Event<const CharacterEventArgs&> Grouped;
  engine::Event<> SkillSetChanged;
  engine::Event<Character&> ActiveChanged;

 protected:
  virtual void setupSkillResponses() = 0;
  // Stores the response of the button child `buttonName` of "Buttons"; a
  // missing button is a level-data error, logged.
  void AddSkillResponse(Skill skill, const std::string& buttonName, std::vector<Weights> responses);
  bool TopStateIs(bool (*kind)(std::type_index)) const;
  bool AnyStackedStateIs(bool (*kind)(std::type_index)) const;
  // A child transform by path under the object, or null.
  engine::Transform* FindChild(std::string_view path) const;

  bool isLocked = false;

 private:
  void TouchSurface(const engine::Collision& collision, bool entering);
  void ReturnToOriginalParent();
  void SetParentKeepingWorld(engine::Transform* parent);

  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Transform> originalParent;
  engine::Ref<engine::Transform> offsetTransform;
  engine::Ref<engine::Transform> balloonContainer;
  engine::Ref<engine::Transform> particleContainer;
  engine::Ref<engine::Transform> buttonsContainer;
  engine::Ref<engine::ParticleSystem> mainParticles;
  engine::Ref<engine::Transform> selectionArrow;
  engine::Ref<engine::BoxCollider> collider;
  engine::Ref<engine::Rigidbody> body;
  // Declared after the state it writes into; its handler ends with it.
  ForceApplierContacts forceAppliers{[this](float force) { OnForceChanged(force); }};
  engine::Ref<engine::SpriteAnimator> handlersOn;
  engine::EventToken completeToken;
  engine::EventToken frameEventToken;
  bool selectedLook = false;
};
