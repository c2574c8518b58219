#pragma once
// The sound bank (assets/sounds/bank.json): every sound the game plays by
// id, with its file (relative to the bank's folder), category, whether it
// loops, its length in seconds (which times the sound whether or not its
// file can be played) and its own volume.
//
//   { "categories": ["Seleciona", "Objetos", "AcoesPersonagens", "Music"],
//     "sounds": [ { "id": "Manivela", "file": "manivela.ogg",
//                   "category": "Objetos", "loop": false, "length": 0.8 } ] }

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundInfo {
  std::string id;
  std::string file;  // relative to the bank's folder; may be missing
  std::string category;
  bool loop = false;
  double length = 1.0;  // seconds
  float volume = 1.0f;
};

class SoundBank {
 public:
  // Reads the text of a bank document; on failure nullopt and `error` names
  // the sound and the field. `root` is the folder the files are relative to.
  static std::optional<SoundBank> Parse(std::string_view text, std::filesystem::path root, std::string& error);
  static std::optional<SoundBank> LoadFile(const std::filesystem::path& path, std::string& error);

  const SoundInfo* Find(const std::string& id) const;
  const std::vector<std::string>& categories() const { return categories_; }
  const std::vector<SoundInfo>& sounds() const { return sounds_; }
  std::filesystem::path PathOf(const SoundInfo& sound) const { return root_ / sound.file; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::vector<std::string> categories_;
  std::vector<SoundInfo> sounds_;
  std::map<std::string, std::size_t> byId_;
  std::filesystem::path root_;
};

}  // namespace engine
