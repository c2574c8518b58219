#include "engine/io/preferences_store.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/move_aside.hpp"
#include "engine/io/text_file.hpp"

namespace engine::io {
namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kPlainKey = "plain";
constexpr const char* kDocumentsKey = "documents";

std::mutex& InstanceMutex() {
  static std::mutex m;
  return m;
}
std::unique_ptr<PreferencesStore>& InstanceSlot() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

}  // namespace

// --- key spaces ------------------------------------------------------------

std::string PreferenceKeys::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it != map.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

std::int32_t PreferenceKeys::GetInt(std::string_view key, std::int32_t fallback) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it != map.end()) {
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  }
  return fallback;
}

float PreferenceKeys::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it != map.end()) {
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
  }
  return fallback;
}

void PreferenceKeys::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(store_->mutex_);
  store_->MapOf(space_).insert_or_assign(std::string(key), std::string(value));
  store_->dirty_ = true;
}

void PreferenceKeys::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(store_->mutex_);
  store_->MapOf(space_).insert_or_assign(std::string(key), value);
  store_->dirty_ = true;
}

void PreferenceKeys::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(store_->mutex_);
  store_->MapOf(space_).insert_or_assign(std::string(key), value);
  store_->dirty_ = true;
}

std::optional<PreferenceValue> PreferenceKeys::Get(std::string_view key) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

void PreferenceKeys::Set(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(store_->mutex_);
  store_->MapOf(space_).insert_or_assign(std::string(key), std::move(value));
  store_->dirty_ = true;
}

bool PreferenceKeys::HasKey(std::string_view key) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  return map.find(key) != map.end();
}

void PreferenceKeys::DeleteKey(std::string_view key) {
  std::lock_guard lock(store_->mutex_);
  auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it != map.end()) {
    map.erase(it);
    store_->dirty_ = true;
  }
}

void PreferenceKeys::DeleteAll() {
  std::lock_guard lock(store_->mutex_);
  auto& map = store_->MapOf(space_);
  if (!map.empty()) store_->dirty_ = true;
  map.clear();
}

std::vector<std::string> PreferenceKeys::Keys() const {
  std::lock_guard lock(store_->mutex_);
  std::vector<std::string> keys;
  for (const auto& [k, v] : store_->MapOf(space_)) keys.push_back(k);
  return keys;
}

// --- the store ---------------------------------------------------------------

PreferencesStore& PreferencesStore::Instance() {
  std::lock_guard lock(InstanceMutex());
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<PreferencesStore>(DataDirectory() / kFileName);
  return *slot;
}

void PreferencesStore::ResetInstance() {
  std::lock_guard lock(InstanceMutex());
  InstanceSlot().reset();
}

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

void PreferencesStore::Reload() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

std::optional<std::filesystem::path> PreferencesStore::MovedAside() const {
  std::lock_guard lock(mutex_);
  return moved_aside_;
}

bool PreferencesStore::HasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

void PreferencesStore::SetWriteFault(std::optional<WriteFault> fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

void PreferencesStore::LoadLocked() {
  plain_.clear();
  documents_.clear();
  dirty_ = false;
  save_blocked_ = false;
  moved_aside_.reset();

  // A temporary file is what a write cut short leaves; the real file is whole.
  std::error_code ec;
  std::filesystem::remove(TemporaryPathFor(file_), ec);

  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  std::optional<std::string> text = ReadTextFile(file_, &error);
  if (!text) {
    // Unreadable for the system (permissions...): never overwrite it.
    save_blocked_ = true;
    log::Warning("Preferences file {} cannot be read ({}); starting with empty preferences", file_.string(), error);
    return;
  }

  Map plain;
  Map documents;
  std::string problem;
  try {
    JsonReadResult read = JsonReader::Read(*text);
    if (!read.value) throw std::runtime_error(read.error);
    const nlohmann::json& doc = *read.value;
    if (!doc.is_object()) throw std::runtime_error("the file does not hold an object");
    auto read_space = [&](const char* name, Map& into) {
      auto it = doc.find(name);
      if (it == doc.end()) return;
      if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
      for (auto& [key, value] : it->items()) {
        if (value.is_string()) {
          into.emplace(key, value.get<std::string>());
        } else if (value.is_number_unsigned()) {
          // Read as unsigned, so that a large one is not taken as negative.
          auto v = value.get<std::uint64_t>();
          if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::runtime_error("\"" + key + "\" is out of the integer range");
          }
          into.emplace(key, static_cast<std::int32_t>(v));
        } else if (value.is_number_integer()) {
          auto v = value.get<std::int64_t>();
          if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            throw std::runtime_error("\"" + key + "\" is out of the integer range");
          }
          into.emplace(key, static_cast<std::int32_t>(v));
        } else if (value.is_number_float()) {
          into.emplace(key, static_cast<float>(value.get<double>()));
        } else {
          throw std::runtime_error("\"" + key + "\" holds neither a text nor a number");
        }
      }
    };
    read_space(kPlainKey, plain);
    read_space(kDocumentsKey, documents);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    MoveAsideLocked(problem);
    return;
  }
  plain_ = std::move(plain);
  documents_ = std::move(documents);
}

void PreferencesStore::MoveAsideLocked(const std::string& reason) {
  MoveAsideResult moved = MoveAside(file_);
  if (!moved.path) {
    save_blocked_ = true;
    log::Warning("Preferences file {} is unreadable ({}) and could not be moved aside ({}); "
                 "starting with empty preferences and leaving the file alone",
                 file_.string(), reason, moved.error);
    return;
  }
  moved_aside_ = moved.path;
  log::Warning("Preferences file {} is unreadable ({}); kept as {}; starting with empty preferences",
               file_.string(), reason, moved.path->string());
}

std::string PreferencesStore::SerialiseLocked() const {
  auto space = [](const Map& map) {
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [key, value] : map) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
              obj[key] = static_cast<double>(v);
            } else {
              obj[key] = v;
            }
          },
          value);
    }
    return obj;
  };
  nlohmann::json doc = nlohmann::json::object();
  doc["version"] = kFormatVersion;
  doc[kPlainKey] = space(plain_);
  doc[kDocumentsKey] = space(documents_);
  // Text that is not UTF-8 is written with replacement characters rather
  // than failing the whole save.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PreferencesStore::Save() {
  std::lock_guard lock(mutex_);
  if (save_blocked_) {
    log::Warning("Preferences not saved: {} could not be read and is left as it is", file_.string());
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string text = SerialiseLocked();
  WriteResult r = WriteFileAtomically(file_, text, fault_ ? &*fault_ : nullptr);
  if (!r.ok) {
    log::Warning("Preferences not saved to {}: {}", file_.string(), r.error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine::io
