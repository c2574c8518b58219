#pragma once
// The sluice gate: a tiled platform ("Platform") that slides out over a
// gap from its hinge, led by its edge ("Edge"), with the gate's own box
// collider growing with it. Closed, the platform reaches the local x of the
// marker "Closed" (less the edge's width); Open, it is folded to width 0
// and the collider covers the edge alone.
//
// Only a command package moves it (null does nothing); every action text
// toggles. Its "@onComplete" is answered when the motion ends, when the
// next command or a restore cuts the motion short, and never twice.

#include <cstdint>
#include <string>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class GateController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class States : std::int32_t { Open = 0, Closed = 1 };

  // --- level data ---------------------------------------------------------------
  States InitialState = States::Closed;
  float Duration = 2;
  std::string MoveSound;
  std::string StopSound;

  // --- parts and run time -------------------------------------------------------
  engine::Ref<engine::Transform> closed;
  engine::Ref<engine::Sprite> platform;
  engine::Ref<engine::Sprite> edge;
  engine::Ref<engine::Transform> cover;
  float edgeWidth = 0;
  std::int32_t currentState = 0;
  std::int32_t cpState = 0;
  bool cpIgnore = false;
  engine::SoundHandle moveAO;
  engine::SoundHandle stopAO;

  // The full reach: the local x of "Closed"; set as max(0, value).
  float GateWidth() const;
  void SetGateWidth(float value);

  void Animate(std::int32_t state, bool instant, const engine::CallbackPtr& onComplete);
  void AnimateNext(bool instant, const engine::CallbackPtr& onComplete);
  void Cycle(const engine::CallbackPtr& onComplete) { AnimateNext(false, onComplete); }
  void Default(const engine::CallbackPtr& onComplete) { AnimateNext(false, onComplete); }
  void ExecuteAction(const std::string& action, const engine::CallbackPtr& onComplete);
  void Execute(const engine::ValueMapPtr& state) override;

  void OnCreated() override;
  void OnStarted() override;
  void Setup();
  void SaveState() override;
  void LoadState() override;

 private:
  void Complete(std::int32_t state, bool instant);

  MotionFeedback feedback_;
};
