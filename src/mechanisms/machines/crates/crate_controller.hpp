#pragma once
// A crate or a barrel: a physics body that Qub swallows (interaction class
// Crate), that rides moving platforms and conveyors, shows a ground shadow,
// breaks when it comes down on a character, and may hold a candy that glides
// out once the crate has been swallowed.
//
// The object carries a Rigidbody and a solid BoxCollider and is tagged
// "MovingPlatform" (so that characters and other crates ride it); its
// children are the picture "CaixaSprite" or "BarrilSprite" (a clipped
// sprite), the shadow "Sombra", the interaction points "LeftInteractionPoint"
// and "RightInteractionPoint", and optionally "Bonus" holding a candy.
//
// Riding (for the conveyor, the lifts and the claw):
// - A solid contact with an object tagged "MovingPlatform" that is not a
//   crate above this one makes the crate a child of that object while the
//   contact lasts (world pose kept), so it moves with it; drawbridges and
//   gates are never ridden this way. Leaving it puts the crate back at the
//   scene root.
// - A platform object carrying an IForceApplier (a conveyor) pushes the crate
//   along x at its Force, in units per second, followed through ForceChanged
//   from the contact's start to its end. With several, the one touched last
//   pushes (ForceApplierContacts). OnForceChanged is the push's single
//   entry point.
// - Whoever takes the crate away from its surfaces by hand (the claw's grip)
//   calls DropForces, so that no conveyor push outlives the contact.
// - Whoever removes the crate's object (falling below the kill height) calls
//   ReleaseContents first: the candy inside and whatever rides on the crate
//   are taken out of it, so they are not destroyed with it.
//
// Checkpoints: an intact crate is put back where it was at the checkpoint
// (world place, velocity, conveyor pushes); a swallowed one comes back
// intact when it was intact at the checkpoint; a broken one never comes back.
// A crate made after the last checkpoint (a claw's copy) is left as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/core/i_interact_dispatcher.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/core/force_applier_contacts.hpp"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
class Sprite;
class Transform;
struct Collision;
}  // namespace engine

class CandyController;

class CrateController : public Assets::Scripts::Core::TrackableBehaviour,
                        public Assets::Scripts::Core::IInteractDispatcher {
 public:
  using InteractionClasses = Assets::Scripts::Model::InteractionClasses;
  using IForceApplier = Assets::Scripts::Core::IForceApplier;

  enum class CrateState : std::int32_t { Intact = 0, Destroyed = 1 };

  // The swallow: the picture slides toward Qub and is pinched in half.
  static constexpr float kSwallowDelay = 0.15f;
  static constexpr float kSwallowSlideSeconds = 0.1f;
  static constexpr float kSwallowPull = 100.0f;
  static constexpr float kPinchDelay = 0.18f;
  static constexpr float kPinchSeconds = 0.05f;
  // The candy's glide out of a swallowed crate.
  static constexpr float kCandyGlideSeconds = 0.4f;
  static constexpr float kBreakSeconds = 0.3f;
  static constexpr float kShadowGraceSeconds = 0.2f;
  static constexpr float kHideBonusDelay = 0.1f;
  // A contact normal this close to straight up means the crate came down
  // on a character.
  static constexpr float kLandingDot = 0.95f;

  CrateController();
  ~CrateController() override;

  // --- level data -------------------------------------------------------------
  // Played when the crate lands on the ground.
  std::string FallSound;

  // --- run time ---------------------------------------------------------------
  engine::SoundHandle fallAO;
  engine::Ref<engine::Transform> leftInteractionPoint, rightInteractionPoint;
  engine::Ref<engine::Transform> crate, shadow, bonus;
  engine::Ref<CandyController> candy;
  // Local, remembered at start.
  engine::Vector3 crateInitialPosition{}, shadowInitialPosition{}, shadowInitialScale{1, 1, 1};
  engine::Ref<engine::Sprite> crateSprite, shadowSprite;
  bool leftGround = false;
  float shadowTimer = 0;
  // Set while being swallowed (and after, until a reset).
  bool isInteracting = false;
  // Checkpoint copies. cpPosition is the crate's world position.
  bool cpDestroyed = false;
  engine::Vector3 cpPosition{};
  engine::Vector3 cpVelocity{};
  std::vector<engine::Ref<IForceApplier>> cpForceAppliers;
  // False until the crate has saved a checkpoint.
  bool hasCheckpoint = false;
  CrateState currentState = CrateState::Intact;
  // The conveyors' push along x (units per second) and how many push.
  float force = 0;
  std::int32_t forceCount = 0;
  // The break: 0 to 1 over kBreakSeconds, the picture fading out.
  float destroyEffectProgress = 0;
  bool breaking = false;

  // --- IInteractDispatcher ------------------------------------------------------
  InteractionSuccessHandler& InteractionSuccess() override { return interactionSuccess_; }
  InteractionClasses Class() const override { return InteractionClasses::Crate; }
  // 1 when the position is left of the crate, else -1.
  float GetInteractionDirection(engine::Vector3 characterPosition) override;
  // "LeftInteractionPoint" for a position left of the crate, else
  // "RightInteractionPoint" (the crate itself when the point is missing).
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  // The swallow; param is the swallowing character's position (a 3-vector).
  // A crate already swallowed or breaking refuses (false).
  bool Interact(const engine::Value& param) override;

  // --- engine calls ---------------------------------------------------------------
  void OnStarted() override;
  void OnFrame() override;
  void OnContactEnter(const engine::Collision& collision) override;
  void OnContactStay(const engine::Collision& collision) override;
  void OnContactExit(const engine::Collision& collision) override;

  // --- the crate ------------------------------------------------------------------
  // The break: fades the picture out over kBreakSeconds, then releases the
  // contents and destroys the crate's object. A crate breaks once.
  void DestroyCrate();
  // Back to intact where the checkpoint found it.
  void ResetCrate();
  // The conveyors' push changed.
  void OnForceChanged(float newForce);
  // Stops following every conveyor (the push becomes 0).
  void DropForces();
  // Takes the candy (still held, shown and collectable where it is) and
  // every rider out of the crate, before its object goes away.
  void ReleaseContents();

  void SaveState() override;
  void LoadState() override;

 private:
  engine::Rigidbody* Body() const;
  engine::BoxCollider* Collider() const;
  void SetShadowShown(bool shown);
  // The end of the swallow's slide: the picture goes, the candy glides out.
  void Swallowed();
  // The swallow's end pose at once (a restore of a swallowed crate).
  void ShowSwallowed();
  void FinishBreak();
  // Riders (bodies parented to the crate) go back to their own parents.
  void DetachRiders();
  // The splash behaviour, when the crate floats, forgets its water.
  void LeaveWater();
  void SetCandyHeld(bool held);
  void TouchSurface(IForceApplier& applier);
  void LeaveSurface(IForceApplier& applier);
  bool IsOwnPart(const engine::Transform& child) const;
  static bool IsDrawbridgeOrGate(const engine::GameObject& object);

  ForceApplierContacts forceContacts;
  // The belts touched, in touch order, for the checkpoint.
  std::vector<engine::Ref<IForceApplier>> touchedSurfaces;
  InteractionSuccessHandler interactionSuccess_;
};
