/*
 * Checks name searches below a transform, the search for a component up the ancestors, and the
 * exact-name lookup of a direct child. Each test builds a small hierarchy in the active scene and
 * compares what was found, in most cases by name or path and in the order found. The name searches
 * treat the given text as a regular expression that may match anywhere in a name; the recursive
 * ones go down into children that do not match. The runtime is reset before and after each test,
 * so hierarchies do not mix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "game/utils/game_object_extension.hpp"
#include "game/utils/transform_extension.hpp"

namespace {

using Assets::Scripts::Utils::GameObjectExtension;
using Assets::Scripts::Utils::TransformExtension;

class TransformExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Runtime::Reset(); }
  void TearDown() override { engine::Runtime::Reset(); }

  // Takes the parent by pointer so that calls can be nested: in Make("Botao", &Make("Inner",
  // &root)) the inner call has made the parent before the child is created. Without a parent, a
  // null one is passed on to the scene.
  engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::Runtime::Instance().activeScene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  static std::vector<std::string> Names(const std::vector<engine::Transform*>& found) {
    std::vector<std::string> out;
    for (auto* t : found) out.push_back(t->gameObject().name());
    return out;
  }
  static std::vector<std::string> Paths(const std::vector<engine::Transform*>& found) {
    std::vector<std::string> out;
    for (auto* t : found) out.push_back(t->gameObject().Path());
    return out;
  }
};

using NameList = std::vector<std::string>;

TEST_F(TransformExtensionTest, FindChildrenSearchesDirectChildNamesAsPatterns) {
  auto& root = Make("Switch");
  Make("BotaoOn", &root);
  Make("Base", &root);
  auto& off = Make("BotaoOff", &root);
  off.SetActive(false);
  Make("Botao", &Make("Inner", &root));  // a grandchild is not a direct child

  struct Case {
    const char* name;
    NameList found;
  } cases[] = {
      {"Botao", {"BotaoOn", "BotaoOff"}},  // anywhere in the name, inactive included
      {"^Base$", {"Base"}},
      {"On|Base", {"BotaoOn", "Base"}},
      {"Seta", {}},
      {"", {"BotaoOn", "Base", "BotaoOff", "Inner"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(TransformExtension::FindChildren(root.transform(), c.name)), c.found) << c.name;
}

TEST_F(TransformExtensionTest, RecursiveSearchStopsAtTheFirstMatchAmongSiblings) {
  // Root
  // ├── Seta            <- match: SetaA and Base are not looked at
  // │   └── SetaInner   (below a match: not searched)
  // ├── SetaA
  // └── Base
  //     └── Seta2
  auto& root = Make("Root");
  Make("SetaInner", &Make("Seta", &root));
  Make("SetaA", &root);
  Make("Seta2", &Make("Base", &root));
  EXPECT_EQ(Paths(TransformExtension::FindChildrenRecursive(root.transform(), "Seta")), (NameList{"Root/Seta"}));
}

TEST_F(TransformExtensionTest, RecursiveSearchDescendsNonMatchingChildrenInOrder) {
  // Root
  // ├── Panel
  // │   ├── Icon
  // │   └── Frame
  // │       └── Icon (below a non-matching child: found)
  // ├── Icon
  // └── Late (after a match among its siblings: not searched)
  //     └── Icon
  auto& root = Make("Root");
  auto& panel = Make("Panel", &root);
  Make("Label", &panel);
  auto& frame = Make("Frame", &panel);
  Make("Icon", &frame);
  Make("Icon", &root);
  Make("Icon", &Make("Late", &root));
  // The match in Frame ends the walk among Frame's children only. Root's own walk goes on from
  // Panel to Icon, matches there and stops before Late.
  EXPECT_EQ(Paths(TransformExtension::FindChildrenRecursive(root.transform(), "Icon")),
            (NameList{"Root/Panel/Frame/Icon", "Root/Icon"}));
  // Same order, first hit only: the deeper Icon wins because Panel comes before Root's own Icon.
  auto* first = TransformExtension::FindChildRecursive(root.transform(), "Icon");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Path(), "Root/Panel/Frame/Icon");
  EXPECT_EQ(TransformExtension::FindChildRecursive(root.transform(), "Nothing"), nullptr);
  EXPECT_EQ(TransformExtension::FindChildRecursive(root.transform(), "Root"), nullptr);  // itself excluded
}

TEST_F(TransformExtensionTest, ACompiledPatternWorksLikeItsText) {
  auto& root = Make("Root");
  Make("Engrenagem-12", &root);
  Make("Engrenagem", &root);
  // The group takes an optional minus and at least one digit: "Engrenagem-12" matches with -12,
  // the bare "Engrenagem" has no digit and fails.
  engine::Regex gear("Engrenagem(?<speed>-?\\d+)");
  EXPECT_EQ(Names(TransformExtension::FindChildren(root.transform(), gear)), (NameList{"Engrenagem-12"}));
  EXPECT_EQ(Names(TransformExtension::FindChildrenRecursive(root.transform(), gear)), (NameList{"Engrenagem-12"}));
}

TEST_F(TransformExtensionTest, AnInvalidPatternIsLoggedAndMatchesNothing) {
  auto& root = Make("Root");
  // The object bears the very text of the broken pattern, so an empty result also shows that there
  // is no fallback to a plain comparison.
  Make("Seta(1", &root);
  engine::log::Capture capture;
  EXPECT_TRUE(TransformExtension::FindChildren(root.transform(), "Seta(1").empty());
  EXPECT_TRUE(TransformExtension::FindChildrenRecursive(root.transform(), "[").empty());
  EXPECT_EQ(TransformExtension::FindChildRecursive(root.transform(), "(?<"), nullptr);
  auto errors = capture.Texts(engine::log::Level::Error);
  // One error for each of the three calls; the assertion stops the test before errors[0] could be
  // read from an empty list.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("'Seta(1' is not a valid name pattern"), std::string::npos) << errors[0];
}

struct Marker : engine::Behaviour {};
struct Other : engine::Behaviour {};

TEST_F(TransformExtensionTest, IsChildOfLooksAtTheObjectAndItsAncestors) {
  auto& root = Make("Root");
  auto& middle = Make("Middle", &root);
  auto& leaf = Make("Leaf", &middle);
  middle.AddComponent<Marker>();
  middle.SetActive(false);  // inactive ancestors still count
  EXPECT_TRUE(TransformExtension::IsChildOf<Marker>(leaf.transform()));
  EXPECT_TRUE(TransformExtension::IsChildOf<Marker>(middle.transform()));
  // The search goes upwards only: the marker sits below Root, so Root does not count.
  EXPECT_FALSE(TransformExtension::IsChildOf<Marker>(root.transform()));
  EXPECT_FALSE(TransformExtension::IsChildOf<Other>(leaf.transform()));
  // A base type is satisfied by a component derived from it, here Marker.
  EXPECT_TRUE(TransformExtension::IsChildOf<engine::Behaviour>(leaf.transform()));
}

TEST_F(TransformExtensionTest, FindChildTakesTheDirectChildOfThatExactName) {
  auto& root = Make("Root");
  // Made before "Botao" and containing its name, so a pattern search would return this one first.
  Make("BotaoOn", &root);
  auto& botao = Make("Botao", &root);
  Make("Deep", &Make("Other", &root));
  EXPECT_EQ(GameObjectExtension::FindChild(root, "Botao"), &botao);
  EXPECT_EQ(GameObjectExtension::FindChild(root, "Bot"), nullptr);
  EXPECT_EQ(GameObjectExtension::FindChild(root, "Deep"), nullptr);
}

}  // namespace
