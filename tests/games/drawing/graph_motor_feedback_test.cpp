/*
 * Tests how meteors and a cannon act out the results of a drawing game. `FakeGame` takes the
 * game's place: the feedback controllers read the challenge and the tiles from it and report a
 * strike back through `OnFailAnimationCompleted`. The fixture wires the cannon to a single-meteor
 * controller, and the last test reuses that cannon for a ring of meteors. Most tests turn on
 * timing, as a meteor strikes after the four seconds set in the model while the cannon can carry
 * out one order at a time.
 */
#include "games/drawing/graph_motor_feedback.h"

#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using games::GraphMotorModel;

/// Stands for the game: one challenge with a short time limit.
struct FakeGame final : Component, games::GraphMotorFeedbackDelegate {
  GraphMotorModel model;
  bool finished = false;
  int strikes = 0;
  games::GraphMotorFeedbackController* feedback =
      nullptr;  ///< Asked for the next meteor after a strike, as the game does.

  // Counts the strike and, if `feedback` is set, asks for a new meteor before returning. The
  // controller thus has its list of meteors extended while it is still reporting the last strike,
  // and has to cope with that.
  void OnFailAnimationCompleted() override {
    ++strikes;
    if (feedback) feedback->OnChallengePresented(*this);
  }
  void OnSuccessAnimationCompleted() override {}
  GraphMotorModel& GetCurrentChallenge() override { return model; }
  Vector3 GetCameraTargetPosition() const override { return cameraTarget; }
  Ref<RectTransform> GetTilesContainer() const override { return nullptr; }
  std::vector<Ref<RectTransform>> GetTiles() const override { return tiles; }

  Vector3 cameraTarget;
  std::vector<Ref<RectTransform>> tiles;
  bool IsFinished() const override { return finished; }
  bool WillFinish() const override { return false; }
};

class MeteorFeedbackTest : public SceneTest {
 protected:
  MeteorFeedbackTest() {
    SceneObject& world = Scene::Create("World");
    // Everything under this object stays inactive until the references between cannon, feedback
    // and spawn points are set. Activating it earlier would start components with empty
    // references.
    world.SetActive(false);
    SceneObject& base = world.AddChild("Cannon");
    cannon = &base.Add<games::GraphMotorCannonController>();
    cannon->cannonHead = base.AddChild("Head");
    cannon->projectileSpawnPoint = base;
    cannon->projectileContainer = world;
    cannon->projectilePrefab = [](SceneObject&) {};
    cannon->projectileSpeed = 200;
    feedback = &world.AddChild("Feedback").Add<games::MeteorFeedbackController>();
    feedback->cannon = *cannon;
    feedback->meteorPrefab = [](SceneObject&) {};
    feedback->meteorSpawnPoint = world.AddChild("Spawn", {0, 20, 40});
    feedback->meteorTarget = world.AddChild("Target", {0, 1, 0});
    game = &world.AddChild("Game").Add<FakeGame>();
    // The tests' times depend on this limit: 4.2 seconds reach just past one strike, 3.5 seconds
    // stay short of it.
    game->model.durationRequirement = 4;
    world.SetActive(true);
    feedback->freezeMeteors = false;
  }

  games::GraphMotorCannonController* cannon = nullptr;
  games::MeteorFeedbackController* feedback = nullptr;
  FakeGame* game = nullptr;
};

TEST_F(MeteorFeedbackTest, ASuccessWhileTheCannonIsBusyWaitsForItAndHits) {
  feedback->OnChallengePresented(*game);
  ASSERT_EQ(feedback->meteors.size(), 1u);
  feedback->OnUserFailure(*game);  // The miss shot keeps the cannon busy for over a second.
  EXPECT_FALSE(cannon->CanFire());
  feedback->OnUserSuccess(*game);
  EXPECT_TRUE(feedback->IsInAnimation());
  // The limit lies below the meteor's four seconds, so the waiting shot must hit before the meteor
  // could strike by itself.
  EXPECT_TRUE(RunUntil([&] { return !feedback->IsInAnimation(); }, 3.5));
  EXPECT_EQ(game->strikes, 0);
  EXPECT_TRUE(feedback->meteors.empty());
}

TEST_F(MeteorFeedbackTest, AFailureWithoutAMeteorFiresNothing) {
  // No challenge was presented, so there is no meteor to miss and the cannon must stay ready.
  feedback->OnUserFailure(*game);
  EXPECT_TRUE(cannon->CanFire());
  RunFor(2);
  EXPECT_TRUE(cannon->activeProjectiles.empty());
}

TEST_F(MeteorFeedbackTest, AMeteorStrikesInTimeButNotOnceTheGameIsOver) {
  feedback->OnChallengePresented(*game);
  RunFor(4.2);
  EXPECT_EQ(game->strikes, 1);
  feedback->OnChallengePresented(*game);
  // The second meteor is already on its way when the game ends. Its time runs out without a
  // further strike.
  game->finished = true;
  RunFor(4.2);
  EXPECT_EQ(game->strikes, 1);
}

TEST_F(MeteorFeedbackTest, EachStrikeBringsTheNextMeteor) {
  game->feedback = feedback;
  feedback->OnChallengePresented(*game);
  RunFor(4.2);
  EXPECT_EQ(game->strikes, 1);
  ASSERT_EQ(feedback->meteors.size(), 1u);
  // About 0.2 seconds old, so this is the meteor asked for during the strike and not the one that
  // struck.
  EXPECT_LT(feedback->meteors.front().elapsedTime, 0.5f);
  // Brings the total to 8.2 seconds, just past the second strike at about eight. One meteor must
  // then be left, the third.
  RunFor(4);
  EXPECT_EQ(game->strikes, 2);
  EXPECT_EQ(feedback->meteors.size(), 1u);
}

TEST_F(MeteorFeedbackTest, TheCannonTakesOneOrderAtATime) {
  SceneObject& target = Scene::Create("Target");
  target.SetPosition({5, 5, 5});
  EXPECT_TRUE(cannon->FireAt(target, 0.5f));
  EXPECT_FALSE(cannon->FireAt(target, 0.5f));
  // The overload for several targets is refused as well while the first order runs.
  EXPECT_FALSE(cannon->FireAt(std::vector<Ref<SceneObject>>(1, Ref<SceneObject>(target))));
}

TEST_F(MeteorFeedbackTest, AProjectileAHairFromItsTargetArrives) {
  SceneObject& target = Scene::Create("Target");
  target.SetPosition({5, 5, 5});
  auto& meteor = target.Add<games::MeteorBehaviour>();
  cannon->IdleAimAtTarget(target);
  // Puts a projectile in flight directly, without the firing sequence, so the test can place it by
  // hand.
  cannon->SpawnProjectile(target);
  // Single-precision values near 5 lie about 5e-7 apart, so this offset survives as a tiny but
  // real distance. One step has to count it as an arrival.
  cannon->activeProjectiles.back().projectile->SetPosition({5, 5, 5 + 5e-6f});
  Step();
  EXPECT_TRUE(cannon->activeProjectiles.empty());
  EXPECT_TRUE(meteor.wasHit);
}

TEST_F(MeteorFeedbackTest, TheRingHasAMeteorOnTheCircleForEveryTile) {
  auto& ring = Scene::Create("Ring").Add<games::MultiMeteorFeedbackSystem>();
  ring.cannon = *cannon;
  ring.meteorPrefab = [](SceneObject&) {};
  ring.meteorSpawnPoint = Scene::Create("Ring spawn");
  // A board of nine tiles, whose middle one stands right in front of the camera's target.
  game->cameraTarget = {0, 0, 10};
  // Row by row, so the tile at {0, 0, 0} is the fifth and has index 4, which the check on the
  // middle meteor relies on.
  for (int row = -1; row <= 1; ++row) {
    for (int column = -1; column <= 1; ++column) {
      SceneObject& tile = Scene::Create("Tile");
      tile.SetPosition({column * 2.0f, row * 2.0f, 0});
      game->tiles.emplace_back(RectOf(tile));
    }
  }
  ring.OnChallengePrepared(*game);
  ASSERT_EQ(ring.meteors.size(), 9u);
  for (const auto& info : ring.meteors) {
    EXPECT_NEAR(Distance(info.meteor->Object().Position(), game->cameraTarget), ring.meteorsDistance, 0.01f);
  }
  // Seen from the target at z = 10, the middle tile lies straight along negative z, so its meteor
  // stands `meteorsDistance` nearer on that axis.
  EXPECT_NEAR(ring.meteors[4].meteor->Object().Position().z, 10 - ring.meteorsDistance, 0.01f);

  ring.OnUserSuccess(*game);
  EXPECT_TRUE(ring.IsInAnimation());
  // A single success clears the whole ring. The generous limit leaves the cannon time for nine
  // meteors.
  EXPECT_TRUE(RunUntil([&] { return ring.meteors.empty(); }, 60));
}

}  // namespace
}  // namespace orvessa::test
