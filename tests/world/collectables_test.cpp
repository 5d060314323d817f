/*
 * Checks picking up items, setting carried flowers down on a pad, and landing on islands. The
 * tests set up an object through Volume, move the visitor or a porter into it, and compare
 * counters, positions and recorded events afterwards. Recording starts before the move, since the
 * lists fill while it happens. Islands take the longest path, from pull to arrival to an optional
 * shake to collection, so their tests change the visitor's flags between frames to hold or release
 * a stage.
 */
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_convertable_mineral.h"
#include "world/objects/collectables/collectable_flower.h"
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
  // The handle turns false once the item is destroyed, which tells a refused item from a collected
  // one.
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
  // The collect effect sets a scale of 2 and effectsScale multiplies it by 3, giving 6.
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
  // The touch sends the event at once, while the collection waits until the mineral has reached
  // the visitor.
  EXPECT_EQ(touched.size(), 1u);
  EXPECT_EQ(visitor->collections, 0);
  // Three frames pass with game time stopped in the middle of the chase, and the single collection
  // expected at the end covers them too.
  Time::SetScale(0);
  Step(3);
  Time::SetScale(1);
  EXPECT_TRUE(RunUntil(
      [&] {
        // The condition has a side effect: the visitor moves on by 0.1 at each check, so the
        // mineral must catch a moving target.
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
  // The list holds just the excluded kind here, so there is nothing to change to and the type
  // stays.
  mineral.ConvertToAnyOtherType(Mineral1);
  EXPECT_EQ(mineral.type, Mineral1);
  mineral.typeVisualsList.push_back({Mineral3, mineral.Object().AddChild("Three")});
  // Mineral3 is now the one candidate left, so the result is certain however the choice is made.
  mineral.ConvertToAnyOtherType(Mineral1);
  EXPECT_EQ(mineral.type, Mineral3);
  EXPECT_FALSE(mineral.Object().FindChild("One")->IsActive());

  mineral.ConvertToBadItem();
  Touch();
  // A second touch must add nothing: one penalty of 50 and one event stand for both.
  Touch();
  EXPECT_EQ(visitor->points, -50);
  EXPECT_EQ(bad.size(), 1u);
}

TEST_F(CollectablesTest, TheHudHasIconsForTwentyFiveKinds) {
  std::vector<int> kinds;
  // Walking the raw numbers makes a kind without an icon show up as a gap, such as 4 or 14 to 18.
  for (int kind = 0; kind < 47; ++kind) {
    if (CollectablesExtension::HasCollectableIcon(static_cast<CollectableType>(kind))) kinds.push_back(kind);
  }
  EXPECT_THAT(kinds, testing::ElementsAre(1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 27, 28, 29, 30, 31, 32,
                                          33, 34, 35, 37));
}

/// Carries one item at a time, as the player does, and accepts whatever is delivered.
class Porter : public Component, public CanCarryItems, public input::CanCollect {
 public:
  Ref<Carriable> item;
  int deliveries = 0;

  bool IsCarryingItem() const override { return bool(item); }
  Ref<Carriable> GetCarriedItem() const override { return item; }
  bool CarryItem(Carriable& carriable) override {
    item = carriable;
    carriable.GetTransform().SetParent(&Object());
    carriable.OnCarry(Object(), {0, 2, 0});
    return true;
  }
  // The exchange hands the item over and empties the hands in one step, so IsCarryingItem is false
  // as soon as this returns.
  Ref<Carriable> UnpackCarriedItem() override { return std::exchange(item, nullptr); }
  SceneObject& GetTransform() const override { return Object(); }
  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable&) override { return ++deliveries, true; }
};

TEST_F(CollectablesTest, AFullPadStillTakesAndCountsFlowersAtItsMiddle) {
  auto& pad = Volume<CarriablesUnpackPad>([](CarriablesUnpackPad& made) {
    made.type = Flower2;
    // Three places for four flowers: the last delivery has to find the pad full.
    made.unpackPositions = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  });
  SceneObject& body = Scene::Create("Porter");
  body.Add<Rigidbody>({.isKinematic = true});
  body.Add<SphereCollider>({.radius = 0.1f});
  auto& porter = body.Add<Porter>();
  const auto walk = [&](Vector3 place) { body.SetPosition(place), Step(4); };

  std::vector<Vector3> rests;
  for (int i = 0; i < 4; ++i) {
    auto& flower = Volume<CollectableFlower>([](CollectableFlower& made) { made.type = Flower2; }, 0.5f);
    // The flower waits far from the pad, so that picking it up and delivering it are separate
    // visits.
    flower.Object().SetPosition({0, 0, -50});
    walk({0, 0, -50});
    ASSERT_TRUE(porter.item);
    walk({30, 0, 0});
    walk({0.5f, 0, 0});
    // The resting place is read after a second on the pad, not at the moment of delivery.
    RunFor(1);
    rests.push_back(flower.Object().LocalPosition());
    walk({30, 0, 0});
  }
  EXPECT_THAT(rests, testing::ElementsAre(Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{}));
  EXPECT_EQ(pad.unpackedItems, 4);
  EXPECT_EQ(porter.deliveries, 4);
  // A full pad answers with its middle, the same place where the fourth flower came to rest.
  EXPECT_EQ(pad.GetNextUnpackPosition(), Vector3{});
}

/// Counts what an island does once it is collected.
class CountingIsland : public Island {
 public:
  int successes = 0;

 private:
  // The override can be private because the base class reaches it through virtual dispatch.
  void OnCollectionSuccess() override { ++successes; }
};

TEST_F(CollectablesTest, AnIslandCelebratesEachCollectionOnceWithOrWithoutAShake) {
  for (const bool shake : {false, true}) {
    auto& island = Volume<CountingIsland>(
        [&](CountingIsland& made) {
          made.isLocked = false;
          made.forceShake = shake;
          made.forceNoShake = !shake;
        },
        6);
    // The shake must not count as finished on arrival, or the shaking case would not differ from
    // the other one.
    visitor->finishedShaking = false;
    GoTo({0, 0.2f, 0});
    visitor->finishedShaking = true;
    Step(5);
    EXPECT_TRUE(island.collected);
    EXPECT_EQ(island.successes, 1) << (shake ? "after a shake" : "on arrival");
    GoTo(kAway);
    // Both rounds use the same place, so the first island has to be gone before the second is
    // made.
    island.Object().DestroyNow();
  }
}

class IslandTest : public WorldTest {
 protected:
  Island& island = Volume<Island>([](Island& target) { target.forceShake = true; }, 6);
  // Recording begins with the fixture, so landings from the first line of a test are in the list.
  const std::vector<CorrectLandingSpotEvent>& correct = Record<CorrectLandingSpotEvent>();
};

TEST_F(IslandTest, ALockedOneCostsPointsOncePerLandingButNotForFlyingOver) {
  const auto& wrong = Record<WrongLandingSpotEvent>();
  // Falling through the volume stands for flying over, which costs nothing; the landing that
  // follows is charged once, although the visitor stays for a second.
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
  // The event is placed 2 above the landing point of {1, 0, 0}.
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
  // Arrival swaps the pull for the shake: the landing tag goes, and collection waits for the
  // visitor to finish.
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
  // The fixture has already set forceShake, so this also shows that forceNoShake wins when both
  // are set.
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
  // The first visit ended during the pull, high above the middle. This one starts at the middle,
  // and the two together give a single correct landing.
  Touch();
  EXPECT_EQ(correct.size(), 1u);
  EXPECT_FALSE(visitor->isShaking);
  EXPECT_FALSE(island.collected);
}

}  // namespace

}  // namespace orvessa::world
