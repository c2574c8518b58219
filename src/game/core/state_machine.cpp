#include "game/core/state_machine.hpp"

#include <stdexcept>

namespace Assets::Scripts::Core::StateMachine {

namespace {
std::shared_ptr<IState> Checked(std::shared_ptr<IState> state) {
  if (!state) throw std::invalid_argument("StateMachine: a state must not be null");
  return state;
}
std::type_index TypeOf(const IState& state) { return std::type_index(typeid(state)); }
}  // namespace

StateMachine::StateMachine(std::shared_ptr<IState> defaultState) {
  stateStack.push_back(Checked(std::move(defaultState)));
}

std::shared_ptr<IState> StateMachine::PeekState() const { return stateStack.back(); }

std::shared_ptr<IState> StateMachine::PeekSeccondState() const {
  if (stateStack.size() < 2) return nullptr;
  return stateStack[stateStack.size() - 2];
}

std::type_index StateMachine::TopStateType() const { return TypeOf(*stateStack.back()); }

std::optional<std::type_index> StateMachine::SeccondStateType() const {
  if (stateStack.size() < 2) return std::nullopt;
  return TypeOf(*stateStack[stateStack.size() - 2]);
}

std::vector<std::type_index> StateMachine::StackedStateTypes() const {
  std::vector<std::type_index> out;
  out.reserve(stateStack.size());
  for (auto it = stateStack.rbegin(); it != stateStack.rend(); ++it) out.push_back(TypeOf(**it));
  return out;
}

bool StateMachine::isStateInterruptable() const { return stateStack.back()->IsInterruptable(); }

void StateMachine::DropAboveDefault() {
  if (stateStack.size() > 1) {
    stateStack.resize(1);
    ++changes_;
  }
}

void StateMachine::PushState(std::shared_ptr<IState> state, bool force) {
  Checked(state);
  if (!force && !isStateInterruptable()) return;
  stateStack.push_back(state);
  ++changes_;
  state->Begin();  // `state` keeps it alive should Begin pop it again
}

void StateMachine::PopState() {
  if (stateStack.size() < 2) return;
  std::shared_ptr<IState> top = stateStack.back();
  if (!top->IsInterruptable()) return;
  stateStack.pop_back();
  const auto mark = ++changes_;
  top->End();
  if (changes_ != mark) return;
  std::shared_ptr<IState> uncovered = stateStack.back();
  uncovered->Begin();
}

void StateMachine::SetState(std::shared_ptr<IState> newState, bool force) {
  Checked(newState);
  std::shared_ptr<IState> top = stateStack.back();
  if (!force && !top->IsInterruptable()) return;
  // The ending state is off the stack while its End runs, so that a call
  // back into the machine cannot end it a second time.
  DropAboveDefault();
  top->End();
  // Whatever End put on the stack is dropped as well: the new state goes
  // straight above the default state.
  DropAboveDefault();
  stateStack.push_back(newState);
  ++changes_;
  newState->Begin();
}

void StateMachine::Reset() {
  std::shared_ptr<IState> top = stateStack.back();
  DropAboveDefault();
  top->End();
  DropAboveDefault();
  std::shared_ptr<IState> defaultState = stateStack.front();
  ++changes_;
  defaultState->Begin();
}

void StateMachine::Update() {
  std::shared_ptr<IState> top = stateStack.back();
  top->Update();
}

}  // namespace Assets::Scripts::Core::StateMachine
