#pragma once
// The drawbridge of one or two boards ("RampaEsquerda", "RampaDireita"):
// Closed, each board's tiled body ("PonteTiled") and edge ("PontePonta")
// reach across the gap until the boards' contact points ("ContactPoint"
// under the edges) meet; Opened, they fold back to nothing. The edges carry
// the colliders a character walks on. A one-sided bridge moves its left
// board alone, all the way across, and keeps the right one folded (its
// collider too, so that nothing invisible stands in the gap).
//
// Any command toggles; the command's "@onComplete" is answered when the
// motion ends or is cut short.

#include <cstdint>
#include <string>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"

namespace engine {
class BoxCollider;
class Sprite;
class Transform;
}  // namespace engine

class BridgeControler : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class BridgeStates : std::int32_t { Closed = 0, Opened = 1 };

  // The tiled body's height and the edge collider's shape.
  static constexpr float kBoardHeight = 30;
  static constexpr float kEdgeHeight = 19;
  static constexpr float kEdgeDepth = 500;
  static constexpr float kEdgeCenterY = -7.28f;

  // One board and its parts.
  struct Board {
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Transform> edge;
    engine::Ref<engine::Transform> contactPoint;
    engine::Ref<engine::Sprite> tiled;
    engine::Ref<engine::BoxCollider> edgeCollider;
  };

  // --- level data ---------------------------------------------------------------
  BridgeStates StartingState = BridgeStates::Closed;
  float Duration = 2;
  bool IsOneSided = false;
  std::string MovingSound = "PortaPedra";
  std::string StopSound = "Batida";

  // --- parts and run time -------------------------------------------------------
  Board left;
  Board right;
  BridgeStates currentState = BridgeStates::Closed;
  BridgeStates cpState = BridgeStates::Closed;
  bool cpIgnore = false;
  bool isTweening = false;
  engine::SoundHandle movingAO;
  engine::SoundHandle stopAO;

  // Quad.easeInOut.
  static const std::shared_ptr<Tweening::Easing::Ease>& easeOut();
  static const std::shared_ptr<Tweening::Easing::Ease>& easeInOut();

  // How far each moving board reaches when Closed.
  float ClosedReach() const;

  void GoTo(BridgeStates state, bool instant, const engine::CallbackPtr& onComplete = nullptr);
  void GoToNext(bool instant, const engine::CallbackPtr& onComplete = nullptr);
  void Execute(const engine::ValueMapPtr& data) override;

  void OnStarted() override;
  void SaveState() override;
  void LoadState() override;

 private:
  Board FindBoard(const char* name);
  void MoveBoard(const Board& b, float reach, double duration, const engine::CallbackPtr& onComplete);
  void Complete(BridgeStates state, bool instant);

  MotionFeedback feedback_;
};
