#pragma once
// What the rate-us service needs of the prompt's panel in a scene: show it,
// and call back once with the player's answer. The panel component
// (RateUsController) implements it; the service finds the first active one
// in the loaded scenes.

#include <functional>

#include "game/model/rate_us_result.hpp"

namespace Assets::Scripts::Managers {

using Model::RateUsResult;

class IRateUsPanel {
 public:
  using AnswerHandler = std::function<void(RateUsResult)>;
  virtual ~IRateUsPanel() = default;
  virtual void ShowPanel(AnswerHandler onAnswer) = 0;
};

}  // namespace Assets::Scripts::Managers
