#pragma once
// A text on screen in the player's language: the text mesh of its object
// shows the term's translation, and shows it anew whenever the language
// changes. A term the current language lacks leaves the text as the scene
// wrote it, so a level without translations still reads.
//
//   { "type": "TextMesh", "fields": { "text": "Play", "size": 64 } },
//   { "type": "LocalizedText", "fields": { "Term": "MENU/Play" } }

#include <string>

#include "engine/core/behaviour.hpp"
#include "platform/localization/localization.hpp"

class LocalizedText : public engine::Behaviour {
 public:
  std::string Term;

  // Shows the term's text now (when the language has it).
  void Localize();

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  platform::CallbackToken token_{};
  bool subscribed_ = false;
};
