#include "app/game_app.hpp"

#include <chrono>
#include <csignal>
#include <iostream>

#include "app/report.hpp"
#include "app/type_registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"

namespace app {
namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnSignal(int) { quitSignal = 1; }

constexpr double kHeadlessDelta = 1.0 / 60.0;

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Start() {
  if (started_) return true;
  started_ = true;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (options_.seed) engine::Random::Seed(*options_.seed);
  RegisterAllTypes();
  engine::log::Info("Starting ({})", options_.headless ? "headless" : "window");
  return true;
}

bool GameApp::ShouldStop() const {
  auto& rt = engine::Runtime::Instance();
  if (rt.quitRequested()) return true;
  if (options_.frames && framesRun_ >= *options_.frames) return true;
  return false;
}

void GameApp::Step() {
  engine::Runtime::Instance().Frame(kHeadlessDelta);
  ++framesRun_;
  if (quitSignal) engine::Runtime::Instance().Quit();
}

bool GameApp::Finish() {
  bool ok = true;
  if (!options_.report.empty()) ok = WriteReport(options_.report) && ok;
  return ok;
}

int GameApp::Run() {
  if (!Start()) return 1;
  while (!ShouldStop()) Step();
  if (!engine::Runtime::Instance().quitRequested()) engine::Runtime::Instance().Quit();
  return Finish() ? 0 : 1;
}

}  // namespace app
