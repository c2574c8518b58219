/*
 * Holds two key spaces of typed preferences in memory and moves them to and from one JSON file.
 * PreferenceKeys is a view that locks the store's mutex_ while it works on the maps, and marks the
 * store dirty when something changes. A load sorts the file into values it can hold, refused
 * values kept as raw JSON, and unknown top-level keys; SerialiseLocked merges them again. Methods
 * ending in Locked expect the caller to hold mutex_, which is not recursive. Save writes only
 * after checking save_blocked_ and setting aside a newer version's file.
 */
#include "engine/io/preferences_store.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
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

constexpr const char* kPlainKey = "plain";
constexpr const char* kDocumentsKey = "documents";

// Guards the slot below, not the store's contents, which have their own mutex_.
std::mutex& InstanceMutex() {
  static std::mutex m;
  return m;
}
std::unique_ptr<PreferencesStore>& InstanceSlot() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

// The same value as written out: a float's sign counts ("-0" is not "0").
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  // An integer 1 and a float 1.0 differ here, as GetInt and GetFloat tell them apart. Equal
  // indexes also make the std::get<float>(b) below valid.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return *x == y && std::signbit(*x) == std::signbit(y);
  }
  return a == b;
}

}  // namespace

// --- key spaces ------------------------------------------------------------

std::string PreferenceKeys::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  // The map compares with std::less<>, so a string_view is looked up without building a
  // std::string.
  auto it = map.find(key);
  if (it != map.end()) {
    // The text is copied before the lock is released, so a later Set or Reload cannot change what
    // the caller got.
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

std::int32_t PreferenceKeys::GetInt(std::string_view key, std::int32_t fallback) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it != map.end()) {
    // Types are not converted: a stored float 3.0 gives the fallback here, not 3.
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

void PreferenceKeys::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceKeys::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PreferenceKeys::SetFloat(std::string_view key, float value) { Set(key, value); }

std::optional<PreferenceValue> PreferenceKeys::Get(std::string_view key) const {
  std::lock_guard lock(store_->mutex_);
  const auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

void PreferenceKeys::Set(std::string_view key, PreferenceValue value) {
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
    // Written out it would be JSON's null, which no load reads back.
    log::Warning("Preference \"{}\" not set: {} is no number a preferences file can hold", key, *f);
    return;
  }
  std::lock_guard lock(store_->mutex_);
  auto& map = store_->MapOf(space_);
  auto it = map.find(key);
  // Compared before the value is moved in; storing an equal value leaves dirty_ as it was.
  bool changed = it == map.end() || !SameValue(it->second, value);
  if (it == map.end()) {
    map.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // The new value takes the place of the refused one from the file, so a key is either in the map
  // or among the kept values, not in both.
  if (store_->KeptOf(space_).erase(std::string(key)) > 0) changed = true;
  if (changed) store_->dirty_ = true;
}

// A value that was refused at load does not count as present, although Save still writes it back.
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
  // Without this, a deleted key whose value had been refused would return to the file at the next
  // Save.
  if (store_->KeptOf(space_).erase(std::string(key)) > 0) store_->dirty_ = true;
}

// Empties this view's space alone; the other space and the unknown top-level keys stay.
void PreferenceKeys::DeleteAll() {
  std::lock_guard lock(store_->mutex_);
  auto& map = store_->MapOf(space_);
  auto& kept = store_->KeptOf(space_);
  if (!map.empty() || !kept.empty()) store_->dirty_ = true;
  map.clear();
  kept.clear();
}

// A snapshot in the map's sorted order, without the keys of refused values.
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
  // The file is read while InstanceMutex is held, so threads that ask at the same time wait and
  // get the same store.
  if (!slot) slot = std::make_unique<PreferencesStore>(DataDirectory() / kFileName);
  return *slot;
}

// Frees the store, so references from Instance() and PreferenceKeys views made from them must not
// be used afterwards.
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

// Stays in force for later saves until it is replaced or cleared with nullopt; Reload does not
// reset it.
void PreferencesStore::SetWriteFault(std::optional<WriteFault> fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

namespace {

// The value as this store holds it, or why it cannot.
std::variant<PreferenceValue, std::string> Typed(const nlohmann::json& value) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  if (value.is_string()) return PreferenceValue(value.get<std::string>());
  // This test comes before is_number_integer, which is true for unsigned numbers as well.
  // 3000000000 exceeds 2147483647 and is refused, not wrapped.
  if (value.is_number_unsigned()) {
    // Read as unsigned, so that a large one is not taken as negative.
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(kMax)) return std::string("an integer beyond 32 bits");
    return PreferenceValue(static_cast<std::int32_t>(v));
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return std::string("an integer beyond 32 bits");
    return PreferenceValue(static_cast<std::int32_t>(v));
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Checked as a double, before narrowing: 1e39 is finite there but above the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::string("beyond the float range");
    return PreferenceValue(static_cast<float>(d));
  }
  return std::string("neither a text nor a number");
}

}  // namespace

// Resets everything a load determines before touching the file, so each early return below leaves
// an empty store with nothing to save. file_ and fault_ are not reset.
void PreferencesStore::LoadLocked() {
  plain_.clear();
  documents_.clear();
  keptPlain_.clear();
  keptDocuments_.clear();
  otherKeys_ = nlohmann::json::object();
  fileVersion_ = kFormatVersion;
  newerKept_ = false;
  dirty_ = false;
  save_blocked_ = false;
  moved_aside_.reset();

  // A temporary file left for a minute is what a write cut short leaves
  // (the real file is whole); a younger one may be another instance's
  // write under way.
  RemoveStaleTemporaries(file_, std::chrono::seconds(60));

  std::error_code ec;
  // exists follows a symlink and reports a dangling one as missing; the second test sends that
  // case on to the read instead of treating the file as absent.
  if (!std::filesystem::exists(file_, ec) && !std::filesystem::is_symlink(file_, ec)) return;
  std::string error;
  std::optional<std::string> text = ReadTextFile(file_, &error, kMaxFileBytes);
  if (!text) {
    // Unreadable for the system (permissions, a FIFO or a device in its
    // place, too large): never overwrite it.
    save_blocked_ = true;
    log::Warning("Preferences file {} cannot be read ({}); starting with empty preferences", file_.string(), error);
    return;
  }

  // Parsing fills these locals, and the members are set after all of it succeeded, so a file that
  // turns out bad half way leaves no values behind.
  Map plain;
  Map documents;
  Kept keptPlain;
  Kept keptDocuments;
  nlohmann::json other = nlohmann::json::object();
  int version = kFormatVersion;
  std::vector<std::string> refused;
  std::string problem;
  try {
    JsonReadResult read = JsonReader::Read(*text, JsonLimits{.maxBytes = kMaxFileBytes, .maxDepth = 64});
    if (!read.value) throw std::runtime_error(read.error);
    nlohmann::json& doc = *read.value;
    if (!doc.is_object()) throw std::runtime_error("the file does not hold an object");
    // Sorts one key space: values that fit go to `into`, the others to `kept` with a note for the
    // warning. A missing space is simply empty, but one that is not an object makes the whole file
    // bad.
    auto read_space = [&](const char* name, Map& into, Kept& kept) {
      auto it = doc.find(name);
      if (it == doc.end()) return;
      if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
      for (auto& [key, value] : it->items()) {
        std::variant<PreferenceValue, std::string> typed = Typed(value);
        if (auto* v = std::get_if<PreferenceValue>(&typed)) {
          into.emplace(key, std::move(*v));
        } else {
          refused.push_back(std::string(name) + " \"" + key + "\" (" + std::get<std::string>(typed) + ")");
          kept.emplace(key, value);
        }
      }
    };
    read_space(kPlainKey, plain, keptPlain);
    read_space(kDocumentsKey, documents, keptDocuments);
    // Whatever is neither a key space nor the version is carried along for the next save.
    for (auto& [key, value] : doc.items()) {
      if (key == kPlainKey || key == kDocumentsKey) continue;
      if (key == "version") {
        // A version such as "1" or 1.5 throws, and the whole file is then moved aside.
        if (!value.is_number_integer()) throw std::runtime_error("\"version\" is not a whole number");
        // Versions up to kFormatVersion count as the current one, so 0 and 1 both give 1, while 3
        // stays 3. The cap of 1000000 makes the cast to int fit.
        version = value.get<std::int64_t>() > kFormatVersion ? static_cast<int>(std::min<std::int64_t>(
                                                                    value.get<std::int64_t>(), 1'000'000))
                                                              : kFormatVersion;
        continue;
      }
      other[key] = value;
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    // The members still hold their reset values here, so the game goes on with empty preferences.
    MoveAsideLocked(problem);
    return;
  }
  if (!refused.empty()) {
    std::string list;
    for (const std::string& r : refused) list += (list.empty() ? "" : ", ") + r;
    log::Warning("Preferences file {}: values this version cannot hold are left out and kept as they are: {}",
                 file_.string(), list);
  }
  if (version > kFormatVersion) {
    log::Warning("Preferences file {} was written by a newer version of the game (layout {}); it is read as far as "
                 "this version knows it, and copied aside before this version writes",
                 file_.string(), version);
  }
  plain_ = std::move(plain);
  documents_ = std::move(documents);
  keptPlain_ = std::move(keptPlain);
  keptDocuments_ = std::move(keptDocuments);
  otherKeys_ = std::move(other);
  fileVersion_ = version;
}

// After a successful move file_ names nothing, and Save may create it anew. If the move fails, the
// old content is still there, so saving is blocked instead.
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
  auto space = [](const Map& map, const Kept& kept) {
    nlohmann::json obj = nlohmann::json::object();
    // Kept values go in first, so that a typed value under the same key would win.
    for (const auto& [key, value] : kept) obj[key] = value;
    for (const auto& entry : map) {
      nlohmann::json& slot = obj[entry.first];
      std::visit(
          [&slot](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
              // Floats are written with a decimal part, 1.0f as 1.0, so that Typed reads them back
              // as floats and not integers. Widening to double is exact, so narrowing at the next
              // load gives the same float.
              slot = static_cast<double>(v);
            } else {
              slot = v;
            }
          },
          entry.second);
    }
    return obj;
  };
  // Keys this version does not know stay as they were.
  nlohmann::json doc = otherKeys_;
  // Set after the unknown keys were copied in, so these three entries come from this store.
  doc["version"] = kFormatVersion;
  doc[kPlainKey] = space(plain_, keptPlain_);
  doc[kDocumentsKey] = space(documents_, keptDocuments_);
  // Text that is not UTF-8 is written with replacement characters rather
  // than failing the whole save.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Copies a newer version's file beside the original once per load; returns false when that fails,
// which stops the save. A prefs.json of version 3 becomes prefs.json.version-3, or
// prefs.json.version-3-1 if that name is taken.
bool PreferencesStore::KeepNewerFileLocked() {
  if (fileVersion_ <= kFormatVersion || newerKept_) return true;
  const std::string base = file_.filename().string() + ".version-" + std::to_string(fileVersion_);
  std::filesystem::path copy = file_.parent_path() / base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(copy, ec); ++n) copy = file_.parent_path() / (base + "-" + std::to_string(n));
  // Without an overwrite option copy_file fails on an existing target, so an earlier copy survives
  // even if the name was taken after the check.
  if (!std::filesystem::copy_file(file_, copy, ec)) {
    log::Warning("Preferences not saved: {} was written by a newer version of the game and could not be copied aside "
                 "({}); it is left as it is",
                 file_.string(), ec.message());
    return false;
  }
  // Set before the new file is written, so a retry after a failed write makes no second copy.
  newerKept_ = true;
  log::Warning("Preferences file {} of a newer version of the game is kept as {}; this version writes its own layout",
               file_.string(), copy.string());
  return true;
}

bool PreferencesStore::SaveIfChanged() {
  // HasUnsavedChanges releases the lock before Save takes it again. A change made in between is
  // written too, as Save serialises what it finds.
  if (!HasUnsavedChanges()) return true;
  return Save();
}

// Holds the lock through the disk write, so other threads' reads and sets wait until it ends.
bool PreferencesStore::Save() {
  std::lock_guard lock(mutex_);
  // The block lasts until the next load clears it, so calling Save again does not help before a
  // Reload.
  if (save_blocked_) {
    log::Warning("Preferences not saved: {} could not be read and is left as it is", file_.string());
    return false;
  }
  // Has to come before the write, which replaces the very file being copied.
  if (!KeepNewerFileLocked()) return false;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string text = SerialiseLocked();
  WriteResult r = WriteFileAtomically(file_, text, fault_ ? &*fault_ : nullptr);
  if (!r.ok) {
    log::Warning("Preferences not saved to {}: {}", file_.string(), r.error);
    return false;
  }
  // Cleared after a successful write alone, so after a failure SaveIfChanged tries again.
  dirty_ = false;
  return true;
}

}  // namespace engine::io
