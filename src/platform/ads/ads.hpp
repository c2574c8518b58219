#pragma once
// Stand-in for the mobile advertising service: interstitials made by unit
// id and the one rewarded-video object, with load, is-loaded and show, and
// their callbacks (loaded, failed to load with a message, closed, rewarded
// with a type and an amount), all called on the service's worker thread as
// the real service may do. Tests script whether a load fills and what a
// show pays; every request is recorded.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/ad_presenter.hpp"
#include "platform/ads/ad_request.hpp"
#include "platform/callback_list.hpp"
#include "platform/request_log.hpp"
#include "platform/worker_thread.hpp"

namespace platform {

struct AdLoadScript {
  bool fill = true;
  std::string message = "No fill";
};

// What the next show of a kind does when no presenter is installed, and
// what a rewarded video pays.
struct AdShowScript {
  bool watched_to_end = true;
  std::string reward_type = "Sugar";
  int reward_amount = 500;
};

class Ads;

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  const std::string& UnitId() const { return unit_id_; }
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();

  CallbackList<> OnAdLoaded;
  CallbackList<std::string> OnAdFailedToLoad;
  CallbackList<> OnAdClosed;

  explicit InterstitialAd(std::string unit_id) : unit_id_(std::move(unit_id)) {}

 private:
  std::string unit_id_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
  friend class Ads;
};

class RewardedVideoAd {
 public:
  void LoadAd(const AdRequest& request, const std::string& unit_id);
  bool IsLoaded() const;
  void Show();

  CallbackList<> OnAdLoaded;
  CallbackList<std::string> OnAdFailedToLoad;
  CallbackList<> OnAdClosed;
  CallbackList<std::string, int> OnAdRewarded;

 private:
  mutable std::mutex mutex_;
  bool loaded_ = false;
  std::string unit_id_;
  friend class Ads;
};

class Ads {
 public:
  static Ads& Instance();
  Ads();
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unit_id);
  // The service's single rewarded-video object.
  RewardedVideoAd& RewardedVideo() { return *rewarded_; }

  // Null: headless, adverts close at once.
  void SetPresenter(std::shared_ptr<AdPresenter> presenter);

  // Queued per kind: one script per load or show, in order; without one a
  // load fills and a show is watched to the end and pays the default.
  void ScriptNextLoad(AdKind kind, AdLoadScript script);
  void ScriptNextShow(AdKind kind, AdShowScript script);

  // Waits for the callbacks in flight, then forgets scripts, the record,
  // the presenter and the rewarded video's callbacks.
  void Reset();
  void WaitIdle() { worker_->WaitIdle(); }
  bool IsWorkerThread() const { return worker_->IsCurrent(); }
  const RequestLog& Requests() const { return requests_; }

 private:
  friend class InterstitialAd;
  friend class RewardedVideoAd;

  AdLoadScript TakeLoadScript(AdKind kind);
  AdShowScript TakeShowScript(AdKind kind);
  void Present(const AdPanel& panel, bool headless_watched, std::function<void(bool)> closed);
  void Post(std::function<void()> job) { worker_->Post(std::move(job)); }
  void Record(std::string line) { requests_.Record(std::move(line)); }

  std::mutex mutex_;
  std::deque<AdLoadScript> load_scripts_[2];
  std::deque<AdShowScript> show_scripts_[2];
  std::shared_ptr<AdPresenter> presenter_;
  std::unique_ptr<RewardedVideoAd> rewarded_;
  RequestLog requests_;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
