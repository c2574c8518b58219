#pragma once
// Stand-in for the game-services platform: sign-in (silent or interactive)
// and sign-out, and the player's achievements by id (unlock, increment,
// reveal), kept in game_services.json in the data directory.
//
// Answers are worked out on the platform's worker thread and handed to the
// main thread through engine::MainThreadDispatcher, so sign-in and report
// callbacks run on the main thread at the next drain, as the real
// platform's own dispatcher does.
//
// By default a silent sign-in succeeds when the player signed in before and
// did not sign out; an interactive one succeeds (tests can script a refusal).
// The achievements the platform knows come from a catalogue
// (assets/game_services/achievements.json, or SetCatalogue).

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/main_thread_dispatcher.hpp"
#include "platform/game_services/achievement.hpp"
#include "platform/request_log.hpp"
#include "platform/worker_thread.hpp"

namespace platform {

struct SignInScript {
  bool succeed = true;
};

class GameServicesPlatform {
 public:
  using Done = std::function<void(bool success)>;
  static constexpr const char* kStateFileName = "game_services.json";

  static GameServicesPlatform& Instance();
  GameServicesPlatform();
  ~GameServicesPlatform();
  GameServicesPlatform(const GameServicesPlatform&) = delete;
  GameServicesPlatform& operator=(const GameServicesPlatform&) = delete;

  // Set-up as the game performs it; recorded, no further effect.
  engine::MainThreadDispatcher& CreateMainThreadDispatcher();
  void Initialize();
  void SetDebugLog(bool enabled);
  void Activate();

  void Authenticate(bool silent, Done callback);
  void SignOut();
  bool IsAuthenticated() const;

  std::optional<Achievement> GetAchievement(std::string_view id) const;
  std::vector<Achievement> Achievements() const;
  // Refused (false) while signed out and for an id the platform does not know.
  void Unlock(std::string_view id, Done done = {});
  void Increment(std::string_view id, int steps, Done done = {});
  void Reveal(std::string_view id, Done done = {});
  void ShowAchievementsUI();
  void SetPresenter(std::shared_ptr<AchievementsPresenter> presenter);

  void SetCatalogue(std::vector<AchievementDefinition> catalogue);
  // False (and a warning) when the file does not read.
  bool LoadCatalogue(const std::filesystem::path& file);
  // The shipped catalogue, game_services/achievements.json in the game's
  // assets folder (the one scenes and resources come from).
  static std::filesystem::path DefaultCatalogueFile();

  void ScriptSignIn(SignInScript script);
  // Waits for the worker; the answers are then queued on the dispatcher.
  void WaitIdle() { worker_->WaitIdle(); }
  bool IsWorkerThread() const { return worker_->IsCurrent(); }
  const RequestLog& Requests() const { return requests_; }
  std::filesystem::path StateFile() const;
  // Waits for the worker, then forgets everything in memory (the state file
  // is read again at next use, from the data directory current then).
  void Reset();

 private:
  struct Progress {
    int steps = 0;
    bool unlocked = false;
    bool revealed = false;
  };
  void EnsureLoadedLocked() const;
  void SaveLocked() const;
  Achievement MakeLocked(const AchievementDefinition& def) const;
  const AchievementDefinition* FindLocked(std::string_view id) const;
  void Answer(Done done, bool success);
  void Report(std::string_view op, std::string_view id, Done done,
              const std::function<void(const AchievementDefinition&, Progress&)>& change);

  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable bool catalogue_set_ = false;
  mutable std::vector<AchievementDefinition> catalogue_;
  mutable std::map<std::string, Progress, std::less<>> progress_;
  mutable bool remembered_sign_in_ = false;
  mutable bool state_blocked_ = false;  // the record could not be moved aside
  bool signed_in_ = false;
  std::deque<SignInScript> sign_in_scripts_;
  std::shared_ptr<AchievementsPresenter> presenter_;
  RequestLog requests_;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
