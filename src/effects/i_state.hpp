#pragma once
// The small state interface of the effects' own cycles (the random flash's
// wait, flash and fade). Each call gets the game time, in seconds, as its
// parameter. Not the character and camera state machine's IState, which
// lives in Core::StateMachine.

namespace Assets::Scripts::Core {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Activate(float param) = 0;
  virtual void Deactivate(float param) = 0;
  virtual void Update(float param) = 0;
};

}  // namespace Assets::Scripts::Core
