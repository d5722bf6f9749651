// Keyframe curves: through the keys, flat outside, smooth slopes for keys added without any.
#include <gtest/gtest.h>

#include "platform/Curve.h"

namespace crumble {
namespace {

float Slope(const Curve& c, float t) { return (c.Evaluate(t + 1e-3f) - c.Evaluate(t - 1e-3f)) / 2e-3f; }

TEST(CurveTest, PassesThroughItsKeysAndClampsOutside) {
    Curve c{{0, 1}, {0.5f, 3}, {2, -1}, {3, 0}};
    for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << k.time;
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 0);
    EXPECT_FLOAT_EQ(Curve{}.Evaluate(1), 0);
    const Curve single{{2, 7}};
    EXPECT_FLOAT_EQ(single.Evaluate(0), 7);
}

TEST(CurveTest, KeysAreKeptInTimeOrderAndATakenTimeIsRefused) {
    Curve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
}

TEST(CurveTest, SmoothSlopesFollowTheNeighbours) {
    // Evenly spaced keys on a line with no slopes given reproduce the line between keys.
    Curve line{{0, 0}, {1, 2}, {2, 4}};
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.7f), 3.4f, 1e-5f);

    // The flight of a collected piece: flat ends, then a middle key added without slopes takes
    // the slope from the first key to the last and the curve passes through it.
    Curve x{{0, 1, 0, 0}, {0.4f, 3, 0, 0}};
    x.AddKey(0.2f, -0.5f);
    EXPECT_FLOAT_EQ(x.Evaluate(0.2f), -0.5f);
    EXPECT_NEAR(Slope(x, 0.2f), (3.0f - 1.0f) / 0.4f, 0.05f);
    EXPECT_NEAR((x.Evaluate(1e-4f) - x.Evaluate(0)) / 1e-4f, 0, 0.1f);
    EXPECT_NEAR((x.Evaluate(0.4f) - x.Evaluate(0.4f - 1e-4f)) / 1e-4f, 0, 0.1f);
    EXPECT_LT(x.Evaluate(0.1f), 1.0f);  // swings out towards the middle key
}

TEST(CurveTest, GivenSlopesShapeTheSegment) {
    Curve up{{0, 0, 0, 4}, {1, 0, 4, 0}};  // leaves rising, arrives rising: an S around 0
    EXPECT_GT(up.Evaluate(0.25f), 0);
    EXPECT_LT(up.Evaluate(0.75f), 0);
    EXPECT_NEAR(Slope(up, 0.001f), 4, 0.05f);
}

}  // namespace
}  // namespace crumble
