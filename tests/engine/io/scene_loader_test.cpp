/*
 * Loads scene JSON into object trees and checks what comes out, first with a SceneLoader used
 * directly and then through a Runtime that has the loader installed. Direct loads give a scene
 * that is not live, so its objects can be examined before any behaviour has run. The installed
 * tests write a small assets folder, install from it and then let the Runtime load by name or by
 * index. CreatedLog() is shared by all of them: behaviours add to it when created, and a test
 * clears it between two loads to see only the second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "scene_test_support.hpp"
#include "temp_dir.hpp"

using namespace engine;
using namespace scene_test;
using engine::io::SceneLoader;
using ::testing::ElementsAre;

namespace {

class SceneLoaderTest : public SceneTest {};

// The example in docs/scene-format.md, loaded as a level author would.
TEST_F(SceneLoaderTest, DocumentedExampleBuildsEveryPart) {
  SceneLoader loader(FixtureAssets());
  auto loaded = loader.Load("example", 3);
  Scene& scene = *loaded.scene;
  EXPECT_EQ(scene.name(), "example");
  EXPECT_EQ(scene.buildIndex(), 3);
  EXPECT_FALSE(scene.live());
  EXPECT_TRUE(CreatedLog().empty()) << "nothing runs while a file is built";
  // The roots are Level, Controllers and BigCrate; the door and the lever are children of Level
  // and do not count.
  ASSERT_EQ(scene.roots().size(), 3u);

  GameObject* level = scene.Find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag(), "Ground");
  EXPECT_EQ(level->layer(), 11);
  EXPECT_EQ(level->transform().localPosition(), Vector3(0, -2, 0));
  EXPECT_EQ(level->transform().localScale(), Vector3(20, 1, 1));
  EXPECT_EQ(scene.Find("Controllers")->tag(), "GameController");
  EXPECT_EQ(scene.Find("Controllers")->layer(), 0);

  GameObject* door = scene.Find("Level/Door");
  GameObject* lever = scene.Find("Level/Lever");
  ASSERT_TRUE(door && lever);
  EXPECT_EQ(lever->layer(), 2);
  EXPECT_FLOAT_EQ(lever->transform().localEulerAngles().z, 45);
  EXPECT_EQ(scene.Find("Level/Door/Panel")->layer(), 12);

  auto* d = door->GetComponent<ExampleDoor>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->OpenTime, 1.5f);
  EXPECT_EQ(d->OpenOffset, Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(d->Tint.r, 1.0f);
  // Colour channels are fractions of 255, so 136 becomes about 0.533.
  EXPECT_FLOAT_EQ(d->Tint.g, 136.0f / 255.0f);
  EXPECT_FLOAT_EQ(d->Area.height, 3.0f);
  EXPECT_EQ(d->Panel.get(), scene.Find("Level/Door/Panel"));
  // The field holds the component, not its object, so it is compared with what GetComponent
  // returns for the lever.
  EXPECT_EQ(d->Lever.get(), lever->GetComponent<ExampleSwitch>());

  auto* s = lever->GetComponent<ExampleSwitch>();
  EXPECT_EQ(s->Id, "lever-1");
  EXPECT_EQ(s->Mode, SwitchMode::Toggle);
  // Weights are bits: Tuxa (1) and Qub (4) together make 5.
  EXPECT_EQ(static_cast<int>(s->Operators), 5);
  ASSERT_EQ(s->Targets.size(), 1u);
  EXPECT_EQ(s->Targets[0].get(), door);
  ASSERT_EQ(s->Parameters.size(), 2u);
  EXPECT_EQ(s->Parameters[0].Key, "state");
  EXPECT_EQ(s->Parameters[0].Value.ToInt32(), 1);
  EXPECT_EQ(s->Parameters[1].Key, "@ignoreCheckpoint");
  EXPECT_TRUE(s->Parameters[1].Value.ToBoolean());
  EXPECT_EQ(s->Parameters[1].Target.get(), scene.Find("BigCrate"));

  // The prefab instance: renamed, moved, a field overridden, a child
  // switched off; its own reference still finds its own child.
  GameObject* crate = scene.Find("BigCrate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->tag(), "Grabbable");
  EXPECT_EQ(crate->layer(), 2);
  EXPECT_EQ(crate->transform().localPosition(), Vector3(1, 0, 0));
  auto crates = crate->GetComponents<ExampleCrate>();
  // A single crate shows that the instance's component entry merged into the prefab's instead of
  // adding a second one.
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_EQ(crates[0]->Weight, 8);
  EXPECT_EQ(crates[0]->Label.get(), scene.Find("BigCrate/Label"));
  EXPECT_FALSE(scene.Find("BigCrate/Label")->activeSelf());
  EXPECT_EQ(scene.Find("BigCrate/Label")->transform().localPosition(), Vector3(0, 1, 0));

  ASSERT_TRUE(loaded.settings.gravity.has_value());
  EXPECT_EQ(*loaded.settings.gravity, Vector2(0, -30));
  // Collisions are set per pair of layers: 8 and 2 each ignore themselves, while 8 still meets 11.
  EXPECT_FALSE(loaded.settings.Collides(8, 8));
  EXPECT_FALSE(loaded.settings.Collides(2, 2));
  EXPECT_TRUE(loaded.settings.Collides(8, 11));
}

// Stream buffer iterators skip nothing, so spaces and line breaks survive for the exact search
// below.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both fixture files must appear in the page character for character, so an edit to either one,
// even to its spacing, has to be repeated there.
TEST_F(SceneLoaderTest, TheFormatPageShowsTheExampleAsTheTestsLoadIt) {
  std::filesystem::path root(TDQ_SOURCE_DIR);
  std::string page = ReadAll(root / "docs" / "scene-format.md");
  EXPECT_NE(page.find(ReadAll(FixtureAssets() / "scenes" / "example.json")), std::string::npos);
  EXPECT_NE(page.find(ReadAll(FixtureAssets() / "resources" / "Examples" / "Crate.json")), std::string::npos);
}

class InstalledLoader : public SceneLoaderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it resets the Runtime and the layer table, which would undo an
    // installation made before it.
    SceneLoaderTest::SetUp();
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directory_symlink(FixtureAssets() / "resources", dir.path() / "resources");
    std::filesystem::copy_file(FixtureAssets() / "scenes" / "example.json", dir.path() / "scenes" / "example.json");
    // The position in "scenes" is the build index: First is 0, example 1 and Broken 2.
    Write("build.json", R"({"scenes": ["First", "example", "Broken"], "layers": {"Characters": 13}})");
    Write("scenes/First.json", R"({"objects": [{"name": "Start", "components": [{"type": "Probe"}]}]})");
    // The first object is sound and only the second has a bad reference, so the test can tell
    // whether anything of a half-good scene was allowed to run.
    Write("scenes/Broken.json", R"({"objects": [{"name": "Start", "components": [{"type": "Probe"}]},
      {"name": "Bad", "components": [{"type": "Probe", "fields": {"Peer": "Nowhere"}}]}]})");
    // Installing reads build.json, so this has to follow the writes above.
    io::InstallSceneLoader(dir.path());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next step reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }
  TempDir dir;
};

TEST_F(InstalledLoader, RuntimeLoadsByNameAndIndexAndActivatesOnce) {
  Runtime& rt = Runtime::Instance();
  EXPECT_THAT(rt.buildList(), ElementsAre("First", "example", "Broken"));
  EXPECT_EQ(io::LayerTable::Current().Find("Characters"), 13);
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  EXPECT_THAT(CreatedLog(), ElementsAre("Start#Probe"));
  CreatedLog().clear();
  // Unlike LoadSceneNow, this is followed by a frame before the new scene is checked.
  rt.LoadScene(1);
  rt.Frame(1.0 / 60);
  EXPECT_EQ(rt.activeScene().name(), "example");
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  // ElementsAre fixes both order and number, so a behaviour created twice would fail here.
  EXPECT_THAT(CreatedLog(), ElementsAre("Level/Door#ExampleDoor", "Level/Lever#ExampleSwitch", "BigCrate#ExampleCrate"));
  auto* registry = rt.FindSystem<io::SceneSettingsRegistry>();
  ASSERT_NE(registry, nullptr);
  const io::SceneSettings* settings = registry->Find(rt.activeScene());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->gravity, Vector2(0, -30));
}

TEST_F(InstalledLoader, ABadSceneLeavesTheRunningSceneAndLogsOneError) {
  Runtime& rt = Runtime::Instance();
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  CreatedLog().clear();
  log::Capture capture;
  EXPECT_FALSE(rt.LoadSceneNow("Broken"));
  EXPECT_EQ(rt.activeScene().name(), "First");
  EXPECT_TRUE(rt.activeScene().live());
  EXPECT_TRUE(CreatedLog().empty()) << "no behaviour of the failed scene ran";
  std::string folder = dir.path().filename().string();
  // The list must match as a whole: one failed load logs one error, which names the file, object,
  // component and field.
  EXPECT_THAT(capture.Texts(log::Level::Error),
              ElementsAre(folder + "/scenes/Broken.json: object 'Bad' component 'Probe' field 'Peer': reference "
                                   "'Nowhere' leads nowhere: no object 'Nowhere' in the file"));
  capture.Clear();
  EXPECT_FALSE(rt.LoadSceneNow("Missing"));
  EXPECT_THAT(capture.Texts(log::Level::Error), ElementsAre(folder + "/scenes/Missing.json: no such file"));
  // build.json does exist one level above scenes/, so a name that climbs out of that folder is
  // refused even though it would reach a real file.
  EXPECT_FALSE(rt.LoadSceneNow("../build"));
  EXPECT_EQ(rt.activeScene().name(), "First");
}

// Uses its own folder instead of InstalledLoader, whose set-up would already have installed a good
// build list.
TEST_F(SceneLoaderTest, InstallFailsOnABadBuildList) {
  TempDir dir;
  std::ofstream(dir.path() / "build.json") << R"({"scenes": ["A", "A"]})";
  std::string folder = dir.path().filename().string();
  try {
    io::InstallSceneLoader(dir.path());
    FAIL() << "a repeated scene must be refused";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), folder + "/build.json: scene 'A' is listed twice");
  }
  // Opening the file again replaces the first list. SetUp put back a fresh LayerTable, so number 8
  // still belongs to its default layer 'players'.
  std::ofstream(dir.path() / "build.json") << R"({"scenes": ["A"], "layers": {"Mine": 8}})";
  try {
    io::InstallSceneLoader(dir.path());
    FAIL() << "a layer number already taken must be refused";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), folder + "/build.json: layer 'Mine' = 8 clashes with layer 'players'");
  }
}

// Objects and components come out in file order, so that scene order (and
// with it the order of engine calls) is the author's.
TEST_F(SceneLoaderTest, FileOrderIsKeptForObjectsComponentsAndFields) {
  // Z stands before A and C2 before C1, so a loader that sorted by name would fail. The Marker
  // between the two Probes checks that mixed types do not upset their order.
  SceneLoader loader(FixtureAssets());
  auto loaded = loader.LoadText(R"({"objects": [
      {"name": "Z", "components": [{"type": "Probe", "fields": {"ViaSetter": "A", "Count": 2}},
                                   {"type": "Marker", "fields": {"Id": 7}},
                                   {"type": "Probe", "enabled": false, "fields": {"Count": 3}}]},
      {"name": "A", "active": false, "children": [{"name": "C2"}, {"name": "C1"}]}]})",
                                "order.json", "order", -1);
  Scene& scene = *loaded.scene;
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[0]->name(), "Z");
  EXPECT_EQ(scene.Find("A")->transform().GetChild(0)->gameObject().name(), "C2");
  EXPECT_FALSE(scene.Find("A")->activeSelf());
  auto probes = scene.Find("Z")->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->Count, 2);
  EXPECT_EQ(probes[1]->Count, 3);
  EXPECT_TRUE(probes[0]->enabled());
  EXPECT_FALSE(probes[1]->enabled());
  EXPECT_EQ(scene.Find("Z")->GetComponent<Marker>()->Id, 7);
  // A reference read through a setter reaches the setter once resolved.
  EXPECT_EQ(probes[0]->viaSetter.get(), scene.Find("A"));
  // A comes after Z in the file, so the reference can't be resolved while Z is being read. One
  // call means the setter did not also run earlier with an empty reference.
  EXPECT_EQ(probes[0]->setterCalls, 1);
}

}  // namespace
