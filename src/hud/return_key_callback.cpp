/*
 * Keeps at most one hook, in a function-local static that the methods reach through TheHook. Set
 * replaces it outright, and IsOwnedBy and Run go through IsSet, which first drops a hook whose
 * owner has died.
 */
#include "hud/return_key_callback.hpp"

#include <utility>

namespace {

struct Hook {
  engine::Ref<engine::Object> owner;
  std::function<void()> action;
};

Hook& TheHook() {
  static Hook hook;
  return hook;
}

}  // namespace

void ReturnKeyCallback::Set(engine::Object& owner, std::function<void()> action) {
  TheHook() = Hook{engine::RefTo(owner), std::move(action)};
}

void ReturnKeyCallback::Clear() { TheHook() = Hook{}; }

void ReturnKeyCallback::ClearIfOwnedBy(const engine::Object& owner) {
  if (IsOwnedBy(owner)) Clear();
}

bool ReturnKeyCallback::IsSet() {
  Hook& hook = TheHook();
  if (hook.action && !hook.owner) Clear();  // its owner is gone
  return static_cast<bool>(hook.action);
}

bool ReturnKeyCallback::IsOwnedBy(const engine::Object& owner) {
  return IsSet() && TheHook().owner.get() == &owner;
}

bool ReturnKeyCallback::Run() {
  if (!IsSet()) return false;
  // A copy: the action usually clears the hook it runs from.
  std::function<void()> action = TheHook().action;
  action();
  // The answer was settled before the call, so an action that clears the hook still counts as run.
  return true;
}
