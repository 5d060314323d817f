/*
 * Checks which layer numbers the gameplay masks contain and how MathExtension::MoveTowards steps a
 * vector towards a target.
 */
#include "level/physics/layer_mask_util.h"
#include "level/placement/math_extension.h"
#include "support/math_matchers.h"

namespace orvessa::level {
namespace {

TEST(LayerMasks, EveryGameplayLayerHasItsBit) {
  EXPECT_EQ(LayerMaskUtil::LayerMaskExcludingPlayer(), LayerMask::Of({0, 4, 8, 10, 11}));
  EXPECT_EQ(LayerMaskUtil::GetMask(GameplayLayers::Platform).bits, 256u);
  EXPECT_EQ(LayerMaskUtil::GetMainMaskExcluding(GameplayLayers::Water, GameplayLayers::Enemies),
            LayerMask::Of({0, 8, 9, 10}));
  EXPECT_EQ(LayerMaskUtil::NameToLayer("Lava"), -1);
}

TEST(VectorStepping, StopsAtTheTargetInPlainAndScaledSpace) {
  const struct {
    Vector3 to;
    float step;
    std::optional<Vector3> scale;
    Vector3 expected;
  } cases[] = {
      {{10, 0, 0}, 3, {}, {3, 0, 0}},
      {{10, 0, 0}, 20, {}, {10, 0, 0}},
      {{10, 5, 0}, 3, Vector3{1, 0, 1}, {3, 0, 0}},
      {{10, 5, 0}, 20, Vector3{1, 0, 1}, {10, 0, 0}},
      {{4, 0, 0}, 20, Vector3{2, 1, 1}, {8, 0, 0}},
      {{}, 3, Vector3::One(), {}},
  };
  for (const auto& c : cases) {
    // Each case starts from zero and is changed in place. The scale applies to the target, so 4
    // with a scale of 2 ends at 8, and a scale of 0 takes its axis out of the move. The last case
    // has no distance to cover and so no direction, and must stay at zero.
    Vector3 from;
    c.scale ? MathExtension::MoveTowards(from, c.to, c.step, *c.scale) : MathExtension::MoveTowards(from, c.to, c.step);
    EXPECT_THAT(from, test::Near(c.expected));
  }
}

}  // namespace
}  // namespace orvessa::level
