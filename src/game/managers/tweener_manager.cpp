/*
 * Creates the two tween tickers and updates them in a fixed order, each call inside its own
 * exception guard. Until Init has run both pointers are null and FixedUpdate does nothing.
 */
#include "game/managers/tweener_manager.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "tween/tween.hpp"

namespace Assets::Scripts::Managers {

namespace {
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::log::Error("TweenerManager: {} failed: {}", what, e.what());
  } catch (...) {
    // A thrown object that is not a std::exception carries no message to log.
    engine::log::Error("TweenerManager: {} failed", what);
  }
}
}  // namespace

void TweenerManager::Init() {
  gameTimeTicker_ = std::make_shared<Tweening::Core::GameTimeTicker>();
  uiTimeTicker_ = std::make_shared<Tweening::Core::UiTimeTicker>();
  // Running Init again replaces both tickers, so the default is set anew here.
  Tweening::Tween::SetDefaultTicker(gameTimeTicker_);
}

void TweenerManager::FixedUpdate() {
  if (gameTimeTicker_) Guarded("the game-time tick", [this] { gameTimeTicker_->Update(); });
  if (uiTimeTicker_) Guarded("the UI-time tick", [this] { uiTimeTicker_->Update(); });
}

}  // namespace Assets::Scripts::Managers
