#pragma once
// What the two jet elevators share: a jet rising from a manhole that
// carries the part "Move" (with the manhole cover "TampaBueiro" and the
// foam "EspumaCima" on top) up to one of the stops under "Stops" (stop 0
// is the rest position). While the jet runs the cover shakes, on game
// time, so it pauses with the game. The object's box collider follows the
// jet's column.
//
// A move is the set of tweens started by Rise; the foam grows when the
// jet leaves its rest position and shrinks when it goes back to it. The
// state is the stop index, published when a move ends (at once for an
// instant move: start-up and checkpoint restores, which publish silently).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/water/gush_renderers.hpp"
#include "tween/easing/ease.hpp"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace engine

class GushElevatorBase : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  using Ease = Tweening::Easing::Ease;

  // The column is 20 units per unit of its shadows' y scale; the collider
  // is 500 deep.
  static constexpr float kShadowUnit = 20.0f;
  static constexpr float kColliderDepth = 500.0f;
  // The cover runs up and down at 30 units/s per unit of amplitude and
  // turns at 18 degrees/s per degree of amplitude.
  static constexpr float kShakeSpeed = 30.0f;
  static constexpr float kTurnSpeed = 18.0f;
  // Landing at rest, the cover tips a little further over.
  static constexpr float kLandingTilt = 1.3f;
  // The foam starts at a tenth of its size and goes out 0.5 s before the
  // jet is back at rest.
  static constexpr float kFoamSmall = 0.1f;
  static constexpr double kFoamLead = 0.5;

  // --- level data -----------------------------------------------------------
  std::int32_t StartingStop = 0;

  // --- parts ------------------------------------------------------------------
  engine::Ref<engine::Transform> elevatorBase;
  std::vector<engine::Ref<engine::Transform>> stops;
  engine::Ref<engine::Transform> manholeCover;
  engine::Vector3 manholeCoverPosition;
  engine::Ref<engine::ParticleSystem> topGush;
  engine::Ref<engine::ParticleSystem> risingGush;
  engine::Ref<engine::ParticleSystem> fallingGush;
  std::vector<engine::Ref<engine::Transform>> gushShadows;
  engine::Ref<engine::Transform> topGushShadow;
  engine::Ref<engine::BoxCollider> boxCollider;

  // --- run time ---------------------------------------------------------------
  std::int32_t CurrentStop = 0;
  bool isTweening = false;
  bool isShaking = false;
  std::int32_t shakeDirection = 1;
  std::int32_t shakeRotDirection = 1;
  float destination = 1;
  float rotDestination = 1;
  engine::Vector3 TopGushScale{1, 1, 1};
  std::int32_t cpStop = 0;
  bool cpIgnore = false;
  float colliderWidth = 0;
  GushRenderers gushRenderers;
  float gushProgress = 0;

  // Both the plain quadratic ease-out.
  static const std::shared_ptr<Ease>& easeOut();
  static const std::shared_ptr<Ease>& easeInOut();

  std::int32_t StopCount() const { return static_cast<std::int32_t>(stops.size()); }

  // Saves the stop the restore will apply (the starting stop after a
  // command that ignores checkpoints) as the checkpoint state too.
  void SaveState() override;

 protected:
  static constexpr const char* kMove = "move";
  static constexpr const char* kFoam = "foam";

  // Finds the parts below `root`; `foamParent` is the path of the part
  // carrying the foam and the falling water. Remembers the cover's rest
  // position, the foam's size and the collider's width.
  void FindParts(const engine::Transform* root, std::string_view foamParent);
  // Back to rest: quadratic in; leaving a stop other than rest: in-out;
  // rising from rest: out.
  std::shared_ptr<Ease> EaseFor(std::int32_t stopIndex) const;
  // The jet's front, column, collider and drawn length to the stop over
  // `seconds`; `onDone` when the drawn length arrives.
  void Rise(std::int32_t stopIndex, double seconds, const std::shared_ptr<Ease>& ease,
            const engine::CallbackPtr& onDone, const std::string& category);
  // The foam grows from a tenth of its size over `seconds`, and the cover
  // starts to shake.
  void StartFoam(double seconds);
  // The foam shrinks to a tenth over `seconds` and then stops.
  void FadeFoam(double seconds, const std::shared_ptr<Ease>& ease);
  // The foam as a finished move leaves it, at once.
  void SettleFoam(bool up);
  void StartShake();
  // The jet is back at rest: the shake ends and the cover is back at its
  // rest position. After a motion it tips a little further; an instant
  // arrival lays it back level.
  void ArriveAtRest(bool instant);
  // One frame of the cover's shake; `vertical` scales the up-and-down
  // amplitude, `turn` the turning speed.
  void ShakeCover(float vertical, float turn);
  void Publish(std::int32_t stop);

  bool restoring_ = false;

 private:
  engine::Ref<engine::Transform> Foam() const;
};
