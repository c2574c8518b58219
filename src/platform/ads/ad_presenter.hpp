#pragma once
// How an advert is shown. The render layer installs a presenter that puts a
// full-screen panel with a close button over the game and calls `closed`
// (on the main thread) when the player closes it; `watched_to_end` says
// whether a rewarded video earned its reward. Without a presenter (headless
// runs, tests) the advert closes at once, as the test scripted it.

#include <functional>
#include <string>

namespace platform {

enum class AdKind { Interstitial, RewardedVideo };

struct AdPanel {
  AdKind kind = AdKind::Interstitial;
  std::string unit_id{};
  std::string reward_type{};  // rewarded videos only
  int reward_amount = 0;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void Present(const AdPanel& panel, std::function<void(bool watched_to_end)> closed) = 0;
};

}  // namespace platform
