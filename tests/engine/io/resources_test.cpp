/*
 * Covers loading prefabs and text assets by name from the fixture folder. A prefab is built once
 * in the runtime's template scene, where its components do not run, and Instantiate copies it into
 * the active scene. A name that is missing, broken or not allowed gives an empty result and one
 * logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "scene_test_support.hpp"

using namespace engine;
using namespace scene_test;
using engine::io::Resources;
using ::testing::ElementsAre;

namespace {

class ResourcesTest : public SceneTest {};

TEST_F(ResourcesTest, PrefabIsATemplateThatNeverRunsAndIsLoadedOnce) {
  Runtime& rt = Runtime::Instance();
  rt.NewEmptyScene("Level");
  Ref<GameObject> crate = Resources::Load("Examples/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->name(), "Crate");
  EXPECT_EQ(&crate->scene(), &rt.templateScene());
  EXPECT_FALSE(rt.templateScene().live());
  EXPECT_EQ(crate->GetComponent<ExampleCrate>()->Label.get(), &crate->transform().Find("Label")->gameObject());
  EXPECT_TRUE(Resources::Load("Examples/Crate") == crate) << "cached";
  EXPECT_TRUE(CreatedLog().empty());

  Ref<GameObject> copy = Instantiate(*crate);
  ASSERT_TRUE(copy);
  EXPECT_EQ(&copy->scene(), &rt.activeScene());
  EXPECT_THAT(CreatedLog(), ElementsAre("Crate(Clone)#ExampleCrate"));
  // The copied reference follows the copy: Label points to the clone's own child, not to the
  // template's child checked above. Sharing it would let one crate change the template.
  EXPECT_EQ(copy->GetComponent<ExampleCrate>()->Label.get(), &copy->transform().Find("Label")->gameObject());

  // A reset frees the templates; the next load reads the file again.
  Runtime::Reset();
  // A Ref to a freed object tests as false, so code that holds one across a reset has to load
  // again.
  EXPECT_FALSE(crate);
  Ref<GameObject> again = Resources::Load("Examples/Crate");
  ASSERT_TRUE(again);
  EXPECT_EQ(&again->scene(), &Runtime::Instance().templateScene());
}

TEST_F(ResourcesTest, LoadAllTakesEveryPrefabOfTheFolderInNameOrder) {
  auto all = Resources::LoadAll("ResourcesTest/");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "Alpha");
  EXPECT_EQ(all[1]->name(), "Beta");
  EXPECT_EQ(all[0]->GetComponent<ExampleCrate>()->Label.get(), all[0].get()) << "a path to its own root";
  EXPECT_EQ(all[1]->GetComponent<ExampleCrate>()->Weight, 2);
  EXPECT_TRUE(Resources::LoadAll("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, BadOrMissingPrefabGivesNullAndOneErrorAndLeavesNothing) {
  log::Capture capture;
  EXPECT_FALSE(Resources::Load("Broken/BadField"));
  EXPECT_FALSE(Resources::Load("Examples/Nothing"));
  EXPECT_FALSE(Resources::Load("../scenes/example"));
  // The list has to match exactly: one error per failed call, in call order.
  EXPECT_THAT(capture.Texts(log::Level::Error),
              ElementsAre("fixtures/resources/Broken/BadField.json: object 'BadField/Box' component 'ExampleCrate' "
                          "field 'Weight': expected a number, found string",
                          "fixtures/resources/Examples/Nothing.json: no such prefab",
                          "Resource '../scenes/example': the name may not hold '.' or '..'"));
  // The fault in BadField lies in its child Box, so whatever was built before it was found must
  // not stay behind in the template scene.
  EXPECT_EQ(Runtime::Instance().templateScene().objectCount(), 0u);
}

TEST_F(ResourcesTest, TextAssetsAreUtf8WithTheMarkDropped) {
  auto text = Resources::LoadText("ResourcesTest/prefs.ini");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "; int\nRateUs_MinSessions=3\n");
  EXPECT_EQ(Resources::LoadText("ResourcesTest/prefs"), text) << "the extension may be left out";
  log::Capture capture;
  EXPECT_FALSE(Resources::LoadText("ResourcesTest/none").has_value());
  // An absolute name is refused for its form, so whether the file exists plays no part.
  EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
  EXPECT_THAT(capture.Texts(log::Level::Error),
              ElementsAre("fixtures/resources/ResourcesTest/none: no such text asset",
                          "Text asset '/etc/passwd': the name must be relative"));
}

}  // namespace
