#include "world/objects/collectables/collectable_convertable_mineral.h"
#include "world/objects/collectables/collectable_mineral.h"
#include "world/objects/landing/gliding_game_collectable_target.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

using enum CollectableType;
using Island = GlidingGameCollectableTarget;
using CollectablesTest = WorldTest;

TEST_F(CollectablesTest, AnItemWaitsUntilItIsAcceptedAndThenGoesWithAnEffect) {
  const auto& collected = Record<PlayerCollectedItemEvent>();
  const auto& stars = Record<PlayerCollectedStarEvent>();
  const Ref star = Volume<CollectableSpaceGlow>([](auto& item) {
    item.score = 7;
    item.effectsScale = 3;
    item.collectEffect = [](SceneObject& root) { root.SetLocalScale(2); };
  });
  visitor->refuses = true;
  Touch();
  EXPECT_TRUE(star);
  visitor->refuses = false;
  Touch();
  EXPECT_FALSE(star);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].score, 7);
  EXPECT_EQ(stars.size(), 1u);
  EXPECT_EQ(Scene::FindObject("Effect")->LocalScale().x, 6);
}

TEST_F(CollectablesTest, AFlyingMineralIsAnnouncedAtTheTouchAndCountsOnceWhenItCatchesUp) {
  const auto& touched = Record<CollectedMineral2Event>();
  auto& mineral = Volume<CollectableMineral>([](auto& item) {
    item.type = Mineral2;
    item.shouldFollowCollector = true;
    item.followSpeed = 1;
  });
  GoTo({});
  EXPECT_EQ(touched.size(), 1u);
  EXPECT_EQ(visitor->collections, 0);
  Time::SetScale(0);
  Step(3);
  Time::SetScale(1);
  EXPECT_TRUE(RunUntil(
      [&] {
        visitor->Object().Translate({0, 0, 0.1f});
        return !mineral.Object().IsActive();
      },
      5));
  EXPECT_EQ(visitor->collections, 1);
}

TEST_F(CollectablesTest, AConvertibleMineralChangesKindOnlyWhereThereIsAnotherAndCostsPointsWhenBad) {
  const auto& bad = Record<CollectedBadItemEvent>();
  auto& mineral = Volume<CollectableConvertableMineral>([](auto& item) {
    item.type = Mineral1;
    item.typeVisualsList = {{Mineral1, item.Object().AddChild("One")}};
  });
  mineral.ConvertToAnyOtherType(Mineral1);
  EXPECT_EQ(mineral.type, Mineral1);
  mineral.typeVisualsList.push_back({Mineral3, mineral.Object().AddChild("Three")});
  mineral.ConvertToAnyOtherType(Mineral1);
  EXPECT_EQ(mineral.type, Mineral3);
  EXPECT_FALSE(mineral.Object().FindChild("One")->IsActive());

  mineral.ConvertToBadItem();
  Touch();
  Touch();
  EXPECT_EQ(visitor->points, -50);
  EXPECT_EQ(bad.size(), 1u);
}

TEST_F(CollectablesTest, TheHudHasIconsForTwentyFiveKinds) {
  std::vector<int> kinds;
  for (int kind = 0; kind < 47; ++kind) {
    if (CollectablesExtension::HasCollectableIcon(static_cast<CollectableType>(kind))) kinds.push_back(kind);
  }
  EXPECT_THAT(kinds, testing::ElementsAre(1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 27, 28, 29, 30, 31, 32,
                                          33, 34, 35, 37));
}

class IslandTest : public WorldTest {
 protected:
  Island& island = Volume<Island>([](Island& target) { target.forceShake = true; }, 6);
  const std::vector<CorrectLandingSpotEvent>& correct = Record<CorrectLandingSpotEvent>();
};

TEST_F(IslandTest, ALockedOneCostsPointsOncePerLandingButNotForFlyingOver) {
  const auto& wrong = Record<WrongLandingSpotEvent>();
  visitor->isFalling = true;
  Touch();
  visitor->isFalling = false;
  Step(5);
  EXPECT_EQ(visitor->points, 0);
  GoTo({1, 0, 0});
  RunFor(1);
  EXPECT_EQ(visitor->points, -50);
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_EQ(wrong[0].scoreReduction, -50);
  EXPECT_THAT(wrong[0].position, Near(Vector3{1, 2, 0}));
}

TEST_F(IslandTest, AnOpenOnePullsTheVisitorInAndIsCollectedWhenTheShakeIsDone) {
  const auto& pulls = Record<AutoLandingStart>();
  island.isLocked = false;
  visitor->isFalling = true;
  GoTo({0, 5, 0});
  EXPECT_TRUE(visitor->HasTag<IsAutoLanding>());
  RunFor(1);
  EXPECT_THAT(Position(), Near(Vector3{}, 0.1f));
  EXPECT_TRUE(visitor->isShaking);
  EXPECT_FALSE(visitor->HasTag<IsAutoLanding>());
  EXPECT_FALSE(island.collected);

  visitor->finishedShaking = true;
  Step(5);
  EXPECT_FALSE(visitor->isShaking);
  EXPECT_EQ(visitor->collections, 1);
  EXPECT_EQ(pulls.size(), 1u);
  EXPECT_EQ(correct.size(), 1u);
}

TEST_F(IslandTest, WithoutAShakeItIsCollectedOnArrivalAndTheWingsRest) {
  island.isLocked = false;
  island.forceNoShake = true;
  GoTo({0, 0.2f, 0});
  EXPECT_EQ(visitor->collections, 1);
  EXPECT_TRUE(visitor->HasTag<WingsFlapCooldown>());
}

TEST_F(IslandTest, LeavingEndsThePullOrTheShakeWithoutCollecting) {
  island.isLocked = false;
  visitor->isFalling = true;
  Touch({0, 5, 0});
  EXPECT_FALSE(visitor->HasTag<IsAutoLanding>());
  Touch();
  EXPECT_EQ(correct.size(), 1u);
  EXPECT_FALSE(visitor->isShaking);
  EXPECT_FALSE(island.collected);
}

}  // namespace

}  // namespace orvessa::world
