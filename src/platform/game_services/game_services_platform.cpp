#include "platform/game_services/game_services_platform.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/text_file.hpp"

namespace platform {
namespace {

std::optional<std::vector<AchievementDefinition>> ReadCatalogue(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = engine::io::ReadTextFile(file, &error);
  if (!text) return std::nullopt;
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("achievements") || !doc["achievements"].is_array()) {
    error = "expected an object with an \"achievements\" array";
    return std::nullopt;
  }
  std::vector<AchievementDefinition> out;
  for (const auto& a : doc["achievements"]) {
    if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) {
      error = "every achievement needs a text \"id\"";
      return std::nullopt;
    }
    AchievementDefinition def;
    def.id = a["id"].get<std::string>();
    def.name = a.value("name", def.id);
    def.incremental = a.value("incremental", false);
    def.total_steps = def.incremental ? std::max(1, a.value("total_steps", 1)) : 0;
    def.hidden = a.value("hidden", false);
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
GameServicesPlatform::~GameServicesPlatform() { worker_.reset(); }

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
  const char* assets = std::getenv("TDQ_ASSETS");
  std::filesystem::path root = assets != nullptr && assets[0] != '\0' ? std::filesystem::path(assets) : "assets";
  return root / "game_services" / "achievements.json";
}

std::filesystem::path GameServicesPlatform::StateFile() const {
  return engine::io::DataDirectory() / kStateFileName;
}

void GameServicesPlatform::SetCatalogue(std::vector<AchievementDefinition> catalogue) {
  std::lock_guard lock(mutex_);
  catalogue_ = std::move(catalogue);
  catalogue_set_ = true;
}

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
    catalogue_set_ = true;
  }
  std::filesystem::path state = StateFile();
  std::error_code ec;
  if (!std::filesystem::exists(state, ec)) return;
  std::string error;
  std::optional<std::string> text = engine::io::ReadTextFile(state, &error);
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || doc.is_discarded() || !doc.is_object()) {
    // Kept for a look, as the preferences are: the player's record is not thrown away.
    std::filesystem::path aside = state;
    aside += ".unreadable";
    std::filesystem::rename(state, aside, ec);
    engine::log::Warning("Game services record {} is unreadable; kept as {}; starting afresh", state.string(),
                         aside.string());
    return;
  }
  remembered_sign_in_ = doc.value("signed_in", false);
  if (doc.contains("achievements") && doc["achievements"].is_object()) {
    for (auto& [id, p] : doc["achievements"].items()) {
      if (!p.is_object()) continue;
      progress_[id] = Progress{p.value("steps", 0), p.value("unlocked", false), p.value("revealed", false)};
    }
  }
}

void GameServicesPlatform::SaveLocked() const {
  nlohmann::json doc;
  doc["signed_in"] = remembered_sign_in_;
  nlohmann::json achievements = nlohmann::json::object();
  for (const auto& [id, p] : progress_) {
    achievements[id] = {{"steps", p.steps}, {"unlocked", p.unlocked}, {"revealed", p.revealed}};
  }
  doc["achievements"] = std::move(achievements);
  engine::io::EnsureDataDirectory();
  auto r = engine::io::WriteFileAtomically(StateFile(), doc.dump(2) + "\n");
  if (!r.ok) engine::log::Warning("Game services record not saved: {}", r.error);
}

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
  a.current_steps = def.incremental ? std::min(p.steps, def.total_steps) : 0;
  a.is_unlocked = p.unlocked;
  a.is_revealed = !def.hidden || p.revealed || p.unlocked;
  return a;
}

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
      script = sign_in_scripts_.front();
      sign_in_scripts_.pop_front();
    }
  }
  worker_->Post([this, silent, script, callback = std::move(callback)] {
    bool success = false;
    {
      std::lock_guard lock(mutex_);
      EnsureLoadedLocked();
      success = script ? script->succeed : (!silent || remembered_sign_in_);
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
  EnsureLoadedLocked();
  signed_in_ = false;
  if (remembered_sign_in_) {
    remembered_sign_in_ = false;
    SaveLocked();
  }
}

bool GameServicesPlatform::IsAuthenticated() const {
  std::lock_guard lock(mutex_);
  return signed_in_;
}

std::optional<Achievement> GameServicesPlatform::GetAchievement(std::string_view id) const {
  std::lock_guard lock(mutex_);
  EnsureLoadedLocked();
  const AchievementDefinition* def = FindLocked(id);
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
    if (!signed_in_) {
      requests_.Record(std::string(op) + " " + std::string(id) + " refused: signed out");
    } else if (!def) {
      engine::log::Warning("Game services: no achievement with the id \"{}\"", id);
    } else {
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
    if (def.incremental) p.steps = def.total_steps;
  });
}

void GameServicesPlatform::Increment(std::string_view id, int steps, Done done) {
  Report("Increment", id, std::move(done), [steps](const AchievementDefinition& def, Progress& p) {
    if (!def.incremental || p.unlocked || steps <= 0) return;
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
  worker_->WaitIdle();
  std::lock_guard lock(mutex_);
  loaded_ = false;
  catalogue_set_ = false;
  catalogue_.clear();
  progress_.clear();
  remembered_sign_in_ = false;
  signed_in_ = false;
  sign_in_scripts_.clear();
  presenter_.reset();
  requests_.Clear();
}

}  // namespace platform
