#pragma once
// Stand-in for the remote-configuration service. Values are texts by key:
// defaults handed over by the game, and fetched values that count once
// activated. A fetch completes on the service's worker thread, as the real
// one does on a thread of its choosing; moving the continuation to the main
// thread is the caller's business (engine::MainThreadDispatcher).
//
// Where fetched values come from: a local JSON object of keys to values (the
// values file, by default remote_config.json in the data directory; a
// missing file is a fetch that found nothing new), or what a test scripted.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/format_arg.hpp"
#include "platform/request_log.hpp"
#include "platform/worker_thread.hpp"

namespace platform {

enum class FetchStatus { Success, Failure, Cancelled };

struct FetchResult {
  FetchStatus status = FetchStatus::Success;
  std::string error{};
  bool IsFaulted() const { return status == FetchStatus::Failure; }
  bool IsCanceled() const { return status == FetchStatus::Cancelled; }
};

// What the next fetch does, in place of reading the values file.
struct FetchScript {
  bool fail = false;
  bool cancel = false;
  std::string error = "The remote configuration could not be reached";
  // Values the fetch brings (texts, as the service keeps them).
  std::map<std::string, std::string> values{};
  // The fetch waits on the worker until ReleaseHeldFetch().
  bool hold = false;
  std::chrono::milliseconds delay{0};
};

class RemoteConfig {
 public:
  using Continuation = std::function<void(const FetchResult&)>;

  static RemoteConfig& Instance();
  RemoteConfig();
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // Lets a held fetch go, waits for fetches in flight and forgets
  // everything: defaults, values, scripts, the record, the values file.
  void Reset();

  // Replaces the defaults. Numbers and flags are kept as their invariant
  // text ("1000", "0.5", "True").
  void SetDefaults(const std::vector<std::pair<std::string, engine::text::FormatArg>>& defaults);
  // Starts a fetch; `on_complete` runs on the worker thread when it ends.
  // With a cache expiration above zero, a successful fetch younger than it
  // answers again without asking the service.
  void Fetch(std::chrono::seconds cache_expiration, Continuation on_complete);
  // The fetched values become the active ones. False when nothing new was
  // fetched since the last activation.
  bool ActivateFetched();
  // The keys of the defaults and of the active values, sorted.
  std::vector<std::string> Keys() const;
  // The active value, else the default; none when the key is unknown.
  std::optional<std::string> GetValue(std::string_view key) const;
  // GetValue, or the empty text.
  std::string GetString(std::string_view key) const;

  void SetValuesFile(std::filesystem::path file);
  std::filesystem::path ValuesFile() const;

  // Scripts the next fetch (queued: one script per fetch, in order).
  void ScriptFetch(FetchScript script);
  void ReleaseHeldFetch();
  void WaitIdle();
  bool IsWorkerThread() const;
  const RequestLog& Requests() const { return requests_; }

 private:
  struct State;
  FetchResult RunFetch(std::chrono::seconds cache_expiration, std::optional<FetchScript> script);

  std::shared_ptr<State> state_;
  RequestLog requests_;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
