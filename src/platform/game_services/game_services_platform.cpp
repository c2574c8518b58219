/*
 * Keeps a player's achievements by joining a catalogue of definitions with a saved record of
 * progress. Both are read on first need by EnsureLoadedLocked, and the methods named Locked expect
 * mutex_ to be held. A change needs a successful Authenticate first; Report then applies it and
 * saves the whole record before returning. Answers to callers take another path, through the
 * worker to the main thread dispatcher.
 */
#include "platform/game_services/game_services_platform.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/move_aside.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/text_file.hpp"

namespace platform {
namespace {

// A value of the given JSON kind under `key`, or `fallback` when absent;
// any other kind is an error (the file is then not what this game wrote).
template <class T>
T Typed(const nlohmann::json& object, const char* key, T fallback, bool (nlohmann::json::*is)() const noexcept,
        std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!((*it).*is)()) {
    // The first error is kept and the fallback returned, so a caller can read several fields and
    // test the error once.
    if (error.empty()) error = std::string("\"") + key + "\" holds " + it->type_name();
    return fallback;
  }
  return it->get<T>();
}

// An absent key counts as 0. Whole numbers from 0 to 1,000,000 pass, so the result fits an int;
// 1,000,001, -1 and 2.0 are errors. An unsigned value too big for 64 signed bits turns negative in
// the conversion and is refused too.
int Steps(const nlohmann::json& object, const char* key, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1'000'000) {
    if (error.empty()) error = std::string("\"") + key + "\" is not a step count";
    return 0;
  }
  return it->get<int>();
}

std::optional<nlohmann::json> ReadObjectFile(const std::filesystem::path& file, std::string& error) {
  const engine::io::JsonLimits limits;
  std::optional<std::string> text = engine::io::ReadTextFile(file, &error, limits.maxBytes);
  if (!text) return std::nullopt;
  engine::io::JsonReadResult read = engine::io::JsonReader::Read(*text, limits);
  if (!read.value) {
    error = read.error;
    return std::nullopt;
  }
  // An array or a bare number is valid JSON, but the callers look up keys straight away.
  if (!read.value->is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  // The value is a member of a local, which a plain return would copy, so the move spares a copy
  // of the whole document.
  return std::move(read.value);
}

// All or nothing: one bad entry rejects the whole catalogue, so a caller never gets a partial
// list.
std::optional<std::vector<AchievementDefinition>> ReadCatalogue(const std::filesystem::path& file, std::string& error) {
  std::optional<nlohmann::json> doc = ReadObjectFile(file, error);
  if (!doc) return std::nullopt;
  auto list = doc->find("achievements");
  if (list == doc->end() || !list->is_array()) {
    error = "expected an object with an \"achievements\" array";
    return std::nullopt;
  }
  std::vector<AchievementDefinition> out;
  for (const auto& a : *list) {
    if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) {
      error = "every achievement needs a text \"id\"";
      return std::nullopt;
    }
    AchievementDefinition def;
    def.id = a["id"].get<std::string>();
    def.name = Typed<std::string>(a, "name", def.id, &nlohmann::json::is_string, error);
    def.incremental = Typed<bool>(a, "incremental", false, &nlohmann::json::is_boolean, error);
    // An incremental achievement has at least one step: with total_steps absent or 0 it gets 1,
    // and the first increment unlocks it. For the others total_steps is not even read.
    def.total_steps = def.incremental ? std::max(1, Steps(a, "total_steps", error)) : 0;
    def.hidden = Typed<bool>(a, "hidden", false, &nlohmann::json::is_boolean, error);
    // Tested per entry, so the message can name the achievement whose field was wrong.
    if (!error.empty()) {
      error = "achievement \"" + def.id + "\": " + error;
      return std::nullopt;
    }
    out.push_back(std::move(def));
  }
  return out;
}

}  // namespace

GameServicesPlatform& GameServicesPlatform::Instance() {
  static GameServicesPlatform instance;
  return instance;
}

GameServicesPlatform::GameServicesPlatform() : worker_(std::make_unique<WorkerThread>()) {}
// Worker jobs lock mutex_ and change the state here, so the worker ends before the members do.
GameServicesPlatform::~GameServicesPlatform() { worker_.reset(); }

// Nothing new is made: this is the shared dispatcher on which the answers are queued.
engine::MainThreadDispatcher& GameServicesPlatform::CreateMainThreadDispatcher() {
  requests_.Record("CreateMainThreadDispatcher");
  return engine::MainThreadDispatcher::Instance();
}

void GameServicesPlatform::Initialize() { requests_.Record("Initialize"); }
void GameServicesPlatform::SetDebugLog(bool enabled) {
  requests_.Record(std::string("SetDebugLog ") + (enabled ? "on" : "off"));
}
void GameServicesPlatform::Activate() { requests_.Record("Activate"); }

std::filesystem::path GameServicesPlatform::DefaultCatalogueFile() {
  return engine::io::Resources::Root() / "game_services" / "achievements.json";
}

std::filesystem::path GameServicesPlatform::StateFile() const {
  return engine::io::DataDirectory() / kStateFileName;
}

// Set before the first use, this keeps the default file from being read. Set later, it replaces
// the definitions but leaves the progress, which is matched by id.
void GameServicesPlatform::SetCatalogue(std::vector<AchievementDefinition> catalogue) {
  std::lock_guard lock(mutex_);
  catalogue_ = std::move(catalogue);
  catalogue_set_ = true;
}

// The file is read without the lock, and a failed read leaves the current catalogue in place.
bool GameServicesPlatform::LoadCatalogue(const std::filesystem::path& file) {
  std::string error;
  auto catalogue = ReadCatalogue(file, error);
  if (!catalogue) {
    engine::log::Warning("Achievement catalogue {} not read: {}", file.string(), error);
    return false;
  }
  SetCatalogue(std::move(*catalogue));
  return true;
}

void GameServicesPlatform::EnsureLoadedLocked() const {
  if (loaded_) return;
  // Set before the work, so a bad file is reported once and not read again at each call until
  // Reset.
  loaded_ = true;
  if (!catalogue_set_) {
    std::filesystem::path file = DefaultCatalogueFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      std::string error;
      if (auto catalogue = ReadCatalogue(file, error)) {
        catalogue_ = std::move(*catalogue);
      } else {
        engine::log::Warning("Achievement catalogue {} not read: {}", file.string(), error);
      }
    }
    // Set even if the default file is missing or bad. The catalogue is then empty and each id is
    // unknown until one is supplied.
    catalogue_set_ = true;
  }
  std::filesystem::path state = StateFile();
  std::error_code ec;
  if (!std::filesystem::exists(state, ec)) return;
  std::string error;
  bool signedIn = false;
  // Filled apart from the members and moved in only at the end, so a record that turns bad halfway
  // leaves no partial progress or sign-in behind.
  std::map<std::string, Progress, std::less<>> progress;
  if (std::optional<nlohmann::json> doc = ReadObjectFile(state, error)) {
    signedIn = Typed<bool>(*doc, "signed_in", false, &nlohmann::json::is_boolean, error);
    if (auto list = doc->find("achievements"); list != doc->end() && error.empty()) {
      // The error also stops the loop below before its first step, as its condition tests for it.
      if (!list->is_object()) error = "\"achievements\" is not an object";
      for (auto it = list->begin(); error.empty() && it != list->end(); ++it) {
        if (!it->is_object()) {
          error = "achievement \"" + it.key() + "\" is not an object";
          break;
        }
        // Braces evaluate from left to right, so with several bad fields the error names the first
        // in the order steps, unlocked, revealed.
        Progress p{Steps(*it, "steps", error), Typed<bool>(*it, "unlocked", false, &nlohmann::json::is_boolean, error),
                   Typed<bool>(*it, "revealed", false, &nlohmann::json::is_boolean, error)};
        if (!error.empty()) error = "achievement \"" + it.key() + "\": " + error;
        // The id is not checked against the catalogue. Progress of an achievement no longer listed
        // is kept and saved again, and shows up if the id returns.
        progress[it.key()] = p;
      }
    }
  } else if (error.empty()) {
    // A failed read may come without a text; this one makes sure the test below sees the failure.
    error = "unreadable";
  }
  if (!error.empty()) {
    // Not what this game wrote: kept whole for a look, as the preferences
    // are, and the player starts signed out (a silent sign-in fails). A
    // file that cannot even be moved is never written over.
    engine::io::MoveAsideResult moved = engine::io::MoveAside(state);
    if (moved.path) {
      engine::log::Warning("Game services record {} is unreadable ({}); kept as {}; starting signed out", state.string(),
                           error, moved.path->string());
    } else {
      // From here until Reset, SaveLocked writes nothing, so changes last in memory only.
      state_blocked_ = true;
      engine::log::Warning("Game services record {} is unreadable ({}) and could not be moved aside ({}); starting "
                           "signed out and leaving the file alone",
                           state.string(), error, moved.error);
    }
    return;
  }
  remembered_sign_in_ = signedIn;
  progress_ = std::move(progress);
}

// Writes the full record each time, not a difference. A change whose save failed stays in memory
// and goes out with the next save that works.
void GameServicesPlatform::SaveLocked() const {
  nlohmann::json doc;
  doc["signed_in"] = remembered_sign_in_;
  nlohmann::json achievements = nlohmann::json::object();
  for (const auto& [id, p] : progress_) {
    achievements[id] = {{"steps", p.steps}, {"unlocked", p.unlocked}, {"revealed", p.revealed}};
  }
  doc["achievements"] = std::move(achievements);
  if (state_blocked_) {
    engine::log::Warning("Game services record not saved: {} could not be read and is left as it is",
                         StateFile().string());
    return;
  }
  engine::io::EnsureDataDirectory();
  auto r = engine::io::WriteFileAtomically(StateFile(), doc.dump(2) + "\n");
  if (!r.ok) engine::log::Warning("Game services record not saved: {}", r.error);
}

// With duplicate ids the first definition wins. The pointer leads into catalogue_, which
// SetCatalogue replaces, so it must not be used after mutex_ is released.
const AchievementDefinition* GameServicesPlatform::FindLocked(std::string_view id) const {
  for (const auto& def : catalogue_) {
    if (def.id == id) return &def;
  }
  return nullptr;
}

Achievement GameServicesPlatform::MakeLocked(const AchievementDefinition& def) const {
  Progress p;
  if (auto it = progress_.find(def.id); it != progress_.end()) p = it->second;
  Achievement a;
  a.id = def.id;
  a.name = def.name;
  a.is_incremental = def.incremental;
  a.total_steps = def.total_steps;
  // Capped for a catalogue whose total has shrunk: 30 saved steps against a new total of 20 show
  // as 20. The saved count is not changed here.
  a.current_steps = def.incremental ? std::min(p.steps, def.total_steps) : 0;
  a.is_unlocked = p.unlocked;
  // Unlocking shows a hidden achievement even if the record does not mark it as revealed.
  a.is_revealed = !def.hidden || p.revealed || p.unlocked;
  return a;
}

// Without a callback nothing is posted. Otherwise the worker only passes the answer on, and done
// itself runs from the main thread's queue.
void GameServicesPlatform::Answer(Done done, bool success) {
  if (!done) return;
  worker_->Post([done = std::move(done), success] {
    engine::MainThreadDispatcher::Instance().Enqueue([done, success] { done(success); });
  });
}

void GameServicesPlatform::Authenticate(bool silent, Done callback) {
  requests_.Record(std::string("Authenticate ") + (silent ? "silent" : "interactive"));
  std::optional<SignInScript> script;
  {
    std::lock_guard lock(mutex_);
    if (!sign_in_scripts_.empty()) {
      // Taken on the caller's thread, so overlapping sign-ins get their scripts in the order of
      // the calls.
      script = sign_in_scripts_.front();
      sign_in_scripts_.pop_front();
    }
  }
  worker_->Post([this, silent, script, callback = std::move(callback)] {
    bool success = false;
    {
      std::lock_guard lock(mutex_);
      // Must come before remembered_sign_in_ is read below, as that value comes from the record.
      EnsureLoadedLocked();
      // A script decides if there is one. Otherwise an interactive sign-in succeeds, and a silent
      // one succeeds only if the player was still signed in according to the record.
      success = script ? script->succeed : (!silent || remembered_sign_in_);
      // A failed attempt changes nothing, so a player who is already signed in stays so.
      if (success) {
        signed_in_ = true;
        if (!remembered_sign_in_) {
          remembered_sign_in_ = true;
          SaveLocked();
        }
      }
    }
    if (callback) engine::MainThreadDispatcher::Instance().Enqueue([callback, success] { callback(success); });
  });
}

void GameServicesPlatform::SignOut() {
  requests_.Record("SignOut");
  std::lock_guard lock(mutex_);
  // Without this, a sign-out as the first call would see remembered_sign_in_ as false and skip the
  // save, and a record that says signed in would let the next silent sign-in succeed.
  EnsureLoadedLocked();
  signed_in_ = false;
  if (remembered_sign_in_) {
    remembered_sign_in_ = false;
    SaveLocked();
  }
}

bool GameServicesPlatform::IsAuthenticated() const {
  std::lock_guard lock(mutex_);
  // Does not load the record: a remembered sign-in counts only once Authenticate has succeeded.
  return signed_in_;
}

std::optional<Achievement> GameServicesPlatform::GetAchievement(std::string_view id) const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  const AchievementDefinition* def = FindLocked(id);
  // Reading needs no sign-in, and an unknown id gives an empty result without a warning.
  if (!def) return std::nullopt;
  return MakeLocked(*def);
}

std::vector<Achievement> GameServicesPlatform::Achievements() const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  std::vector<Achievement> out;
  for (const auto& def : catalogue_) out.push_back(MakeLocked(def));
  return out;
}

// Changes are made at once (a read right after sees them); the answer
// reaches the main thread later, like the platform's.
void GameServicesPlatform::Report(std::string_view op, std::string_view id, Done done,
                                  const std::function<void(const AchievementDefinition&, Progress&)>& change) {
  requests_.Record(std::string(op) + " " + std::string(id));
  bool success = false;
  {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    const AchievementDefinition* def = FindLocked(id);
    // Tested before the id, so a signed-out call with an unknown id is recorded as refused and
    // logs no warning.
    if (!signed_in_) {
      requests_.Record(std::string(op) + " " + std::string(id) + " refused: signed out");
    } else if (!def) {
      engine::log::Warning("Game services: no achievement with the id \"{}\"", id);
    } else {
      // The lookup creates an entry on first use. The change runs under mutex_, so it must not
      // call this class's locking methods. Even if it alters nothing, the record is saved and the
      // answer is success.
      change(*def, progress_[def->id]);
      SaveLocked();
      success = true;
    }
  }
  Answer(std::move(done), success);
}

void GameServicesPlatform::Unlock(std::string_view id, Done done) {
  Report("Unlock", id, std::move(done), [](const AchievementDefinition& def, Progress& p) {
    p.unlocked = true;
    p.revealed = true;
    // Fills the count, so an unlocked achievement of 10 steps reads 10 of 10.
    if (def.incremental) p.steps = def.total_steps;
  });
}

void GameServicesPlatform::Increment(std::string_view id, int steps, Done done) {
  Report("Increment", id, std::move(done), [steps](const AchievementDefinition& def, Progress& p) {
    // Such a call is ignored but still answered with success.
    if (!def.incremental || p.unlocked || steps <= 0) return;
    // With a total of 10 and 8 steps done, adding 5 stops at 10, and the test below then unlocks
    // it.
    p.steps = std::min(def.total_steps, p.steps + steps);
    p.revealed = true;
    if (p.steps >= def.total_steps) p.unlocked = true;
  });
}

void GameServicesPlatform::Reveal(std::string_view id, Done done) {
  Report("Reveal", id, std::move(done), [](const AchievementDefinition&, Progress& p) { p.revealed = true; });
}

void GameServicesPlatform::ShowAchievementsUI() {
  requests_.Record("ShowAchievementsUI");
  std::shared_ptr<AchievementsPresenter> presenter;
  {
    std::lock_guard lock(mutex_);
    presenter = presenter_;
  }
  // Called after the lock is released, because Achievements takes mutex_ itself. The copied
  // pointer keeps the presenter alive meanwhile.
  if (presenter) presenter->ShowAchievements(Achievements());
}

void GameServicesPlatform::SetPresenter(std::shared_ptr<AchievementsPresenter> presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

void GameServicesPlatform::ScriptSignIn(SignInScript script) {
  std::lock_guard lock(mutex_);
  sign_in_scripts_.push_back(script);
}

void GameServicesPlatform::Reset() {
  // Before the lock, since a pending sign-in job needs mutex_ to finish. Answers already queued
  // for the main thread are not withdrawn.
  worker_->WaitIdle();
  std::lock_guard lock(mutex_);
  // The next use reads the files again. The record on disk is not deleted, so saved progress and a
  // remembered sign-in come back unless the file is removed.
  loaded_ = false;
  catalogue_set_ = false;
  catalogue_.clear();
  progress_.clear();
  remembered_sign_in_ = false;
  state_blocked_ = false;
  signed_in_ = false;
  sign_in_scripts_.clear();
  presenter_.reset();
  requests_.Clear();
}

}  // namespace platform
