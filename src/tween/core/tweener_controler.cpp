/*
 * Ties the default game-time ticker to one object's physics steps. OnCreated claims the single
 * instance and settles which ticker to use; OnPhysicsStep advances it.
 */
#include "tween/core/tweener_controler.hpp"

#include "engine/core/game_object.hpp"
#include "tween/tween.hpp"

namespace Tweening::Core {

engine::Ref<TweenerControler> TweenerControler::instance_;
std::shared_ptr<GameTimeTicker> TweenerControler::ticker_;

void TweenerControler::ResetForTests() {
  instance_.reset();
  ticker_.reset();
}

void TweenerControler::OnCreated() {
  if (instance_) {
    gameObject().SetActive(false);  // a duplicate
    return;
  }
  instance_ = engine::RefTo(*this);
  // The cast gives null for a default ticker of another type, which is then replaced by a new
  // GameTimeTicker.
  if (auto adopted = std::dynamic_pointer_cast<GameTimeTicker>(Tween::defaultTicker())) {
    ticker_ = std::move(adopted);
  } else {
    ticker_ = std::make_shared<GameTimeTicker>();
    Tween::SetDefaultTicker(ticker_);
  }
  engine::DontDestroyOnLoad(gameObject());
}

void TweenerControler::OnPhysicsStep() {
  if (ticker_) ticker_->Update();
}

}  // namespace Tweening::Core
