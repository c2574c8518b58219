/*
 * Runs fetches one by one on a worker thread and serves values by key from two maps, active over
 * defaults. Fetch takes the next script, if there is one, and posts RunFetch, which leaves its
 * values in a waiting place; they become visible to GetValue only when ActivateFetched moves them
 * over. All of this sits in a shared State guarded by its mutex, and a condition variable lets
 * other threads release a fetch that is held on the worker.
 */
#include "platform/remote_config/remote_config.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/text_file.hpp"
#include "engine/text/composite_format.hpp"
#include "engine/text/number_format.hpp"

namespace platform {

struct RemoteConfig::State {
  mutable std::mutex mutex;
  std::condition_variable released;
  std::map<std::string, std::string, std::less<>> defaults;
  std::map<std::string, std::string, std::less<>> active;
  // No map and an empty map differ: without one ActivateFetched returns false, while an empty one
  // replaces the active values.
  std::optional<std::map<std::string, std::string, std::less<>>> fetched;  // not yet activated
  std::deque<FetchScript> scripts;
  std::optional<std::filesystem::path> values_file;
  std::optional<std::chrono::steady_clock::time_point> last_success;
  int releases = 0;  // held fetches allowed to go on
};

namespace {

// 4 << 20 is 4194304 bytes, or 4 MiB.
constexpr std::size_t kMaxValuesBytes = std::size_t{4} << 20;

// Strings come out without quotes; null, arrays and objects as compact JSON. Unsigned is tested
// before integer because the library counts unsigned numbers as integers too, and one above the
// signed 64-bit range would not fit the second branch.
std::string JsonValueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number_float()) return engine::text::FormatNumber(v.get<double>());
  return v.dump();
}

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
  static RemoteConfig instance;
  return instance;
}

RemoteConfig::RemoteConfig() : state_(std::make_shared<State>()), worker_(std::make_unique<WorkerThread>()) {}

RemoteConfig::~RemoteConfig() {
  // A held fetch blocks the worker inside RunFetch, so it must be let go before the worker is torn
  // down. The large count covers further held fetches still in the queue.
  ReleaseHeldFetch();
  {
    std::lock_guard lock(state_->mutex);
    state_->releases = 1 << 20;
  }
  state_->released.notify_all();
  worker_.reset();
}

void RemoteConfig::Reset() {
  {
    std::lock_guard lock(state_->mutex);
    state_->releases = 1 << 20;
  }
  state_->released.notify_all();
  // The wait happens outside the lock, since a running fetch needs the mutex to finish. Only then
  // is the state swapped, because RunFetch reads state_ on the worker. The new state has no
  // releases, so a later held fetch waits again.
  worker_->WaitIdle();
  state_ = std::make_shared<State>();
  requests_.Clear();
}

void RemoteConfig::SetDefaults(const std::vector<std::pair<std::string, engine::text::FormatArg>>& defaults) {
  requests_.Record("SetDefaults count=" + std::to_string(defaults.size()));
  std::lock_guard lock(state_->mutex);
  state_->defaults.clear();
  // A key given twice keeps its last value.
  for (const auto& [key, value] : defaults) state_->defaults[key] = engine::text::FormatValue(value, "");
}

void RemoteConfig::Fetch(std::chrono::seconds cache_expiration, Continuation on_complete) {
  requests_.Record("Fetch cache=" + std::to_string(cache_expiration.count()) + "s");
  // The script is taken here, on the calling thread, so scripts match fetches in the order of the
  // Fetch calls, however late the worker gets to them.
  std::optional<FetchScript> script;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->scripts.empty()) {
      script = std::move(state_->scripts.front());
      state_->scripts.pop_front();
    }
  }
  worker_->Post([this, cache_expiration, script = std::move(script), on_complete = std::move(on_complete)] {
    FetchResult result = RunFetch(cache_expiration, script);
    if (on_complete) on_complete(result);
  });
}

FetchResult RemoteConfig::RunFetch(std::chrono::seconds cache_expiration, std::optional<FetchScript> script) {
  std::shared_ptr<State> state = state_;
  if (script && script->hold) {
    std::unique_lock lock(state->mutex);
    // The wait gives up the mutex while it blocks. Each held fetch uses up one release: with two
    // held and one release, the second keeps waiting.
    state->released.wait(lock, [&] { return state->releases > 0; });
    --state->releases;
  }
  if (script && script->delay.count() > 0) std::this_thread::sleep_for(script->delay);

  {
    std::lock_guard lock(state->mutex);
    // A scripted fetch passes the cache by. With an expiration of 3600 s, a fetch 10 s after a
    // success returns Success here and leaves the fetched values as they were.
    if (!script && cache_expiration.count() > 0 && state->last_success &&
        std::chrono::steady_clock::now() - *state->last_success < cache_expiration) {
      return FetchResult{};  // answered from the cache: nothing new
    }
  }
  // Cancel wins when a script sets both flags. Neither outcome touches the fetched values or the
  // time of the last success.
  if (script && script->cancel) return FetchResult{FetchStatus::Cancelled, "The fetch was cancelled"};
  if (script && script->fail) return FetchResult{FetchStatus::Failure, script->error};

  std::map<std::string, std::string, std::less<>> values;
  if (script) {
    values.insert(script->values.begin(), script->values.end());
  } else {
    // ValuesFile takes the mutex, so it must not be held here. The path is looked up when the
    // fetch runs, not when it was asked for.
    std::filesystem::path file = ValuesFile();
    std::error_code ec;
    // The error code keeps this from throwing; a path that cannot be checked counts as missing.
    if (std::filesystem::exists(file, ec)) {
      std::string error;
      // Bounded in size and depth: nothing in the file can exhaust the
      // service thread's stack or the memory.
      std::optional<std::string> text = engine::io::ReadTextFile(file, &error, kMaxValuesBytes);
      if (!text) return FetchResult{FetchStatus::Failure, error};
      engine::io::JsonReadResult read = engine::io::JsonReader::Read(text.value());
      if (!read.value || !read.value->is_object()) {
        return FetchResult{FetchStatus::Failure, "The remote values file " + file.string() + " is not a JSON object" +
                                                     (read.value ? std::string() : " (" + read.error + ")")};
      }
      for (auto& [key, value] : read.value->items()) values[key] = JsonValueText(value);
    }
  }
  std::lock_guard lock(state->mutex);
  // Replaces values still waiting for activation instead of merging with them. A scripted success
  // also starts the cache time for later fetches.
  state->fetched = std::move(values);
  state->last_success = std::chrono::steady_clock::now();
  return FetchResult{};
}

bool RemoteConfig::ActivateFetched() {
  requests_.Record("Activate");
  std::lock_guard lock(state_->mutex);
  if (!state_->fetched) return false;
  // The active map is replaced whole, so a key absent from the new values falls back to its
  // default.
  state_->active = std::move(*state_->fetched);
  state_->fetched.reset();
  return true;
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::lock_guard lock(state_->mutex);
  // The set lists a key once even when it has both a default and an active value, and gives the
  // sorted order.
  std::set<std::string> keys;
  for (const auto& [k, v] : state_->defaults) keys.insert(k);
  for (const auto& [k, v] : state_->active) keys.insert(k);
  return {keys.begin(), keys.end()};
}

std::optional<std::string> RemoteConfig::GetValue(std::string_view key) const {
  std::lock_guard lock(state_->mutex);
  if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
  return std::nullopt;
}

std::string RemoteConfig::GetString(std::string_view key) const { return GetValue(key).value_or(std::string()); }

void RemoteConfig::SetValuesFile(std::filesystem::path file) {
  std::lock_guard lock(state_->mutex);
  state_->values_file = std::move(file);
}

std::filesystem::path RemoteConfig::ValuesFile() const {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->values_file) return *state_->values_file;
  }
  return engine::io::DataDirectory() / "remote_config.json";
}

void RemoteConfig::ScriptFetch(FetchScript script) {
  std::lock_guard lock(state_->mutex);
  state_->scripts.push_back(std::move(script));
}

void RemoteConfig::ReleaseHeldFetch() {
  {
    std::lock_guard lock(state_->mutex);
    // Releases are counted, so one given before a held fetch starts is kept and lets that fetch
    // through at once.
    ++state_->releases;
  }
  state_->released.notify_all();
}

void RemoteConfig::WaitIdle() { worker_->WaitIdle(); }

bool RemoteConfig::IsWorkerThread() const { return worker_->IsCurrent(); }

}  // namespace platform
