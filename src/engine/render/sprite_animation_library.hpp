#pragma once
// A clip library asset (assets/sprites/animations/<name>.json):
//
//   { "clips": [
//       { "name": "Anda", "fps": 12, "wrapMode": "Loop",
//         "frames": [ "Tuxa_Anda01", "Tuxa_Anda02",
//                     { "spriteName": "Tuxa_Anda03", "eventName": "Passo", "eventText": "esquerdo" } ] },
//       { "name": "Pula", "fps": 10, "wrapMode": "Once", "frames": [ ... ] } ] }
//
// A frame is a sprite name, or an object with the fields of
// SpriteAnimationFrame. wrapMode is "Loop" (default), "Once" or "PingPong".

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_animation_clip.hpp"

namespace engine {

class SpriteAnimationLibrary {
 public:
  explicit SpriteAnimationLibrary(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<SpriteAnimationClip>& clips() const { return clips_; }
  const SpriteAnimationClip* Find(std::string_view clip) const;
  void Add(SpriteAnimationClip clip);

  // Throws std::runtime_error on a malformed document.
  static SpriteAnimationLibrary FromJson(std::string name, const nlohmann::json& doc);

 private:
  std::string name_;
  std::vector<SpriteAnimationClip> clips_;
};

}  // namespace engine
