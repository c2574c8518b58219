// Feeds arbitrary bytes to the readers of the player's data: the first byte
// picks the reader, the rest is the file.
//   0  prefs.json, through the preferences store (load, save, load again)
//   1  the save document's JSON text
//   2  the older version's XML save document
// Whatever a reader accepts must come back the same after being written and
// read again; whatever it refuses must be refused with a reason. A crash,
// an abort, a leak or undefined behaviour is a finding.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/managers/legacy_save_converter.hpp"
#include "game/managers/save_document.hpp"

namespace {

using Assets::Scripts::Managers::LegacySaveConverter;
using Assets::Scripts::Managers::SaveDocument;
using Assets::Scripts::Managers::SaveManager;

void Check(bool holds) {
  if (!holds) std::abort();
}

void RemoveFolder();

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tdq-fuzz-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  // Registered once the path exists, so that it runs before the path is
  // destroyed at exit.
  static const bool removedAtExit = std::atexit(RemoveFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

// Every value of both key spaces, as the store holds them.
std::vector<std::pair<std::string, std::optional<engine::io::PreferenceValue>>> Everything(
    engine::io::PreferencesStore& store) {
  std::vector<std::pair<std::string, std::optional<engine::io::PreferenceValue>>> out;
  for (engine::io::PreferenceKeys keys : {store.Plain(), store.Documents()})
    for (const std::string& key : keys.Keys()) out.emplace_back(key, keys.Get(key));
  return out;
}

void Preferences(std::string_view bytes) {
  const std::filesystem::path file = Folder() / "prefs.json";
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry.path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  engine::io::PreferencesStore store(file);
  if (auto aside = store.MovedAside()) {
    // Kept whole, byte for byte.
    std::ifstream in(*aside, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Check(kept == bytes);
  }
  auto before = Everything(store);
  store.Plain().SetInt("World", 2);
  store.Documents().SetString("saveData", R"({"Sugar":1})");
  if (!store.Save()) return;
  engine::io::PreferencesStore again(file);
  Check(!again.MovedAside());
  for (const auto& [key, value] : before) {
    if (key == "World" || key == "saveData") continue;
    Check(again.Plain().Get(key) == value || again.Documents().Get(key) == value);
  }
  Check(again.Plain().GetInt("World") == 2);
}

void Document(std::string_view text) {
  SaveManager::GameData data;
  std::string error;
  std::vector<std::string> repairs;
  if (!SaveDocument::Read(text, data, &error, &repairs)) {
    Check(!error.empty());
    return;
  }
  // What is read (and mended) is a document the game could have written.
  SaveManager::GameData again;
  std::vector<std::string> none;
  Check(SaveDocument::Read(SaveDocument::Write(data), again, &error, &none));
  Check(none.empty() && again == data);
}

void Legacy(std::string_view xml) {
  SaveManager::GameData data;
  std::string error;
  if (!LegacySaveConverter::Convert(xml, data, &error)) {
    Check(!error.empty());
    return;
  }
  Check(data.Sugar >= 0);
  // Its JSON reads back to itself (a name that is no UTF-8 is written with
  // replacement characters once, then stays).
  const std::string written = SaveDocument::Write(data);
  SaveManager::GameData again;
  std::vector<std::string> none;
  Check(SaveDocument::Read(written, again, &error, &none));
  Check(none.empty() && SaveDocument::Write(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::log::Capture quiet;  // the warnings are expected
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Preferences(rest); break;
    case 1: Document(rest); break;
    default: Legacy(rest); break;
  }
  return 0;
}
