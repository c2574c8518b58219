#pragma once
// A state of the stack state machine: a character's walk, jump or climb, the
// camera's travel. Begin runs each time the state becomes the top state
// (pushed, set, or uncovered again by a pop); End when it stops being the
// top state by a pop, a set or a reset (a state covered by a push gets no
// End). Begin and End may call back into the machine.

namespace Assets::Scripts::Core::StateMachine {

class IState {
 public:
  virtual ~IState() = default;

  // Whether the machine may leave or cover this state now (false while an
  // animation must finish).
  virtual bool IsInterruptable() const = 0;
  // One step of the state's work, once per frame.
  virtual void Update() = 0;
  virtual void Begin() = 0;
  virtual void End() = 0;
};

}  // namespace Assets::Scripts::Core::StateMachine
