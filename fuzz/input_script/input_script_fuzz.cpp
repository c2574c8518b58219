// Feeds arbitrary bytes to the input-script parser, then plays what it
// accepts for a few hundred frames. A bad script must be refused with a
// message; a good one must play within its bounds. A crash, a hang, a leak
// or undefined behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::ParseText(text, error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  engine::InputScriptPlayer player;
  player.Start(*script);
  int events = 0;
  auto sink = [&](const engine::InputEvent&) { ++events; };
  auto toScreen = [](engine::Vector3 world) { return engine::Vector2(world.x * 2, world.y * 2); };
  for (std::int64_t frame = 1; frame <= 300 && !player.finished(); ++frame)
    player.Frame(frame, static_cast<double>(frame) / 60.0, toScreen, sink, [] {});
  return 0;
}
