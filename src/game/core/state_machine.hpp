#pragma once
// A stack of states over a permanent default state (a character standing
// still, the camera stopped). The top state acts; a pushed state suspends
// the one below, which resumes (Begin again) when the top is popped.
//
// Push and set are refused while the top state is not interruptable unless
// forced; pop is refused while the top state is not interruptable, cannot be
// forced and never removes the default state; reset always returns to the
// default state. Refusals are silent: compare PeekState before and after.
//
// States are shared: the machine never holds a reference into its stack
// across a state's Begin, End or Update, each of which may change the
// machine, and a state removed while one of its own calls runs stays alive
// until that call returns.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "game/core/i_state.hpp"

namespace Assets::Scripts::Core::StateMachine {

class StateMachine {
 public:
  // The default state's Begin is not called. Throws std::invalid_argument
  // for a null state.
  explicit StateMachine(std::shared_ptr<IState> defaultState);
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  std::shared_ptr<IState> PeekState() const;
  // The state just below the top; null when only one state is stacked.
  std::shared_ptr<IState> PeekSeccondState() const;
  const std::shared_ptr<IState>& DefaultState() const { return stateStack.front(); }

  // Dynamic types (compare with typeid(CharacterWalking)).
  std::type_index TopStateType() const;
  std::optional<std::type_index> SeccondStateType() const;
  // Top first.
  std::vector<std::type_index> StackedStateTypes() const;
  std::size_t Count() const { return stateStack.size(); }

  bool isStateInterruptable() const;

  // Pushes `state` and calls its Begin, when the top is interruptable or
  // `force`. The covered state gets no End. Throws std::invalid_argument for
  // a null state.
  void PushState(std::shared_ptr<IState> state, bool force = false);
  // Pops the top, calls its End, then Begin of the uncovered state, when the
  // top is interruptable and not the default state. When End itself changed
  // the machine, that change has begun its own top state and the uncovered
  // state's Begin is skipped.
  void PopState();
  // When the top is interruptable or `force`: End of the top state only,
  // every state above the default dropped, `newState` pushed and begun.
  // Throws std::invalid_argument for a null state.
  void SetState(std::shared_ptr<IState> newState, bool force = false);
  // Always: End of the top state, every state above the default dropped,
  // Begin of the default state (a lone default state gets End, then Begin).
  void Reset();
  // The top state's Update.
  void Update();

 private:
  void DropAboveDefault();

  // Bottom first: front() is the default state.
  std::vector<std::shared_ptr<IState>> stateStack;
  // Bumped on every change, so that a call can tell whether a state's End
  // changed the machine under it.
  std::uint64_t changes_ = 0;
};

}  // namespace Assets::Scripts::Core::StateMachine
