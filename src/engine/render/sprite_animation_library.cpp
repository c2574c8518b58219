/*
 * Builds a clip library from parsed JSON and looks clips up by name. FromJson walks the clips,
 * hands each frame to ReadFrame and stores the finished clip through Add, so names stay unique
 * within a library. A value of the wrong type throws with a `where` text that names the clip and,
 * inside a frame, the frame's index counted from 0; one bad value rejects the whole document.
 */
#include "engine/render/sprite_animation_library.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {
namespace {

// An absent key and an empty text both give an empty string, so callers cannot tell them apart. A
// null value counts as present and not a text, so it throws.
std::string Text(const nlohmann::json& o, const char* key, const std::string& where) {
  if (!o.contains(key)) return {};
  if (!o[key].is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a text");
  return o[key].get<std::string>();
}

SpriteAnimationFrame ReadFrame(const nlohmann::json& f, const std::string& where) {
  SpriteAnimationFrame frame;
  if (f.is_string()) {
    frame.spriteName = f.get<std::string>();
    return frame;
  }
  if (!f.is_object()) throw std::runtime_error(where + ": a frame is a sprite name or an object");
  frame.collection = Text(f, "collection", where);
  frame.spriteName = Text(f, "spriteName", where);
  // Without the key the id stays -1, which ShowFrame takes as no id.
  if (f.contains("spriteId")) {
    if (!f["spriteId"].is_number_integer()) throw std::runtime_error(where + ": \"spriteId\" must be a whole number");
    frame.spriteId = f["spriteId"].get<std::int32_t>();
  }
  if (f.contains("triggerEvent")) {
    if (!f["triggerEvent"].is_boolean()) throw std::runtime_error(where + ": \"triggerEvent\" must be true or false");
    frame.triggerEvent = f["triggerEvent"].get<bool>();
  }
  frame.eventName = Text(f, "eventName", where);
  frame.eventText = Text(f, "eventText", where);
  if (f.contains("eventNumber")) {
    if (!f["eventNumber"].is_number()) throw std::runtime_error(where + ": \"eventNumber\" must be a number");
    frame.eventNumber = f["eventNumber"].get<float>();
  }
  return frame;
}

}  // namespace

const SpriteAnimationClip* SpriteAnimationLibrary::Find(std::string_view clip) const {
  for (const auto& c : clips_)
    if (c.name == clip) return &c;
  return nullptr;
}

// A clip with a known name takes the old one's place in the order: adding A, B, A leaves the
// second A first, then B. A pointer from Find may dangle or show other data after this.
void SpriteAnimationLibrary::Add(SpriteAnimationClip clip) {
  for (auto& c : clips_)
    if (c.name == clip.name) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

SpriteAnimationLibrary SpriteAnimationLibrary::FromJson(std::string name, const nlohmann::json& doc) {
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
    throw std::runtime_error("expected an object with an array \"clips\"");
  SpriteAnimationLibrary lib(std::move(name));
  int index = 0;
  for (const auto& c : doc["clips"]) {
    std::string where = "clip " + std::to_string(index++);
    if (!c.is_object()) throw std::runtime_error(where + ": expected an object");
    SpriteAnimationClip clip;
    clip.name = Text(c, "name", where);
    if (clip.name.empty()) throw std::runtime_error(where + ": a clip needs a \"name\"");
    where = "clip '" + clip.name + "'";
    // Zero and negative rates are accepted; Advance does not step such a clip.
    if (c.contains("fps")) {
      if (!c["fps"].is_number()) throw std::runtime_error(where + ": \"fps\" must be a number");
      clip.fps = c["fps"].get<float>();
    }
    std::string wrap = Text(c, "wrapMode", where);
    if (wrap.empty() || wrap == "Loop") clip.wrapMode = SpriteWrapMode::Loop;
    else if (wrap == "Once") clip.wrapMode = SpriteWrapMode::Once;
    else if (wrap == "PingPong") clip.wrapMode = SpriteWrapMode::PingPong;
    else throw std::runtime_error(where + ": unknown wrapMode '" + wrap + "' (Loop, Once or PingPong)");
    // A clip without frames is read without complaint; PlayFromFrame turns it down.
    if (c.contains("frames")) {
      if (!c["frames"].is_array()) throw std::runtime_error(where + ": \"frames\" must be an array");
      int fi = 0;
      for (const auto& f : c["frames"]) clip.frames.push_back(ReadFrame(f, where + " frame " + std::to_string(fi++)));
    }
    lib.Add(std::move(clip));
  }
  return lib;
}

}  // namespace engine
