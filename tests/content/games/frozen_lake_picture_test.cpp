#include "content/games/grid_puzzle/ice_kit.h"
#include "content/games/grid_puzzle/levels.h"
#include "content/hud/level_ui_test.h"
#include "content/kit/theme.h"

namespace orvessa::test {
namespace {

using CardsSide = input::ExperienceGuidelinesController::TopCardsSide;
using FrozenLake = LevelUiTest;

/// The camera picture stands under the top corner on the side where at most two of the lake's five columns lie beyond
/// the player, and the small top cards take the other corner; it does not follow every hop across the middle.
TEST_F(FrozenLake, TheCameraPictureKeepsToTheTopCornerWithLessOfTheLakeBeyondIt) {
  levelTemplate = content::BuildCrystalFloes;
  Play();
  const auto at = [](float column) {
    SceneObject& player = Player().Object();
    player.SetPosition(player.Position().WithX(column * content::kIcePitch));
    Step();
    return level::CameraPreviewRequest::Instance()->place;
  };
  const struct {
    float column;
    Alignment corner;
  } hops[] = {{0, Alignment::TopLeft},  {2, Alignment::TopLeft},  {3, Alignment::TopRight},
              {4, Alignment::TopRight}, {2, Alignment::TopRight}, {1, Alignment::TopLeft}};
  for (const auto& hop : hops) {
    SCOPED_TRACE(hop.column);
    const level::CameraPreviewPlace place = at(hop.column);
    EXPECT_EQ(place.corner, hop.corner);
    EXPECT_LT(place.scale, 1);
    EXPECT_LT(place.offset.y, -content::Theme::kTouchSize) << "below the control in that corner";
    EXPECT_EQ(Cards().topCardsSide, hop.corner == Alignment::TopLeft ? CardsSide::Right : CardsSide::Left);
  }
}

}  // namespace
}  // namespace orvessa::test
