// tuxadruvqub: the game's executable.
//
// Messages go straight to the C streams: <iostream> would set up the C++
// standard streams and their locale before main at every start, and only
// the scene check writes through a C++ stream.

#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scene_check_run.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fputs((parsed.error + "\n\n" + app::Usage()).c_str(), stderr);
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.options.checkScene.empty()) {
    __gnu_cxx::stdio_sync_filebuf<char> outBuffer(stdout);
    __gnu_cxx::stdio_sync_filebuf<char> errBuffer(stderr);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    return app::RunSceneCheck(parsed.options, out, err);
  }
  return app::GameApp(parsed.options).Run();
}
