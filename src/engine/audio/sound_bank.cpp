#include "engine/audio/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/asset_path.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

// A file name from data must stay inside the sounds folder, by the rule
// every asset name follows. Empty: a sound without a file (silence).
bool SafeRelative(const std::string& file) { return file.empty() || AssetPath::IsValid(file); }

}  // namespace

std::optional<SoundBank> SoundBank::Parse(const json& document, std::filesystem::path root, std::string& error) {
  SoundBank bank;
  bank.root_ = std::move(root);
  if (!document.is_object() || !document.contains("sounds") || !document["sounds"].is_array()) {
    error = "sound bank: expected an object with a \"sounds\" list";
    return std::nullopt;
  }
  if (document.contains("categories")) {
    const json& cats = document["categories"];
    if (!cats.is_array()) {
      error = "sound bank: \"categories\" must be a list of names";
      return std::nullopt;
    }
    for (const auto& c : cats) {
      if (!c.is_string() || c.get<std::string>().empty()) {
        error = "sound bank: \"categories\" must be a list of names";
        return std::nullopt;
      }
      bank.categories_.push_back(c.get<std::string>());
    }
  }
  int index = 0;
  for (const auto& s : document["sounds"]) {
    auto fail = [&](const std::string& what) {
      std::string name = s.is_object() && s.contains("id") && s["id"].is_string() ? s["id"].get<std::string>() : "";
      error = name.empty() ? fmt::format("sound bank: sound {}: {}", index, what)
                           : fmt::format("sound bank: sound \"{}\": {}", name, what);
      return std::nullopt;
    };
    if (!s.is_object()) return fail("must be an object");
    SoundInfo info;
    if (!s.contains("id") || !s["id"].is_string() || s["id"].get<std::string>().empty()) return fail("\"id\" is missing");
    info.id = s["id"].get<std::string>();
    if (bank.byId_.count(info.id)) return fail("listed twice");
    if (s.contains("file")) {
      if (!s["file"].is_string()) return fail("\"file\" must be a text");
      info.file = s["file"].get<std::string>();
      if (!SafeRelative(info.file)) return fail("\"file\" must be a path inside the sounds folder");
    }
    if (!s.contains("category") || !s["category"].is_string()) return fail("\"category\" is missing");
    info.category = s["category"].get<std::string>();
    if (std::find(bank.categories_.begin(), bank.categories_.end(), info.category) == bank.categories_.end()) {
      if (document.contains("categories")) return fail(fmt::format("unknown category \"{}\"", info.category));
      bank.categories_.push_back(info.category);
    }
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) return fail("\"loop\" must be true or false");
      info.loop = s["loop"].get<bool>();
    }
    if (s.contains("length")) {
      if (!s["length"].is_number() || !std::isfinite(s["length"].get<double>()) || s["length"].get<double>() < 0)
        return fail("\"length\" must be a number of seconds, not negative");
      info.length = s["length"].get<double>();
    }
    if (s.contains("volume")) {
      if (!s["volume"].is_number() || !(s["volume"].get<double>() >= 0 && s["volume"].get<double>() <= 1))
        return fail("\"volume\" must be a number from 0 to 1");
      info.volume = s["volume"].get<float>();
    }
    bank.byId_[info.id] = bank.sounds_.size();
    bank.sounds_.push_back(std::move(info));
    ++index;
  }
  return bank;
}

std::optional<SoundBank> SoundBank::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the sound bank", path.string());
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  json document = json::parse(buffer.str(), nullptr, false);
  if (document.is_discarded()) {
    error = fmt::format("{}: not valid JSON", path.string());
    return std::nullopt;
  }
  auto bank = Parse(document, path.parent_path(), error);
  if (!bank) error = fmt::format("{}: {}", path.string(), error);
  return bank;
}

const SoundInfo* SoundBank::Find(const std::string& id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &sounds_[it->second];
}

}  // namespace engine
