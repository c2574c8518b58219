#pragma once
// The menu camera's tests: tests/fixtures/scenes/menu_camera.json (a small
// selector: the main menu at the origin, the world selection above it, the
// movie strip to the right, the buttons camera with its anchors, a
// stand-in world selection and quit window), every type registered as the
// executable registers them, the services with a data folder of the
// test's own. Frames are exact 1/64 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/frame_clock.hpp"
#include "cutscenes/movie_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/input/input.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/config_menu_controller.hpp"
#include "menus/i_pop_up_window.hpp"
#include "menus/i_world_selection.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace menus_test {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using States = CameraMenuController::CameraStates;

// The world selection as the menu camera sees it: counts its calls.
class TestWorldSelection : public engine::Behaviour, public IWorldSelection {
 public:
  void Setup() override { ++setups; }
  void Clear() override { ++clears; }
  int GetWorldToUnlock() const override { return worldToUnlock; }
  int setups = 0, clears = 0, worldToUnlock = 0;
};

// A window that shows and hides itself and counts its toggles.
class TestPopUp : public engine::Behaviour, public IPopUpWindow {
 public:
  void ToggleWindow() override {
    ++toggles;
    gameObject().SetActive(!gameObject().activeSelf());
  }
  int toggles = 0;
};

inline void RegisterMenuTestTypes(engine::TypeRegistry& types) {
  engine::Register<TestWorldSelection, engine::Behaviour>(types, "TestWorldSelection");
  engine::Register<TestPopUp, engine::Behaviour>(types, "TestPopUp");
}

class MenuSceneTest : public test_support::GameFixture {
 protected:
  static constexpr const char* kScene = "menu_camera";

  MenuSceneTest() : GameFixture("menus") {}

  void SetUp() override {
    GameFixture::SetUp();
    RegisterMenuTestTypes(engine::TypeRegistry::Instance());
    engine::ui::UISystem::Get();  // the toolkit takes presses from the first frame, as in the game
    root_ = Folder();
    engine::io::Resources::SetRoot(std::filesystem::path(TDQ_SOURCE_DIR) / "assets");
    engine::io::SetDataDirectory(root_ / "data");
    platform::RemoteConfig::Instance().SetValuesFile(root_ / "no_remote_values.json");
  }

  // Loads the fixture and runs past the opening (the camera placed, the
  // cover lifted).
  void LoadMenu(bool open = true) {
    ASSERT_TRUE(test_support::LoadFixture(kScene));
    if (open) RunFor(2);
  }

  // Loads the shipped selector scene (assets/scenes/SeletorFasesMundial.json)
  // as build index 1 of the shipped build list (or of `build`), and runs past
  // its opening.
  void LoadShippedSelector(bool open = true,
                           std::vector<std::string> build = {"Splash", "SeletorFasesMundial", "labFase01"}) {
    auto& runtime = engine::Runtime::Instance();
    runtime.SetBuildList(std::move(build));
    runtime.SetSceneFactory([](const std::string& scene, int index) {
      return engine::io::SceneLoader(std::filesystem::path(TDQ_SOURCE_DIR) / "assets").Load(scene, index).scene;
    });
    ASSERT_TRUE(runtime.LoadSceneNow("SeletorFasesMundial"));
    if (open) RunFor(2);
  }

  static void RunFor(double seconds) { test_support::Frames(static_cast<int>(seconds / test_support::kStep + 0.5)); }
  static void Step() { test_support::Step(); }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  static T& Get(const std::string& path) {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
  static CameraMenuController& Menu() { return Get<CameraMenuController>("Main Camera"); }
  static engine::Camera& MainCamera() { return Get<engine::Camera>("Main Camera"); }
  static TestWorldSelection& Worlds() { return Get<TestWorldSelection>("SeletorMundos"); }
  static SaveManager& Save() { return Managers::Get<SaveManager>(); }
  // The save document as the preferences store holds it (what a crash
  // keeps).
  static std::string StoredDocument() {
    return engine::io::PreferencesStore::Instance().Documents().GetString(SaveManager::saveDataKey);
  }
  static engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

  // Where a world point shows on the screen, through the menu camera.
  static Vector2 ScreenOf(Vector3 world) { return MainCamera().WorldToScreenPoint(world).xy(); }
  static Vector2 ScreenOf(const std::string& path) { return ScreenOf(Object(path).transform().position()); }

  static void Down(Vector2 at) { engine::Input::Get().InjectMouseDown(at); }
  static void MoveTo(Vector2 at) { engine::Input::Get().InjectMouseMove(at); }
  static void Up(Vector2 at) { engine::Input::Get().InjectMouseUp(at); }
  static void Back() { engine::Input::Get().InjectBackKey(); }

  // Enters a state and lets its motion and zoom end.
  static void Enter(States state, double settle = 4) {
    Menu().SetState(state);
    RunFor(settle);
  }

  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.01f) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
  }

  std::filesystem::path root_;
};

}  // namespace menus_test
