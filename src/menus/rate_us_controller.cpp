/*
 * Runs the rate-us panel as a cycle of opening and answering. OnCreated finds the panel and binds
 * its buttons; ShowPanel stores the handler, stops game time and takes the back key. The buttons
 * and the back key all end in ClosePanel, which undoes those steps before it passes on the answer.
 * Whether the panel is open is read from its active flag, not from a separate variable.
 */
#include "menus/rate_us_controller.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_item.hpp"
#include "hud/return_key_callback.hpp"
#include "menus/camera_menu_controller.hpp"

void RateUsController::OnCreated() {
  engine::Transform* p = transform().Find("Panel");
  if (!p) {
    engine::log::Error("RateUsController '{}': no \"Panel\"", gameObject().Path());
    return;
  }
  // Set before the buttons are bound, because BindClick searches below it.
  panel = engine::RefTo(*p);
  sureButton = BindClick("ButtonYes", &RateUsController::SureButtonClick);
  nopeButton = BindClick("ButtonNotNow", &RateUsController::NopeButtonClick);
  closeButton = BindClick("BotaoFecha", &RateUsController::CloseButtonClick);
}

// A missing child or UI item is logged and gives an empty reference, so the remaining buttons are
// still bound.
engine::Ref<engine::ui::UIItem> RateUsController::BindClick(const char* child, void (RateUsController::*handler)()) {
  engine::Transform* t = panel ? panel->Find(child) : nullptr;
  auto* item = t ? t->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
  if (!item) {
    engine::log::Error("RateUsController '{}': no button \"Panel/{}\"", gameObject().Path(), child);
    return {};
  }
  clicks_.Bind(item, *this, handler);
  return engine::RefTo(*item);
}

void RateUsController::OnDestroyed() {
  // Withdraws the back-key action from both places that may hold it, so neither keeps an entry for
  // a destroyed panel.
  ReleaseBackKey();
  clicks_.Clear();
}

bool RateUsController::IsShown() const {
  engine::Transform* p = panel.get();
  return p && p->gameObject().activeSelf();
}

void RateUsController::ShowPanel(AnswerHandler onAnswer) {
  callback = std::move(onAnswer);
  if (engine::Transform* p = panel.get()) p->gameObject().SetActive(true);
  // Without a panel, game time must keep running: there would be no button to start it again.
  if (!IsShown()) return;
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  TakeBackKey();
}

void RateUsController::ClosePanel(RateUsResult result) {
  // Hidden, it has nothing to answer: a second tap or back key reports
  // nothing and opens no store page.
  if (!IsShown()) return;
  ReleaseBackKey();
  engine::Time::SetTimeScale(timeScaleBefore_);
  // Hidden before the handler runs, so a handler that calls ClosePanel again stops at the check
  // above.
  panel->gameObject().SetActive(false);
  // Taken before it runs: whatever the handler does, it answers once.
  AnswerHandler handler = std::exchange(callback, nullptr);
  if (handler) handler(result);
}

void RateUsController::TakeBackKey() {
  // The action holds a reference instead of `this` and tests it, so it does nothing once the panel
  // is gone.
  engine::Ref<RateUsController> self = engine::RefTo(*this);
  auto notNow = [self] {
    if (auto* me = self.get()) me->NopeButtonClick();
  };
  // In a level the pause menu runs this instead of opening; in the
  // selector the menu camera's back stack does.
  ReturnKeyCallback::Set(*this, notNow);
  const auto menus = engine::FindObjectsOfType<CameraMenuController>();
  // Stays empty where no menu camera exists; otherwise it is remembered so that the release pops
  // the action from the same camera.
  menu_ = menus.empty() ? nullptr : engine::RefTo(*menus.front());
  if (CameraMenuController* menu = menu_.get()) menu->PushReturnAction(notNow, "RateUsController.NopeButtonClick", this);
}

void RateUsController::ReleaseBackKey() {
  ReturnKeyCallback::ClearIfOwnedBy(*this);
  if (CameraMenuController* menu = menu_.get()) menu->PopReturnAction(*this);
  menu_.reset();
}
