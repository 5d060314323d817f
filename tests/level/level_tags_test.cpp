/*
 * Checks the tags of a level, which are held in one shared container by exact type and read
 * through it or through static queries. Tags also work together: whether the level runs follows
 * from those present, and the maximum score reads differently depending on the focus tag.
 */
#include "level/session/level_tags.h"

#include "support/scene_test.h"

namespace orvessa::level {
namespace {

using LevelTagsTest = test::SceneTest;

TEST_F(LevelTagsTest, HoldsOneTagOfEachExactType) {
  struct MoreObstacles : LevelObstaclesAmount {};
  LevelTags& tags = LevelTags::Container();
  tags.AddTag<MoreObstacles>();
  EXPECT_FALSE(tags.HasTag<LevelObstaclesAmount>());

  tags.AddTag(LevelObstaclesAmount{.amount = 1});
  tags.AddTag(LevelObstaclesAmount{.amount = 2});
  // The second add replaced the first, and the 3 is ignored because a tag of this type is already
  // there.
  EXPECT_EQ(tags.GetOrAddTag(LevelObstaclesAmount{.amount = 3}).amount, 2);
}

TEST_F(LevelTagsTest, EachScriptedTagStopsTheLevelUntilItIsRemoved) {
  for (int value = 0; value <= 4; ++value) {
    const auto type = static_cast<LevelTagType>(value);
    LevelTags::Container().AddTag(LevelTags::GetTagFromType(type));
    // The types 0 to 3 stop the level, while 4 leaves it running.
    EXPECT_EQ(LevelTags::LevelIsRunning(), value == 4);
    EXPECT_EQ(LevelTags::LevelIsPaused(), type == LevelTagType::LevelIsPausedTag);
    LevelTags::Container().RemoveTag(LevelTags::GetTagFromType(type));
    EXPECT_TRUE(LevelTags::LevelIsRunning());
  }
}

TEST_F(LevelTagsTest, MaxScoreAddsUpInGamePointsButReads100UnderFocus) {
  LevelTags& tags = LevelTags::Container();
  FocusLevelTag& focus = tags.AddTag(FocusLevelTag{.ScoreType = FocusScoreType::Mixed});
  tags.SetMaxScore(5, true);
  tags.SetMaxScore(7, true);
  EXPECT_EQ(tags.GetTag<LevelMaxScoreTag>()->MaxScore(), 100);
  // The reference leads to the stored tag, so this change alone turns the reading from 100 into
  // the sum 5 + 7.
  focus.ScoreType = FocusScoreType::Game;
  EXPECT_EQ(tags.GetTag<LevelMaxScoreTag>()->MaxScore(), 12);
}

TEST_F(LevelTagsTest, ANewLevelIsEmptiedBeforeItsComponentsPublish) {
  struct Publisher : Component {
    void OnCreate() override { LevelTags::Container().AddTag<FocusLevelTag>(); }
  };
  LevelTags::Container().AddTag<LevelIsFinishedTag>();
  Instantiate([](SceneObject& root) {
    // The publisher is added first and sits above the container, so emptying the tags in plain
    // creation order would delete the one it has just published.
    root.Add<Publisher>();
    root.AddChild("Tags").Add<LevelTagsContainer>();
  });
  EXPECT_TRUE(LevelTags::Container().HasTag<FocusLevelTag>());
  EXPECT_TRUE(LevelTags::LevelIsRunning());
}

}  // namespace
}  // namespace orvessa::level
