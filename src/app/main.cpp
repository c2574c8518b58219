// tuxadruvqub: the game's executable.

#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scene_check_run.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << parsed.error << "\n\n" << app::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage();
    return 0;
  }
  if (!parsed.options.checkScene.empty()) return app::RunSceneCheck(parsed.options, std::cout, std::cerr);
  return app::GameApp(parsed.options).Run();
}
