/*
 * Checks the overlap test and the enclosing rectangle of a box that may be turned. Make takes a
 * centre, half sizes and an angle in radians, so {2, 1} around {3, 4} is a box 4 wide and 2 high.
 * The overlap cases run as one parameterised test, in both directions.
 */
#include "engine/physics/oriented_box.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/case_names.hpp"

namespace engine::testing {
namespace {

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kEighthTurn = 0.7853982f;

// Two boxes and whether they overlap with positive area, tested both ways
// round; the axis-aligned cases are the ones a level is mostly made of.
struct OverlapCase {
  const char* name;
  OrientedBox a, b;
  bool overlap;
};
// GoogleTest finds this by the type's namespace, so it has to stay beside OverlapCase for a case
// to print as its name.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, IsTheSameEitherWayRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
  EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
}

// DiamondOffTheCorner: the diamond's enclosing square starts at 1.8 - 1.414 = 0.386, inside the
// box, but the box's corner (1, 1) lies 1.13 from the diamond's centre and its face only 1, so
// they are apart. DiamondOnTheSide: the tip reaches 2.3 - 1.414 = 0.886, past the side at 1. The
// quarter turn makes {2, 0.4} reach 2 down from 2.5 to 0.5; unturned it would stop at 2.1 and
// miss. Touching cases share an edge or a point, which has no area.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOverlap,
    ::testing::Values(
        OverlapCase{"Crossing", OrientedBox::Make({0, 0}, {1, 1}, 0), OrientedBox::Make({1.5f, 0.5f}, {1, 1}, 0), true},
        OverlapCase{"Inside", OrientedBox::Make({0, 0}, {5, 5}, 0), OrientedBox::Make({1, -1}, {0.5f, 0.5f}, 0), true},
        OverlapCase{"Apart", OrientedBox::Make({0, 0}, {1, 1}, 0), OrientedBox::Make({3, 0}, {1, 1}, 0), false},
        OverlapCase{"TouchingSides", OrientedBox::Make({0, 0}, {1, 1}, 0), OrientedBox::Make({2, 0.5f}, {1, 1}, 0),
                    false},
        OverlapCase{"TouchingCorners", OrientedBox::Make({0, 0}, {1, 1}, 0), OrientedBox::Make({2, 2}, {1, 1}, 0),
                    false},
        OverlapCase{"NegativeSizeCountsAsItsMirror", OrientedBox::Make({0, 0}, {-1, -1}, 0),
                    OrientedBox::Make({1.5f, 0}, {1, 1}, 0), true},
        // A diamond whose enclosing square reaches into the box's corner,
        // the diamond itself not.
        OverlapCase{"DiamondOffTheCorner", OrientedBox::Make({0, 0}, {1, 1}, 0),
                    OrientedBox::Make({1.8f, 1.8f}, {1, 1}, kEighthTurn), false},
        OverlapCase{"DiamondOnTheSide", OrientedBox::Make({0, 0}, {1, 1}, 0),
                    OrientedBox::Make({2.3f, 0}, {1, 1}, kEighthTurn), true},
        OverlapCase{"TurnedAQuarterIsTheSameRectangleAcross", OrientedBox::Make({0, 0}, {1, 1}, 0),
                    OrientedBox::Make({0, 2.5f}, {2, 0.4f}, kQuarterTurn), true}),
    test_support::PrintedName());

TEST(OrientedBoxTest, TheEnclosingRectangleGrowsWithTheTurn) {
  const OrientedBox flat = OrientedBox::Make({3, 4}, {2, 1}, 0);
  EXPECT_TRUE(flat.AxisAligned());
  EXPECT_FLOAT_EQ(flat.Min().x, 1);
  EXPECT_FLOAT_EQ(flat.Min().y, 3);
  EXPECT_FLOAT_EQ(flat.Max().x, 5);
  EXPECT_FLOAT_EQ(flat.Max().y, 5);
  const OrientedBox turned = OrientedBox::Make({3, 4}, {2, 1}, kEighthTurn);
  EXPECT_FALSE(turned.AxisAligned());
  // At an eighth of a turn sine and cosine are both 1 / sqrt(2), so each half size adds its share
  // to both axes: (2 + 1) / sqrt(2) is about 2.12. The left edge is then near 0.88 and the top
  // near 6.12.
  const float reach = 3.0f / std::sqrt(2.0f);
  EXPECT_NEAR(turned.Min().x, 3 - reach, 1e-5f);
  EXPECT_NEAR(turned.Max().y, 4 + reach, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
