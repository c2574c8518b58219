#pragma once
// A named sprite animation: frames shown at a frame rate, looping, once or
// back and forth. A frame may carry an event: when it is shown, the
// animator raises its frame event and, when the frame names an operation,
// calls that operation on the object's behaviours with the frame's text
// (or, without a text, its number).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class SpriteWrapMode { Loop, Once, PingPong };

struct SpriteAnimationFrame {
  std::string collection;  // empty: the sprite's own collection
  std::string spriteName;  // by name, or
  std::int32_t spriteId = -1;  // by id when no name is given
  bool triggerEvent = false;  // raise the frame event (also implied by an operation name)
  std::string eventName;  // operation called on the object's behaviours
  std::string eventText;
  float eventNumber = 0;

  bool HasEvent() const { return triggerEvent || !eventName.empty(); }
};

struct SpriteAnimationClip {
  std::string name;
  float fps = 30;
  SpriteWrapMode wrapMode = SpriteWrapMode::Loop;
  std::vector<SpriteAnimationFrame> frames;

  int frameCount() const { return static_cast<int>(frames.size()); }
  // One pass over the frames in seconds (0 for a still clip).
  double Duration() const { return fps > 0 ? frames.size() / static_cast<double>(fps) : 0.0; }
};

}  // namespace engine
