/*
 * Turns the JSON text of a sound bank into a table of sounds. LoadFile reads the file and hands
 * its text to Parse, with the file's folder as root; Parse checks the document, then the optional
 * category list, then each sound in order. The first problem ends the parse with a message, so a
 * half-filled bank is never returned. Find goes from an id to an index into the sounds vector.
 */
#include "engine/audio/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/asset_path.hpp"
#include "engine/core/field_reader.hpp"
#include "engine/io/scene_document.hpp"
#include "engine/io/text_file.hpp"

namespace engine {

namespace {

using io::SceneValue;

// A file name from data must stay inside the sounds folder, by the rule
// every asset name follows. Empty: a sound without a file (silence).
bool SafeRelative(const std::string& file) { return file.empty() || AssetPath::IsValid(file); }

std::optional<std::string> TextOf(const std::optional<SceneValue>& v) {
  if (!v || !v->is_string()) return std::nullopt;
  return std::string(v->text());
}

}  // namespace

std::optional<SoundBank> SoundBank::Parse(std::string_view text, std::filesystem::path root, std::string& error) {
  std::optional<io::SceneDocument> parsed;
  try {
    parsed = io::SceneDocument::Parse(text, "sound bank");
  } catch (const SceneDataError&) {
    error = "not valid JSON";
    return std::nullopt;
  }
  const SceneValue document = parsed->root();
  SoundBank bank;
  bank.root_ = std::move(root);
  const std::optional<SceneValue> sounds = document.find("sounds");
  if (!document.is_object() || !sounds || !sounds->is_array()) {
    error = "sound bank: expected an object with a \"sounds\" list";
    return std::nullopt;
  }
  const std::optional<SceneValue> cats = document.find("categories");
  if (cats) {
    if (!cats->is_array()) {
      error = "sound bank: \"categories\" must be a list of names";
      return std::nullopt;
    }
    for (const SceneValue& c : cats->items()) {
      if (!c.is_string() || c.text().empty()) {
        error = "sound bank: \"categories\" must be a list of names";
        return std::nullopt;
      }
      bank.categories_.emplace_back(c.text());
    }
  }
  int index = 0;
  for (const SceneValue& s : sounds->items()) {
    // Names the sound by its id, or by its place counted from 0 when it has no usable id, so a
    // third entry without one is reported as sound 2.
    auto fail = [&](const std::string& what) {
      std::string name = TextOf(s.find("id")).value_or("");
      error = name.empty() ? fmt::format("sound bank: sound {}: {}", index, what)
                           : fmt::format("sound bank: sound \"{}\": {}", name, what);
      return std::nullopt;
    };
    if (!s.is_object()) return fail("must be an object");
    SoundInfo info;
    std::optional<std::string> id = TextOf(s.find("id"));
    if (!id || id->empty()) return fail("\"id\" is missing");
    info.id = std::move(*id);
    if (bank.byId_.count(info.id)) return fail("listed twice");
    if (const auto file = s.find("file")) {
      if (!file->is_string()) return fail("\"file\" must be a text");
      info.file = std::string(file->text());
      // PathOf joins the name to the root unchecked, so a name such as ../x.ogg has to be refused
      // here.
      if (!SafeRelative(info.file)) return fail("\"file\" must be a path inside the sounds folder");
    }
    std::optional<std::string> category = TextOf(s.find("category"));
    if (!category) return fail("\"category\" is missing");
    info.category = std::move(*category);
    if (std::find(bank.categories_.begin(), bank.categories_.end(), info.category) == bank.categories_.end()) {
      // With a category list, only its names are allowed; without one, the list is built from the
      // sounds in order of first use.
      if (cats) return fail(fmt::format("unknown category \"{}\"", info.category));
      bank.categories_.push_back(info.category);
    }
    if (const auto loop = s.find("loop")) {
      if (!loop->is_boolean()) return fail("\"loop\" must be true or false");
      info.loop = loop->boolean();
    }
    if (const auto length = s.find("length")) {
      const FieldValue n = length->field();
      // The -1 sends a non-number to the same error as a negative length. Leaving the field out
      // keeps the default of 1 second.
      const double seconds = n.is_number() ? n.get<double>() : -1;
      if (!std::isfinite(seconds) || seconds < 0) return fail("\"length\" must be a number of seconds, not negative");
      info.length = seconds;
    }
    if (const auto volume = s.find("volume")) {
      const FieldValue v = volume->field();
      // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
      if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
        return fail("\"volume\" must be a number from 0 to 1");
      info.volume = v.get<float>();
    }
    // The size before the push is the index the new sound will get; the id must be copied before
    // info is moved away.
    bank.byId_[info.id] = bank.sounds_.size();
    bank.sounds_.push_back(std::move(info));
    ++index;
  }
  return bank;
}

std::optional<SoundBank> SoundBank::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::optional<std::string> text = io::ReadBinaryFile(path);
  if (!text) {
    error = fmt::format("{}: cannot read the sound bank", path.string());
    return std::nullopt;
  }
  auto bank = Parse(*text, path.parent_path(), error);
  if (!bank) error = fmt::format("{}: {}", path.string(), error);
  return bank;
}

// The pointer leads into the bank's own vector, so it must not outlive the bank; null for an
// unknown id.
const SoundInfo* SoundBank::Find(const std::string& id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &sounds_[it->second];
}

}  // namespace engine
