// Prefab instances: levels share their characters and HUD through them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/io/scene_loader.hpp"
#include "scene_test_support.hpp"
#include "temp_dir.hpp"

using namespace engine;
using namespace scene_test;
using engine::io::SceneLoader;

namespace {

class ScenePrefabs : public SceneTest {
 protected:
  io::LoadedScene Load(const std::string& objects) {
    return SceneLoader(FixtureAssets()).LoadText(R"({"objects": [)" + objects + "]}", "level.json", "level", -1);
  }
};

// Paths inside a prefab are the prefab's own, whatever the instance is
// called and wherever it sits; the nested prefab's renamed child is found by
// the outer prefab's path after the override.
TEST_F(ScenePrefabs, PathsInsideAPrefabAreItsOwn) {
  auto loaded = Load(R"({"name": "Level", "children": [{"prefab": "Examples/Pair", "name": "Twins"}]})");
  Scene& scene = *loaded.scene;
  GameObject* twins = scene.Find("Level/Twins");
  ASSERT_NE(twins, nullptr);
  auto* left = scene.Find("Level/Twins/Left");
  auto* right = scene.Find("Level/Twins/Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(scene.Find("Level/Twins/Left/Label"), nullptr);
  ASSERT_NE(scene.Find("Level/Twins/Left/Tag"), nullptr);
  EXPECT_EQ(left->GetComponent<ExampleCrate>()->Label.get(), scene.Find("Level/Twins/Left/Tag"));
  EXPECT_EQ(twins->GetComponent<Probe>()->Peer.get(), right->GetComponent<Probe>());
  EXPECT_EQ(right->GetComponent<Probe>()->Anchor.get(), &scene.Find("Level/Twins/Left/Tag")->transform());
}

// What an instance sets wins over the prefab, field by field; a reference
// the prefab made and the instance replaced is the instance's, even for
// vectors read twice. New components and children are added.
TEST_F(ScenePrefabs, OverridesMergeFieldsAndAddParts) {
  auto loaded = Load(R"(
    {"name": "Other"},
    {"prefab": "Examples/Pair", "name": "P", "layer": "players", "active": false,
     "components": [{"type": "Probe", "fields": {"Numbers": [7], "Peer": "P#Probe"}},
                    {"type": "Marker", "fields": {"Id": 3}}],
     "overrides": {
       "Left": {"transform": {"scale": [2, 2]}, "components": [{"type": "ExampleCrate", "fields": {"Label": "Other"}}]},
       "Right": {"tag": "Player", "components": [{"type": "Probe", "fields": {"Label": "changed"}}],
                 "children": [{"name": "Extra"}]}
     }})");
  Scene& scene = *loaded.scene;
  GameObject* p = scene.Find("P");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->layer(), 8);
  EXPECT_FALSE(p->activeSelf());
  auto probes = p->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 1u) << "the Probe entry merged into the prefab's";
  EXPECT_EQ(probes[0]->Count, 1) << "a field the instance leaves alone keeps the prefab's value";
  EXPECT_EQ(probes[0]->Numbers, std::vector<int>{7});
  EXPECT_EQ(probes[0]->Peer.get(), probes[0]);
  EXPECT_EQ(p->GetComponent<Marker>()->Id, 3);

  GameObject* left = scene.Find("P/Left");
  EXPECT_EQ(left->transform().localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(left->GetComponents<ExampleCrate>().size(), 1u);
  EXPECT_EQ(left->GetComponent<ExampleCrate>()->Label.get(), scene.Find("Other"));
  EXPECT_EQ(left->GetComponent<ExampleCrate>()->Weight, 4);

  GameObject* right = scene.Find("P/Right");
  EXPECT_EQ(right->tag(), "Player");
  EXPECT_EQ(right->GetComponent<Probe>()->Label, "changed");
  EXPECT_EQ(right->GetComponent<Probe>()->Anchor.get(), &scene.Find("P/Left/Tag")->transform());
  EXPECT_NE(scene.Find("P/Right/Extra"), nullptr);
}

TEST_F(ScenePrefabs, EveryInstanceIsItsOwnCopy) {
  auto loaded = Load(R"({"prefab": "Examples/Crate", "name": "A"}, {"prefab": "Examples/Crate", "name": "B"})");
  Scene& scene = *loaded.scene;
  auto* a = scene.Find("A")->GetComponent<ExampleCrate>();
  auto* b = scene.Find("B")->GetComponent<ExampleCrate>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Label.get(), scene.Find("A/Label"));
  EXPECT_EQ(b->Label.get(), scene.Find("B/Label"));
  EXPECT_EQ(scene.objectCount(), 4u);
}

}  // namespace

// One loader keeps the prefab files it read for its next loads and sees
// every edit: at once, however soon after the last one and whatever the
// size; of a file written long ago, by its new time; of a removed file, as
// an unknown prefab.
TEST_F(SceneTest, ALoaderSeesEachEditOfAPrefabAtItsNextLoad) {
  TempDir assets;
  const auto box = assets.path() / "resources" / "Box.json";
  std::filesystem::create_directories(box.parent_path());
  const auto write = [&](int weight) {
    std::ofstream(box) << R"({"objects": [{"name": "Box", "components": [{"type": "ExampleCrate", "fields": {"Weight": )"
                       << weight << "}}]}]}";
  };
  SceneLoader loader(assets.path());
  const auto weight = [&] {
    auto loaded = loader.LoadText(R"({"objects": [{"prefab": "Box"}]})", "level.json", "level", -1);
    return loaded.scene->Find("Box")->GetComponent<ExampleCrate>()->Weight;
  };
  write(4);
  EXPECT_EQ(weight(), 4);
  write(7);  // the same size, within the same moment
  EXPECT_EQ(weight(), 7);
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(box, longAgo);
  EXPECT_EQ(weight(), 7);
  EXPECT_EQ(weight(), 7);  // kept
  write(5);
  EXPECT_EQ(weight(), 5);
  std::filesystem::remove(box);
  try {
    weight();
    ADD_FAILURE() << "loaded without its prefab";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), "level.json: object 'Box' field 'prefab': unknown prefab 'Box'");
  }
}
