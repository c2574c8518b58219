#pragma once
// The preferences store: strings, 32-bit integers and floats by key, kept in
// one JSON file (prefs.json in the data directory) and replaced atomically
// on Save, so a crash during a write leaves the previous file whole.
//
// Two key spaces that never meet: the engine's plain preferences ("World",
// "MusicVolume", "lang" ...) and the game's documents (the save document
// under "saveData"). The same key text names two different entries, one in
// each space.
//
// A file that cannot be read is moved aside in the same directory, whole,
// and the game starts with empty preferences and a warning. A single value
// this store cannot hold (a float beyond the float range, an integer beyond
// 32 bits, a value of another kind) is refused for its key alone, with a
// warning, and written back as it was; so are keys of the file this
// version does not know. A file written by a newer version is copied aside
// before this version first writes over it. Values change in memory only;
// nothing reaches the disk before Save.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.hpp"

namespace engine::io {

enum class PreferenceSpace { Plain, Document };

// A stored value as it is, whatever its type.
using PreferenceValue = std::variant<std::string, std::int32_t, float>;

class PreferencesStore;

// The operations on one key space. A value read as another type than it was
// stored as gives the default, as a typed preferences store does.
class PreferenceKeys {
 public:
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  // A float that is no finite number is refused (warning; nothing changes):
  // a file cannot hold it.
  void SetFloat(std::string_view key, float value);
  // The value under the key whatever its type; none when there is none.
  std::optional<PreferenceValue> Get(std::string_view key) const;
  void Set(std::string_view key, PreferenceValue value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

 private:
  friend class PreferencesStore;
  PreferenceKeys(PreferencesStore& store, PreferenceSpace space) : store_(&store), space_(space) {}
  PreferencesStore* store_;  // not owned: a view on the store
  PreferenceSpace space_;
};

class PreferencesStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // The layout this version writes ("version" in the file).
  static constexpr int kFormatVersion = 1;
  // A larger file is refused whole (moved aside), as is deeper nesting.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  // The process-wide store on DataDirectory()/prefs.json, read at first use.
  static PreferencesStore& Instance();
  // Drops the process-wide store; the next Instance() reads the file again
  // (from the data directory current at that moment). Unsaved values are lost.
  static void ResetInstance();

  // Reads `file` (missing: empty preferences).
  explicit PreferencesStore(std::filesystem::path file);

  PreferenceKeys Plain() { return PreferenceKeys(*this, PreferenceSpace::Plain); }
  PreferenceKeys Documents() { return PreferenceKeys(*this, PreferenceSpace::Document); }
  PreferenceKeys Space(PreferenceSpace space) { return PreferenceKeys(*this, space); }

  // Writes every value to the file. False, with a warning, when the write
  // failed (the previous file is then untouched) or when an unreadable file
  // could not be moved aside (it is never overwritten).
  bool Save();
  // Save, when something was set or deleted since the last load or save
  // (setting a value it already holds changes nothing); true when nothing
  // needed writing.
  bool SaveIfChanged();
  // Reads the file again, dropping unsaved changes.
  void Reload();

  const std::filesystem::path& File() const { return file_; }
  // Where an unreadable file was moved to at the last load, if anywhere.
  std::optional<std::filesystem::path> MovedAside() const;
  bool HasUnsavedChanges() const;

  // Makes the next writes stop part way (tests of crash safety).
  void SetWriteFault(std::optional<WriteFault> fault);

 private:
  friend class PreferenceKeys;
  using Stored = PreferenceValue;
  using Map = std::map<std::string, Stored, std::less<>>;
  // Values of a key space this store could not take, kept as the file had
  // them until the game writes or deletes their key.
  using Kept = std::map<std::string, nlohmann::json, std::less<>>;

  Map& MapOf(PreferenceSpace space) { return space == PreferenceSpace::Plain ? plain_ : documents_; }
  const Map& MapOf(PreferenceSpace space) const { return space == PreferenceSpace::Plain ? plain_ : documents_; }
  Kept& KeptOf(PreferenceSpace space) { return space == PreferenceSpace::Plain ? keptPlain_ : keptDocuments_; }
  void LoadLocked();
  void MoveAsideLocked(const std::string& reason);
  std::string SerialiseLocked() const;
  bool KeepNewerFileLocked();

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  Map plain_;
  Map documents_;
  Kept keptPlain_;
  Kept keptDocuments_;
  nlohmann::json otherKeys_ = nlohmann::json::object();  // top-level keys of the file this version does not use
  int fileVersion_ = kFormatVersion;
  bool newerKept_ = false;  // a newer version's file was copied aside
  bool dirty_ = false;
  bool save_blocked_ = false;
  std::optional<std::filesystem::path> moved_aside_;
  std::optional<WriteFault> fault_;
};

}  // namespace engine::io
