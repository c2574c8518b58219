// Start-up to the first frame: the game started headless, run for one
// frame and quit, beside an empty program linked against the same
// libraries, started the same way, round after round in one run. The ratio
// is what the game's own start-up adds to what any program of ours pays.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/interleaved.hpp"

extern char** environ;

namespace {

// Runs `program` with `args`, its output thrown away; true when it exited 0.
bool Run(const char* program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A data folder of the benchmark's own, removed when it ends.
struct DataFolder {
  std::filesystem::path path;
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tdq-bench-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void BM_StartupBesideEmptyProgram(benchmark::State& state) {
  DataFolder data;
  if (data.path.empty()) {
    state.SkipWithError("no data folder could be made");
    return;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::string> game = {"--headless", "--frames", "1", "--data-dir", data.path.string()};
  bool ok = Run(TDQ_GAME_PROGRAM, game) && Run(TDQ_EMPTY_PROGRAM, {});  // the first start writes the data folder
  bench::Interleave(
      state, 30, 1, [] {}, [&] { ok = Run(TDQ_GAME_PROGRAM, game) && ok; }, [&] { ok = Run(TDQ_EMPTY_PROGRAM, {}) && ok; });
  if (!ok) state.SkipWithError("a start failed");
}
BENCHMARK(BM_StartupBesideEmptyProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
