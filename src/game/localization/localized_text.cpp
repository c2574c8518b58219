/*
 * Translates once at start, then again on each notice from the package, until destruction ends the
 * subscription.
 */
#include "game/localization/localized_text.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/text_mesh.hpp"

void LocalizedText::Localize() {
  auto* text = GetComponent<engine::TextMesh>();
  if (!text) {
    engine::log::Warning("{}: a localized text needs a text mesh", gameObject().Path());
    return;
  }
  if (Term.empty()) return;
  if (auto translated = platform::Localization::Instance().GetTranslation(Term)) text->SetTextNow(*translated);
}

void LocalizedText::OnStarted() {
  Localize();
  // Another start must not subscribe twice, as the new token would overwrite the one needed to
  // unsubscribe.
  if (subscribed_) return;
  // The callback holds a reference instead of `this`, so a call after the object is gone does
  // nothing.
  engine::Ref<LocalizedText> self = engine::RefTo(*this);
  token_ = platform::Localization::Instance().SubscribeLocalize([self] {
    if (LocalizedText* t = self.get()) t->Localize();
  });
  subscribed_ = true;
}

void LocalizedText::OnDestroyed() {
  if (subscribed_) platform::Localization::Instance().UnsubscribeLocalize(token_);
  subscribed_ = false;
}
