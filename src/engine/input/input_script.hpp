#pragma once
// A headless input script: timed presses, moves, releases, taps, drags,
// keys and quit, at engine frames or seconds, in screen pixels or world
// coordinates. docs/input-scripts.md describes the file format.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

namespace engine {

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Tap, Drag, Back, Key, Quit };
  enum class Device { Mouse, Touch };

  Kind kind = Kind::Tap;
  // Exactly one of the two: the engine frame number (Time::frameCount, the
  // first frame is 1) or the unscaled time in seconds.
  std::optional<std::int64_t> frame;
  std::optional<double> time;
  Device device = Device::Mouse;
  int finger = 0;
  bool world = false;  // positions are world coordinates
  Vector3 position;    // press, move, release, tap; the start of a drag
  Vector3 to;          // the end of a drag
  int steps = 10;      // drag: frames of movement
  int hold = 1;        // tap: frames between press and release; drag: frames before moving
  bool release = true; // drag: release at the end
  int key = 0;         // key: SDL key code
  int line = 0;        // index in the file, for messages
};

class InputScript {
 public:
  // Parses a script document (a list of events, or an object whose
  // "events" is that list). On failure returns nullopt and sets `error`
  // to a message naming the event and the field.
  static std::optional<InputScript> Parse(const nlohmann::json& document, std::string& error);
  static std::optional<InputScript> ParseText(const std::string& text, std::string& error);
  static std::optional<InputScript> LoadFile(const std::filesystem::path& path, std::string& error);

  const std::vector<ScriptEvent>& events() const { return events_; }
  const std::string& source() const { return source_; }

 private:
  std::vector<ScriptEvent> events_;
  std::string source_;
};

}  // namespace engine
