#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::string scene;                   // start here instead of build index 0
  std::string assetsDir;
  std::string dataDir;
  std::string script;                  // input script (headless)
  std::string screenshot;              // PNG of the last frame
  std::string report;                  // JSON report at the end of the run
  std::string language;
  std::string checkScene;              // check this scene's data and exit
  std::optional<std::uint64_t> seed;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is valid
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
