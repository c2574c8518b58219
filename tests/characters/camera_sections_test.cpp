// The camera sections: the open area the level camera stays inside, and
// how it grows as sections are unlocked.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera_scene_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace camera_test {
namespace {

using SectionsTest = CameraSceneTest;

TEST_F(SectionsTest, TheLevelDataGivesTheSectionsAndTheOpenArea) {
  std::vector<Section*> list = sections().Sections();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->id, 0);
  EXPECT_EQ(list[1]->id, 1);
  EXPECT_FALSE(list[0]->Locked());
  EXPECT_TRUE(list[1]->Locked());
  EXPECT_EQ(sections().GetSection(1), list[1]);
  EXPECT_EQ(sections().GetSection(7), nullptr);
  Frame();
  ExpectRect(sections().Boundaries(), kSection0);
  EXPECT_EQ(sections().LastUnlockedSection(), 0);
}

TEST_F(SectionsTest, UnlockingASectionGrowsTheUnion) {
  Frame();
  sections().UnlockSection(1);
  EXPECT_FALSE(section(1).Locked());
  EXPECT_EQ(sections().LastUnlockedSection(), 1);
  ExpectRect(sections().Boundaries(), Rect::MinMax(0, 0, 5400, 1500));
}

TEST_F(SectionsTest, UnlockingAnIdNoSectionHasChangesNothing) {
  Frame();
  sections().SetLastUnlockedSection(0);
  sections().UnlockSection(7);
  EXPECT_EQ(sections().LastUnlockedSection(), 0);
  ExpectRect(sections().Boundaries(), kSection0);
  EXPECT_TRUE(section(1).Locked());
}

// A level that opens with no section of some size fails its start with the
// fixed text; the rest of the frame goes on.
struct ClosedLevel {
  const char* what;
  Rect open;
  bool locked;
};

void PrintTo(const ClosedLevel& c, std::ostream* out) { *out << c.what; }

class ClosedLevelTest : public CameraSceneTest, public ::testing::WithParamInterface<ClosedLevel> {};

TEST_P(ClosedLevelTest, FailsItsStart) {
  section(0).boundaries = GetParam().open;
  section(0).locked = GetParam().locked;
  engine::log::Capture log;
  Frame();
  EXPECT_TRUE(log.Contains("At least one section must be unlocked."));
  EXPECT_EQ(engine::Time::frameCount(), 1) << "the frame went on";
}

INSTANTIATE_TEST_SUITE_P(Sections, ClosedLevelTest,
                         ::testing::Values(ClosedLevel{"EverySectionLocked", {0, 0, 2400, 1200}, true},
                                           ClosedLevel{"OnlyAnEmptyRectangleOpen", {100, 100, 0, 0}, false},
                                           ClosedLevel{"OnlyAFlatRectangleOpen", {0, 0, 2400, 0}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace camera_test
