/*
 * Builds a list of timed input events from JSON and refuses the whole script at the first fault.
 * LoadFile reads the file and hands its text to ParseText, which parses the JSON and hands the
 * document to Parse, which runs ParseEvent on each list item. The helpers under ParseEvent report
 * a fault by throwing ParseError; Parse catches it and turns it into the error string with the
 * event's index, so callers get nullopt and a message. LoadFile then puts the path in front.
 */
#include "engine/input/input_script.hpp"

#include <SDL2/SDL_keyboard.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/text_file.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

// Long enough for any scripted gesture (ten minutes at 60 frames a second),
// short enough that a typo cannot make a run hang for ever. Times have the
// same bound in seconds.
constexpr std::int64_t kMaxFrames = 36000;
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) / 60.0;
// Far beyond any screen or level, near enough that nothing computed from a
// position overflows a float.
constexpr double kMaxCoordinate = 1e6;
// A script of a hundred thousand events is a few megabytes.
constexpr std::size_t kMaxScriptBytes = std::size_t{32} << 20;

// Carries a fault from the helpers up to Parse. It does not derive from std::exception, so a
// handler for that type would not catch it.
struct ParseError {
  std::string message;
};

// Being noreturn lets KindOf end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& message) { throw ParseError{message}; }

double Number(const json& v, const char* field) {
  if (!v.is_number()) Fail(fmt::format("\"{}\" must be a number", field));
  double d = v.get<double>();
  // NaN makes both < and > false, so it would slip through the range checks in Coordinate and on
  // "time" if it got past here.
  if (!std::isfinite(d)) Fail(fmt::format("\"{}\" must be finite", field));
  return d;
}

std::int64_t Integer(const json& v, const char* field, std::int64_t lo, std::int64_t hi) {
  // This goes by the type of the JSON number, so 3 is accepted and 3.0 is refused.
  if (!v.is_number_integer()) Fail(fmt::format("\"{}\" must be a whole number", field));
  auto i = v.get<std::int64_t>();
  // An unsigned value too large for int64 wraps to a negative one in the conversion above. It is
  // refused here as long as lo is not negative, which holds for the present callers.
  if (i < lo || i > hi) Fail(fmt::format("\"{}\" must be between {} and {}", field, lo, hi));
  return i;
}

float Coordinate(const json& v, const char* field) {
  double d = Number(v, field);
  // Checked as a double, before narrowing to float.
  if (std::fabs(d) > kMaxCoordinate)
    Fail(fmt::format("\"{}\" must be between {} and {}", field, -kMaxCoordinate, kMaxCoordinate));
  return static_cast<float>(d);
}

Vector3 Point(const json& v, const char* field) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3)
    Fail(fmt::format("\"{}\" must be a list of two (or three) numbers", field));
  Vector3 p;
  p.x = Coordinate(v[0], field);
  p.y = Coordinate(v[1], field);
  if (v.size() == 3) p.z = Coordinate(v[2], field);
  return p;
}

ScriptEvent::Kind KindOf(const std::string& type) {
  using K = ScriptEvent::Kind;
  if (type == "press") return K::Press;
  if (type == "move") return K::Move;
  if (type == "release") return K::Release;
  if (type == "tap") return K::Tap;
  if (type == "drag") return K::Drag;
  if (type == "back") return K::Back;
  if (type == "key") return K::Key;
  if (type == "quit") return K::Quit;
  Fail(fmt::format("unknown type \"{}\" (press, move, release, tap, drag, back, key, quit)", type));
}

// Key names as SDL writes them ("Escape", "AC Back", "Left", "F1", "a").
// SDL's own name look-up needs an initialised keyboard, which headless runs
// do not have, so the keys that are characters are named here and the rest
// come from their scan codes.
int KeyFromName(const std::string& name) {
  static const std::pair<const char*, int> named[] = {
      {"Escape", SDLK_ESCAPE}, {"Return", SDLK_RETURN}, {"Space", SDLK_SPACE},
      {"Tab", SDLK_TAB},       {"Backspace", SDLK_BACKSPACE}, {"Delete", SDLK_DELETE},
  };
  for (const auto& [n, k] : named)
    if (name == n) return k;
  // SDL key codes for printable characters are the character's own code, with letters in lower
  // case, so "A" and "a" both give 97.
  if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0])))
    return std::tolower(static_cast<unsigned char>(name[0]));
  SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
  if (sc == SDL_SCANCODE_UNKNOWN) return SDLK_UNKNOWN;
  // Keys without a character use the scan code with bit 30 set: "Left" is scan code 80 and becomes
  // 1073741904, the value of SDLK_LEFT.
  return SDL_SCANCODE_TO_KEYCODE(sc);
}

bool NeedsPosition(ScriptEvent::Kind k) {
  using K = ScriptEvent::Kind;
  // A drag is left out because it reads "from" and "to" instead of one position.
  return k == K::Press || k == K::Move || k == K::Release || k == K::Tap;
}

ScriptEvent ParseEvent(const json& j) {
  using K = ScriptEvent::Kind;
  if (!j.is_object()) Fail("an event must be an object");
  static const std::set<std::string> known = {"frame", "time",  "type",  "x",       "y",      "pos",  "space", "from",
                                              "to",    "steps", "hold",  "release", "pointer", "finger", "key", "note"};
  // A misspelt optional field is an error instead of quietly leaving its default in force. "note"
  // is accepted here and not read further on.
  for (const auto& [k, v] : j.items())
    if (!known.count(k)) Fail(fmt::format("unknown field \"{}\"", k));

  ScriptEvent e;
  // operator[] on a const json object requires the key to exist, so each lookup follows a contains
  // test.
  if (!j.contains("type") || !j["type"].is_string()) Fail("\"type\" is missing");
  e.kind = KindOf(j["type"].get<std::string>());

  bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
  // Equal flags mean that both or neither was given.
  if (hasFrame == hasTime) Fail("give exactly one of \"frame\" and \"time\"");
  if (hasFrame) e.frame = Integer(j["frame"], "frame", 0, kMaxFrames);
  if (hasTime) {
    e.time = Number(j["time"], "time");
    if (*e.time < 0 || *e.time > kMaxSeconds) Fail(fmt::format("\"time\" must be between 0 and {}", kMaxSeconds));
  }

  if (j.contains("space")) {
    if (!j["space"].is_string()) Fail("\"space\" must be \"screen\" or \"world\"");
    auto s = j["space"].get<std::string>();
    if (s == "world") e.world = true;
    else if (s != "screen") Fail("\"space\" must be \"screen\" or \"world\"");
  }
  if (j.contains("pointer")) {
    if (!j["pointer"].is_string()) Fail("\"pointer\" must be \"mouse\" or \"touch\"");
    auto s = j["pointer"].get<std::string>();
    if (s == "touch") e.device = ScriptEvent::Device::Touch;
    else if (s != "mouse") Fail("\"pointer\" must be \"mouse\" or \"touch\"");
  }
  if (j.contains("finger")) e.finger = static_cast<int>(Integer(j["finger"], "finger", 0, Input::kMaxTouches - 1));

  if (NeedsPosition(e.kind)) {
    // If both forms are given, "pos" wins and "x" and "y" are not looked at.
    if (j.contains("pos")) {
      e.position = Point(j["pos"], "pos");
    } else if (j.contains("x") && j.contains("y")) {
      e.position = {Coordinate(j["x"], "x"), Coordinate(j["y"], "y")};
    } else {
      Fail("a position is missing (\"pos\": [x, y], or \"x\" and \"y\")");
    }
  }
  if (e.kind == K::Drag) {
    if (!j.contains("from") || !j.contains("to")) Fail("a drag needs \"from\" and \"to\"");
    e.position = Point(j["from"], "from");
    e.to = Point(j["to"], "to");
    if (j.contains("steps")) e.steps = static_cast<int>(Integer(j["steps"], "steps", 1, kMaxFrames));
    // The member's default of 1 suits a tap; a drag starts moving without a wait unless "hold" is
    // given. This must stay before "hold" is read below, or it would wipe the script's value.
    e.hold = 0;
    if (j.contains("release")) {
      if (!j["release"].is_boolean()) Fail("\"release\" must be true or false");
      e.release = j["release"].get<bool>();
    }
  }
  if (j.contains("hold")) {
    if (e.kind != K::Tap && e.kind != K::Drag) Fail("\"hold\" belongs to a tap or a drag");
    e.hold = static_cast<int>(Integer(j["hold"], "hold", 0, kMaxFrames));
  }
  if (e.kind == K::Key) {
    if (!j.contains("key") || !j["key"].is_string()) Fail("a key event needs \"key\" (a key name such as \"Escape\")");
    auto name = j["key"].get<std::string>();
    int code = KeyFromName(name);
    if (code == SDLK_UNKNOWN) Fail(fmt::format("unknown key \"{}\"", name));
    e.key = code;
  }
  return e;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const json& document, std::string& error) {
  const json* list = &document;
  if (document.is_object()) {
    if (!document.contains("events")) {
      error = "input script: expected a list of events, or an object with \"events\"";
      return std::nullopt;
    }
    list = &document["events"];
  }
  // An empty list passes and gives a script without events.
  if (!list->is_array()) {
    error = "input script: \"events\" must be a list";
    return std::nullopt;
  }
  InputScript script;
  int index = 0;
  for (const auto& item : *list) {
    try {
      ScriptEvent e = ParseEvent(item);
      // Counts from 0, as does the index in the error message.
      e.line = index;
      script.events_.push_back(e);
    } catch (const ParseError& p) {
      error = fmt::format("input script: event {}: {}", index, p.message);
      return std::nullopt;
    }
    ++index;
  }
  return script;
}

std::optional<InputScript> InputScript::ParseText(const std::string& text, std::string& error) {
  // The nesting of a valid script is three.
  io::JsonReadResult read = io::JsonReader::Read(text, io::JsonLimits{.maxBytes = kMaxScriptBytes, .maxDepth = 8});
  if (!read.value) {
    error = "input script: not valid JSON (" + read.error + ")";
    return std::nullopt;
  }
  return Parse(*read.value, error);
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::string why;
  std::optional<std::string> text = io::ReadTextFile(path, &why, kMaxScriptBytes);
  if (!text) {
    error = fmt::format("{}: cannot read the input script ({})", path.string(), why);
    return std::nullopt;
  }
  auto script = ParseText(*text, error);
  if (!script) {
    // error already holds ParseText's message; the new string is built in full before the
    // assignment replaces it.
    error = fmt::format("{}: {}", path.string(), error);
    return std::nullopt;
  }
  // Set just for scripts loaded from a file; Parse and ParseText leave it empty.
  script->source_ = path.string();
  return script;
}

}  // namespace engine
