/*
 * Each load or show takes one scripted outcome on the caller's thread and delivers its result
 * through the worker thread, where the game's callbacks run. A load sets the advert's loaded flag
 * before its callbacks fire. A show uses that flag up, passes a panel to the presenter and posts
 * the close back to the worker, so another show needs another load. The service's mutex guards the
 * scripts and the presenter, while each advert has its own mutex for its flag.
 */
#include "platform/ads/ads.hpp"

namespace platform {
namespace {

// Index into the two-element script arrays. Any kind other than Interstitial lands in slot 1, so a
// new kind would share the rewarded video's scripts.
std::size_t Slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }

std::string DevicesText(const AdRequest& request) { return std::to_string(request.TestDevices().size()); }

}  // namespace

// --- interstitials -------------------------------------------------------------

void InterstitialAd::LoadAd(const AdRequest& request) {
  Ads& ads = Ads::Instance();
  ads.Record("Interstitial.Load unit=" + unit_id_ + " test_devices=" + DevicesText(request));
  // Taken here and not in the job, so scripts pair with loads in the order the game asked for
  // them.
  AdLoadScript script = ads.TakeLoadScript(AdKind::Interstitial);
  // The callbacks keep the advert alive even if the game lets go of it.
  ads.Post([self = shared_from_this(), script] {
    {
      std::lock_guard lock(self->mutex_);
      // A load that does not fill also clears an earlier filled one. The lock ends before the
      // callbacks run, because a callback may call IsLoaded or Show, which lock the same mutex.
      self->loaded_ = script.fill;
    }
    if (script.fill) {
      self->OnAdLoaded.Invoke();
    } else {
      self->OnAdFailedToLoad.Invoke(script.message);
    }
  });
}

bool InterstitialAd::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void InterstitialAd::Show() {
  Ads& ads = Ads::Instance();
  {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
      ads.Record("Interstitial.Show unit=" + unit_id_ + " (not loaded)");
      return;
    }
    loaded_ = false;  // an advert is shown once
  }
  ads.Record("Interstitial.Show unit=" + unit_id_);
  AdShowScript script = ads.TakeShowScript(AdKind::Interstitial);
  // The watched flag means nothing for an interstitial and is dropped. Closing posts a job, so
  // OnAdClosed runs on the worker whichever thread the presenter calls from.
  ads.Present(AdPanel{AdKind::Interstitial, unit_id_, {}, 0}, script.watched_to_end,
              [self = shared_from_this(), &ads](bool) { ads.Post([self] { self->OnAdClosed.Invoke(); }); });
}

// --- the rewarded video --------------------------------------------------------

void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& unit_id) {
  Ads& ads = Ads::Instance();
  ads.Record("RewardedVideo.Load unit=" + unit_id + " test_devices=" + DevicesText(request));
  AdLoadScript script = ads.TakeLoadScript(AdKind::RewardedVideo);
  // A plain this is enough here: the service owns this object and destroys its worker first.
  ads.Post([this, script, unit_id] {
    {
      std::lock_guard lock(mutex_);
      loaded_ = script.fill;
      // The unit changes together with the flag, so a Show before this job runs still uses the
      // unit of the previous load.
      unit_id_ = unit_id;
    }
    if (script.fill) {
      OnAdLoaded.Invoke();
    } else {
      OnAdFailedToLoad.Invoke(script.message);
    }
  });
}

bool RewardedVideoAd::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void RewardedVideoAd::Show() {
  Ads& ads = Ads::Instance();
  std::string unit;
  {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
      ads.Record("RewardedVideo.Show (not loaded)");
      return;
    }
    loaded_ = false;
    unit = unit_id_;
  }
  ads.Record("RewardedVideo.Show unit=" + unit);
  AdShowScript script = ads.TakeShowScript(AdKind::RewardedVideo);
  AdPanel panel{AdKind::RewardedVideo, unit, script.reward_type, script.reward_amount};
  ads.Present(panel, script.watched_to_end, [this, &ads, script](bool watched) {
    ads.Post([this, script, watched] {
      // The reward comes before the close, in the same job. A video left early gives only
      // OnAdClosed.
      if (watched) OnAdRewarded.Invoke(script.reward_type, script.reward_amount);
      OnAdClosed.Invoke();
    });
  });
}

// --- the service -----------------------------------------------------------------

Ads& Ads::Instance() {
  static Ads instance;
  return instance;
}

Ads::Ads() : rewarded_(std::make_unique<RewardedVideoAd>()), worker_(std::make_unique<WorkerThread>()) {}

// Jobs use the members of this object, so the worker goes while they still exist.
Ads::~Ads() { worker_.reset(); }

std::shared_ptr<InterstitialAd> Ads::CreateInterstitial(std::string unit_id) {
  Record("Interstitial.Create unit=" + unit_id);
  return std::make_shared<InterstitialAd>(std::move(unit_id));
}

void Ads::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

void Ads::ScriptNextLoad(AdKind kind, AdLoadScript script) {
  std::lock_guard lock(mutex_);
  load_scripts_[Slot(kind)].push_back(std::move(script));
}

void Ads::ScriptNextShow(AdKind kind, AdShowScript script) {
  std::lock_guard lock(mutex_);
  show_scripts_[Slot(kind)].push_back(std::move(script));
}

AdLoadScript Ads::TakeLoadScript(AdKind kind) {
  std::lock_guard lock(mutex_);
  auto& queue = load_scripts_[Slot(kind)];
  if (queue.empty()) return AdLoadScript{};
  AdLoadScript s = std::move(queue.front());
  queue.pop_front();
  return s;
}

AdShowScript Ads::TakeShowScript(AdKind kind) {
  std::lock_guard lock(mutex_);
  auto& queue = show_scripts_[Slot(kind)];
  if (queue.empty()) return AdShowScript{};
  AdShowScript s = std::move(queue.front());
  queue.pop_front();
  return s;
}

void Ads::Present(const AdPanel& panel, bool headless_watched, std::function<void(bool)> closed) {
  std::shared_ptr<AdPresenter> presenter;
  {
    std::lock_guard lock(mutex_);
    // Copied so the presenter is called without the lock: it may call back into the service, and
    // SetPresenter cannot destroy it during the call.
    presenter = presenter_;
  }
  if (presenter) {
    presenter->Present(panel, std::move(closed));
  } else {
    closed(headless_watched);
  }
}

void Ads::Reset() {
  // Waits before locking, since a running callback may start a load or show that needs mutex_.
  worker_->WaitIdle();
  std::lock_guard lock(mutex_);
  for (auto& q : load_scripts_) q.clear();
  for (auto& q : show_scripts_) q.clear();
  presenter_.reset();
  rewarded_->OnAdLoaded.Clear();
  rewarded_->OnAdFailedToLoad.Clear();
  rewarded_->OnAdClosed.Clear();
  rewarded_->OnAdRewarded.Clear();
  {
    // Taken inside the service's mutex. LoadAd and Show release the video's mutex before they take
    // a script, so the two are not locked in the opposite order.
    std::lock_guard video_lock(rewarded_->mutex_);
    rewarded_->loaded_ = false;
    rewarded_->unit_id_.clear();
  }
  requests_.Clear();
}

}  // namespace platform
