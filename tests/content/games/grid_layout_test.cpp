#include <gtest/gtest.h>

#include "content/games/grid_puzzle/grid_puzzle_level.h"
#include "content/games/grid_puzzle/ice_kit.h"

namespace orvessa::content {
namespace {

TEST(GridLayoutTest, RowsBecomeColumnsOfCellsAndAStrayCharacterIsNamed) {
  const auto columns = GridColumns({"So", "*h", "bF"});
  ASSERT_EQ(columns.size(), 2u);
  ASSERT_EQ(columns[1].floors.size(), 3u);
  EXPECT_EQ(columns[0].floors[1].platform, Ice::Floe);
  EXPECT_EQ(columns[0].floors[1].configuration, Ice::Crystal);
  // The switch and the floes that it shows share a channel.
  EXPECT_EQ(columns[1].floors[1].platform, Ice::Hidden);
  EXPECT_EQ(columns[1].floors[1].channel, columns[0].floors[2].channel);
  EXPECT_NE(columns[1].floors[1].channel, columns[0].floors[0].channel);
  EXPECT_EQ(columns[1].floors[2].configuration, Ice::Finish);
  // A shorter row is water at its end.
  EXPECT_EQ(GridColumns({"So", "o"})[1].floors[1].platform, Ice::Water);

  try {
    GridColumns({"S?"});
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "A grid has no cell '?'");
  }
}

}  // namespace
}  // namespace orvessa::content
