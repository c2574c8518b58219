// The scene look-up: controllers under "Controllers", HUD parts below the HUD
// camera, the cache emptied before every load, and scene-data errors that
// give none with an error instead of a crash.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "game/core/i_camera_views.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace lookup {

// Stand-ins named like the real controllers (the look-up goes by class
// name; the namespace does not count).
class CharactersController : public engine::Behaviour {};
class SectionsController : public engine::Behaviour {};
class MandalaController : public engine::Behaviour {};
class GameMenuController : public engine::Behaviour {};
// Reached in two ways: by its class name like the others, and through ICameraViews, from which the
// look-up gets the HUD camera.
class CameraController : public engine::Behaviour, public Assets::Scripts::Core::ICameraViews {
 public:
  // Empty until Hud() sets it; HudCamera() then gives null, which stands for a level without a HUD
  // camera.
  engine::Ref<engine::Camera> hud;
  engine::Camera* Camera() const override { return nullptr; }
  engine::Camera* HudCamera() const override { return hud.get(); }
  engine::Rect GetCamBoundaries() const override { return {}; }
  engine::Rect GetHudCamBoundaries() const override { return {}; }
};

}  // namespace lookup

namespace {

using engine::GameObject;
using engine::log::Level;
using lookup::CharactersController;

GameObject& Controllers(engine::Scene& scene) { return scene.CreateObject("Controllers"); }

template <class T>
T& AddController(engine::Scene& scene, GameObject& controllers, const std::string& name) {
  return scene.CreateObject(name, &controllers.transform()).AddComponent<T>();
}

class SceneLookupTest : public GameCoreTest {
 protected:
  engine::Scene& scene() { return runtime().activeScene(); }
  // Creates the HUD camera outside "Controllers" and links it to the given controller. Without
  // that link, nothing placed below the returned object can be found.
  GameObject& Hud(lookup::CameraController& camera) {
    GameObject& hud = scene().CreateObject("HudCamera");
    camera.hud = engine::RefTo(&hud.AddComponent<engine::Camera>());
    return hud;
  }
};

TEST_F(SceneLookupTest, FindsEachControllerByItsClassNameAndKeepsIt) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  GameObject& root = Controllers(s);
  auto& characters = AddController<CharactersController>(s, root, "CharactersController");
  auto& sections = AddController<lookup::SectionsController>(s, root, "SectionsController");
  EXPECT_EQ(controllers().Characters<CharactersController>(), &characters);
  EXPECT_EQ(controllers().Sections<lookup::SectionsController>(), &sections);
  // CachedSlot shows what the look-up before it stored, so the result is kept as well as returned.
  EXPECT_EQ(controllers().CachedSlot(ControllerManager::Slot::Characters), &characters);
  EXPECT_EQ(controllers().GetController<lookup::SectionsController>(), &sections);
}

TEST_F(SceneLookupTest, AfterALoadTheNewScenesControllerIsReturned) {
  // The factory fills every scene it makes, so both levels have a controller of their own under
  // the same name.
  UseEmptyScenes({"labFase01", "labFase02"}, [](engine::Scene& s) {
    AddController<CharactersController>(s, Controllers(s), "CharactersController");
  });
  ASSERT_TRUE(runtime().LoadSceneNow("labFase01"));
  CharactersController* first = controllers().Characters<CharactersController>();
  ASSERT_NE(first, nullptr);
  // The request empties the cache at once, but labFase01 stays active until the Step below.
  levels().LoadLevel("labFase02");
  EXPECT_EQ(controllers().CachedSlot(ControllerManager::Slot::Characters), nullptr) << "emptied before the load";
  // Asked again before the engine swaps the scenes: still the old one ...
  EXPECT_EQ(controllers().Characters<CharactersController>(), first);
  // The look-up just before put the old controller back into the slot, so emptying the cache at
  // the request is not enough by itself. The swap destroys that controller, and the entry must not
  // outlive it. The pointer first must not be dereferenced from here on.
  Step();
  // ... and never again once it is gone.
  CharactersController* second = controllers().Characters<CharactersController>();
  ASSERT_NE(second, nullptr);
  // The owning scene is compared rather than the two pointers, because a new object may be given
  // the address of a freed one.
  EXPECT_EQ(&second->gameObject().scene(), &runtime().activeScene());
  EXPECT_EQ(runtime().activeScene().name(), "labFase02");
}

// A scene with no "Controllers" object at all is a normal case and logs nothing, unlike one where
// the object exists but lacks the child asked for. The Mandala look-up is just as quiet, as there
// is no camera controller to lead to a HUD.
TEST_F(SceneLookupTest, AMenuSceneWithoutControllersGivesNoneSilently) {
  runtime().NewEmptyScene("SeletorFasesMundial");
  engine::log::Capture log;
  EXPECT_EQ(controllers().Characters<CharactersController>(), nullptr);
  EXPECT_EQ(controllers().CameraViews(), nullptr);
  EXPECT_EQ(controllers().Mandala<lookup::MandalaController>(), nullptr);
  EXPECT_TRUE(log.Texts(Level::Error).empty()) << testing::PrintToString(log.Texts());
}

TEST_F(SceneLookupTest, ControllersWithoutTheAskedChildIsLoggedOnceAndGivesNone) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  GameObject& root = Controllers(s);
  // Deeper than a direct child does not count, nor a child without the
  // component.
  GameObject& group = s.CreateObject("Group", &root.transform());
  // Sits at Controllers/Group/CharactersController, one level too deep, so the look-up reports the
  // child as missing.
  AddController<CharactersController>(s, group, "CharactersController");
  // The name is right but there is no component on it, which gives the second, different message.
  s.CreateObject("SectionsController", &root.transform());
  engine::log::Capture log;
  // Six look-ups in all, yet only two errors are expected: each missing controller is reported the
  // first time and then stays quiet, so code that asks every frame does not flood the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(controllers().Characters<CharactersController>(), nullptr);
    EXPECT_EQ(controllers().Sections<lookup::SectionsController>(), nullptr);
  }
  EXPECT_EQ(log.Texts(Level::Error),
            (std::vector<std::string>{"ControllerManager: \"Controllers\" has no child \"CharactersController\"",
                                      "ControllerManager: \"Controllers/SectionsController\" has no SectionsController"}));
}

TEST_F(SceneLookupTest, AnInactiveControllersObjectIsNotFound) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  GameObject& root = Controllers(s);
  AddController<CharactersController>(s, root, "CharactersController");
  // Switching off the parent is enough; the child and its component are still there, unchanged.
  root.SetActive(false);
  EXPECT_EQ(controllers().Characters<CharactersController>(), nullptr);
}

TEST_F(SceneLookupTest, HudPartsAreFoundByNameBelowTheHudCamera) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  auto& camera = AddController<lookup::CameraController>(s, Controllers(s), "CameraController");
  // Must come before the HUD look-ups, which start from the camera linked here.
  GameObject& hud = Hud(camera);
  GameObject& panel = s.CreateObject("Painel", &hud.transform());
  // Two levels below the camera, through the panel. HUD parts may lie at some depth, whereas
  // controllers must be direct children.
  auto& mandala = s.CreateObject("MandalaSelecao", &panel.transform()).AddComponent<lookup::MandalaController>();
  auto& menu = s.CreateObject("MenuPausaTopo", &hud.transform()).AddComponent<lookup::GameMenuController>();
  // Outside the HUD camera: never found.
  s.CreateObject("MandalaSelecao").AddComponent<lookup::MandalaController>();

  EXPECT_EQ(controllers().CameraViews(), &camera);
  EXPECT_EQ(controllers().Mandala<lookup::MandalaController>(), &mandala);
  // The object is called "MenuPausaTopo" and still matches, so renaming a HUD object can break or
  // redirect a look-up even when its class stays the same.
  EXPECT_EQ(controllers().GameMenu<lookup::GameMenuController>(), &menu) << "the name is a pattern";
  // A caller may pass a pattern of its own; "Mandala.*" reaches the same component as the built-in
  // look-up, again leaving out the one outside the camera.
  EXPECT_EQ(controllers().GetHudComponent<lookup::MandalaController>("Mandala.*"), &mandala);
}

TEST_F(SceneLookupTest, AHudCameraBelowWhichNothingMatchesGivesNoneWithAnError) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  auto& camera = AddController<lookup::CameraController>(s, Controllers(s), "CameraController");
  // The camera exists but has no children, so the failure lies in the scene data and is reported.
  Hud(camera);
  engine::log::Capture log;
  EXPECT_EQ(controllers().Mandala<lookup::MandalaController>(), nullptr);
  // Asked a second time on purpose: the same failure must add no further error.
  EXPECT_EQ(controllers().Mandala<lookup::MandalaController>(), nullptr);
  EXPECT_EQ(log.Texts(Level::Error),
            std::vector<std::string>{"ControllerManager: nothing below the HUD camera \"HudCamera\" matches \"MandalaSelecao\""});
  // A camera controller whose HUD camera is missing gives none quietly.
  camera.hud.reset();
  // Drops the error from the first half, so that the last check covers only the look-up without a
  // camera.
  log.Clear();
  EXPECT_EQ(controllers().Mandala<lookup::MandalaController>(), nullptr);
  EXPECT_TRUE(log.Texts(Level::Error).empty());
}

TEST_F(SceneLookupTest, ClearCacheEmptiesEverySlot) {
  engine::Scene& s = runtime().NewEmptyScene("labFase01");
  GameObject& root = Controllers(s);
  AddController<CharactersController>(s, root, "CharactersController");
  AddController<lookup::CameraController>(s, root, "CameraController");
  // Called only to fill the slots; the results do not matter here.
  controllers().Characters<CharactersController>();
  controllers().CameraViews();
  // Makes sure a slot was really filled. Otherwise the checks after ClearCache would pass without
  // showing anything.
  ASSERT_NE(controllers().CachedSlot(ControllerManager::Slot::Camera), nullptr);
  controllers().ClearCache();
  // Both controllers still exist in the scene, so a null here also shows that CachedSlot only
  // reads the cache and does not start a new look-up.
  EXPECT_EQ(controllers().CachedSlot(ControllerManager::Slot::Characters), nullptr);
  EXPECT_EQ(controllers().CachedSlot(ControllerManager::Slot::Camera), nullptr);
}

}  // namespace
}  // namespace game_core_test
