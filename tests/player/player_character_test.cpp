/*
 * Runs the on-foot player through simulated frames and checks it by what can be observed:
 * position, animator state, tags, counts and reported events. Most cases share a fixture that lays
 * the floor before spawning the hero. They then press keys or call the hero directly, let time
 * pass and read the outcome. Measuring a speed itself runs the scene for half a second, so each
 * measurement is also part of a test's timeline.
 */
#include "content/player/astronaut.h"
#include "input/character/interactables.h"
#include "input/character/physics_pickable_object.h"
#include "level/session/level_tags.h"
#include "platform/render/effects/particle_system.h"
#include "player/core/disable_motion_input_controller.h"
#include "player/effects/power_up_vfx_controller.h"
#include "player/ground/ground_behaviour_components_holder.h"
#include "support/player_test.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;
using ActionState = PlayerGroundBehaviour::ActionState;

// One object serves both the collecting and the carrying tests. Its amount of 1 and score of 10
// are the figures behind the totals expected there.
struct Tank : Component, input::Collectable, world::RefillsOxygen, Carriable {
  input::CollectableType GetCollectableType() const override { return input::CollectableType::Mineral2; }
  int GetAmount() const override { return 1; }
  int GetScore() const override { return 10; }
  SceneObject& GetTransform() const override { return Object(); }
  // The place is taken as a local position, so where the item ends up in the world depends on its
  // parent.
  void OnCarry(SceneObject&, Vector3 place) override { Object().SetLocalPosition(place); }
  void OnUnpack(SceneObject&, Vector3) override {}
  float GetCarryAnimationTime() const override { return 0.5f; }
  bool IsCarried() const override { return false; }
  bool WasCarried() const override { return false; }
};

struct OnFootTest : test::PlayerTest<> {
  OnFootTest() {
    test::AddFloor();
    Spawn();
  }
  /// Metres a second, over the next half second.
  float MeasureSpeed() const {
    // Height is left out, so falling does not count as speed. The distance is a straight line over
    // half a second, so 2 m covered reads as 4 m/s, and a curved path reads lower than the speed
    // along it.
    const Vector3 before = Position();
    RunFor(0.5);
    return Distance(before.XZ(), Position().XZ()) * 2;
  }
  std::string Pose() const { return hero->GetAnimator()->CurrentState(); }
};

using PlayerStartTest = test::PlayerTest<>;

// Uses the bare fixture because here the floor must be created after the player, which OnFootTest
// would not allow.
TEST_F(PlayerStartTest, WaitsASecondAndDoesNotFallOntoAFloorMadeAfterIt) {
  Watch<StartedFallingDownEvent, LandedOnGroundEvent>();
  Instantiate([this](SceneObject& level) {
    hero = content::AddPlayer(level);
    level.AddChild("Floor", {0, -0.5f, 0}).Add<BoxCollider>({.size = {50, 1, 50}});
  });
  hero->oxygenController->SetActive(true);
  Press(Key::W);
  // Stops just short of the one-second wait: W has been down throughout, yet the player has not
  // moved and no oxygen is spent.
  RunFor(0.95);
  EXPECT_EQ(Position().z, 0);
  EXPECT_EQ(hero->oxygenController->GetFill(), 1);
  // Two seconds have now passed, but only the second one drains oxygen, which leaves 89 seconds.
  RunFor(1.05);
  EXPECT_GT(Position().z, 1);
  EXPECT_NEAR(hero->RemainingOxygenInSeconds(), 89, 0.1);
  EXPECT_TRUE(events.empty());
}

TEST_F(OnFootTest, WalksTurnsAndStopsAtAWall) {
  Hold(Key::D, 1.2);
  Step();
  EXPECT_NEAR(hero->Object().EulerAngles().y, 90, 1);
  test::AddBlock({20.5f, 2, 0}, {1, 4, 20});
  Press(Key::W);
  RunFor(3);
  EXPECT_NEAR(MeasureSpeed(), 4, 0.1);
  EXPECT_EQ(Pose(), "Hover");
  // At 4 m/s these five seconds allow 20 m, so it is the wall and not the time that ends the walk.
  // The near face is at 20.5 - 0.5 = 20, and the player rests 0.3 short of it.
  RunFor(5);
  EXPECT_NEAR(Position().x, 19.7f, 0.1);
  EXPECT_NEAR(Position().y, 0.15f, 0.01);
}

TEST_F(OnFootTest, EachRestraintHoldsThePlayerOnlyWhileItLasts) {
  // The tag argument serves only to deduce the type. The cast drops what AddTag returns, because
  // both arms of the conditional must be void.
  const auto tag = []<class Tag>(auto& tags, Tag, bool on) {
    on ? static_cast<void>(tags.AddTag(Tag{})) : tags.template RemoveTag<Tag>();
  };
  // Kept outside the lambda because disabling and re-enabling happen in two separate calls, and
  // the second needs what the first returned.
  DisableMotionInputController::Data frozen;
  const std::function<void(bool)> restraints[] = {
      [&](bool on) { Ground().disableMovement = on; },
      [&](bool on) { tag(hero->tags, DisableInput{}, on); },
      [&](bool on) { tag(hero->tags, IsAutoLanding{}, on); },
      [&](bool on) { tag(level::LevelTags::Container(), level::LevelIsPausedTag{}, on); },
      [&](bool on) { on ? hero->OnEnterTrap() : hero->OnExitTrap(); },
      [&](bool on) { on ? hero->StartShake() : hero->StopShake(); },
      [&](bool on) {
        if (on) frozen = DisableMotionInputController::DisableMotions();
        if (!on) DisableMotionInputController::ReenableMotions(frozen);
      },
  };
  // W stays down through the whole loop, so a standstill can only come from the restraint, and
  // walking must resume without a new key press.
  Press(Key::W);
  for (const auto& restrain : restraints) {
    // The distance from the start of the array gives the index of the failing restraint.
    SCOPED_TRACE(&restrain - restraints);
    restrain(true);
    RunFor(2);
    EXPECT_LT(MeasureSpeed(), 0.01f);
    restrain(false);
    EXPECT_GT(MeasureSpeed(), 1);
  }
}

TEST_F(OnFootTest, AHitStopsThePlayerForHalfASecond) {
  Press(Key::W);
  RunFor(2);
  Bus::AddEvent<PlayerHitByObstacleEvent>();
  Step(2);
  EXPECT_EQ(Pose(), "HitByBomb");
  // The two measurements are also the clock: the first spans the half second of the hold, the
  // second the half second after it.
  EXPECT_EQ(MeasureSpeed(), 0);
  EXPECT_GT(MeasureSpeed(), 1);
}

TEST_F(OnFootTest, OverlappingBoostsEndAtTheBaseSpeed) {
  // A reference, so each check below reads the current speed.
  const float& speed = Ground().movementController.movementSpeed;
  hero->Boost(2, 1);
  RunFor(0.5);
  hero->Boost(1.5f, 1);
  // Both boosts run at 0.5 s: 4 * 2 * 1.5 = 12. The first ends at 1 s, leaving 4 * 1.5 = 6 at 1.25
  // s. The second ends at 1.5 s, so 1.75 s shows the base speed of 4.
  EXPECT_EQ(speed, 12);
  RunFor(0.75);
  EXPECT_EQ(speed, 6);
  RunFor(0.5);
  EXPECT_EQ(speed, 4);
}

TEST_F(OnFootTest, PicksUpACrateAndThrowsItOnRelease) {
  SceneObject& crate = test::AddBlock({0, 0.5f, 1.8f}, Vector3::One()).Object();
  crate.Add<Rigidbody>();
  crate.Add<input::PhysicsPickableObject>();
  Hold(Key::LeftShift, 2);
  EXPECT_EQ(Ground().actionState, ActionState::PickingUp);
  EXPECT_GT(crate.Position().y, 2);
  RunFor(3);
  EXPECT_EQ(Ground().actionState, ActionState::None);
  // The crate's centre is 0.5 above the floor when it rests, so a height below 1 means it has come
  // down again.
  EXPECT_LT(crate.Position().y, 1);
}

TEST_F(OnFootTest, WorkingAnObjectHoldsThePlayerUntilItIsDone) {
  auto& lever = test::AddBlock({0, 1, 1.5f}, {1, 2, 1}).Object().Add<input::InteractableObject>();
  lever.canInteract = true;
  Press(Key::F);
  RunFor(0.2);
  // Tries to turn in the middle of the work; the heading must stay exactly as it was.
  Hold(Key::D, 0.3);
  EXPECT_EQ(Ground().actionState, ActionState::Interacting);
  EXPECT_EQ(hero->Object().Forward(), Vector3::Forward());
  EXPECT_FALSE(lever.didInteract);
  ASSERT_TRUE(RunUntil([&] { return lever.didInteract; }));
  RunFor(0.1);
  EXPECT_EQ(Ground().actionState, ActionState::None);
}

TEST_F(OnFootTest, StandsOnAGentleSlopeAndSlidesOffASteepOne) {
  for (const auto [degrees, slides] : {std::pair(25.0f, false), std::pair(68.0f, true)}) {
    // Puts the slopes at x = 100 and x = 272, far enough apart for the 20 m wide blocks not to
    // meet, and well above the floor.
    const Vector3 place{degrees * 4, 30, 0};
    test::AddBlock(place, {20, 0.2f, 40}).Object().SetEulerAngles({degrees, 0, 0});
    hero->Object().SetPosition(place + Vector3::Up());
    RunFor(2);
    EXPECT_EQ(Position().z > 0.5f, slides) << degrees;
  }
}

TEST_F(OnFootTest, CollectingCountsScoresAndRefillsOxygen) {
  hero->oxygenController->SetActive(true);
  // Drains first, so that a full tank afterwards can only come from the refill.
  hero->DrainOxygen(0.7f);
  Tank& tank = Scene::Create("Tank").Add<Tank>();
  hero->Collect(tank);
  hero->Collect(tank);
  EXPECT_EQ(hero->oxygenController->GetFill(), 1);
  EXPECT_EQ(hero->GetCollectableAmount(typeid(Tank)), 2);
  EXPECT_EQ(hero->GetTag<CollectablesContainer>()->map[input::CollectableType::Mineral2], 2);
  EXPECT_EQ(hero->GetScoreRatio(), 1) << "no maximum yet";
  level::LevelTags::Container().SetMaxScore(80, false);
  // Two pickups of 10 points against a maximum of 80: 20 / 80 = 0.25.
  EXPECT_EQ(hero->GetScoreRatio(), 0.25f);
}

TEST_F(OnFootTest, CarriesOneItemAtATimeAboveItsHead) {
  Tank &first = Scene::Create("First").Add<Tank>(), &second = Scene::Create("Second").Add<Tank>();
  EXPECT_FALSE(hero->UnpackCarriedItem());
  EXPECT_TRUE(hero->CarryItem(first));
  EXPECT_FALSE(hero->CarryItem(second));
  Press(Key::W);
  // This half second is as long as the item's carry animation, and the player stands still for it
  // although W is down.
  EXPECT_EQ(MeasureSpeed(), 0);
  RunFor(1);
  // The player has been free to walk for a second by now, so the tight tolerance shows that the
  // item keeps up with it.
  EXPECT_LT(Distance(first.Object().Position(), Position() + Vector3{0, 2, 0}), 1e-4f);
  EXPECT_EQ(hero->GetAnimator()->CurrentState(1), "Carry");
  EXPECT_EQ(hero->UnpackCarriedItem().Get(), &first);
  EXPECT_TRUE(hero->CarryItem(second));
}

TEST_F(OnFootTest, AShakeFillsOnlyWhileThePlayerShakes) {
  hero->StartShake(2);
  Hold(Key::S, 1);
  const ParticleSystem& sparkles = *Ground().ShakeController().shakeEffects.front().system;
  const float fullRate = sparkles.rateOverTime.max;
  // The sparkles outlast the shaking: still at the full rate after 0.9 s, under a quarter of it
  // after 2.9 s. The fill does not decay with them and stays at half, 1 s out of 2.
  RunFor(0.9);
  EXPECT_EQ(sparkles.rateOverTime.max, fullRate);
  RunFor(2);
  EXPECT_LT(sparkles.rateOverTime.max, fullRate / 4);
  EXPECT_NEAR(Ground().ShakeController().GetShakeFillValue(), 0.5f, 0.02);
  Hold(Key::S, 1.1);
  EXPECT_TRUE(hero->DidFinishShaking());
  hero->StopShake();
  EXPECT_TRUE(hero->HasTag<WingsFlapCooldown>());
  RunFor(2.1);
  EXPECT_FALSE(hero->tags.HasTag<WingsFlapCooldown>() || hero->tags.HasTag<IsInShakeMode>());
}

TEST_F(OnFootTest, APowerUpChargesBeforeItSparklesAndDiesDown) {
  using enum PowerUpVfxController::VfxState;
  auto& powerUp = *hero->Object().FindInChildren<PowerUpVfxController>();
  powerUp.SetStrength(1);
  // 380 frames of 5 ms make 1.9 s, which is still within the charge. At such short frames, a rate
  // below 200 particles a second comes to less than one per frame.
  Step(380, 0.005);
  EXPECT_EQ(powerUp.State(), ChargingActive);
  Step(400, 0.005);
  EXPECT_FALSE(powerUp.emitParticles->Particles().empty()) << "even at 200 frames a second";
  powerUp.SetStrength(0);
  EXPECT_TRUE(RunUntil([&] { return powerUp.State() == Inactive; }, 8));
}

TEST_F(OnFootTest, AReplacedModelTakesOverAtOnce) {
  // The reference reads as empty once the old model is destroyed, which is checked below.
  const Ref<SceneObject> old = hero->visuals;
  hero->PrepareVisuals(Instantiate(content::BuildAstronaut));
  hero->Object().SetPosition({0, 50, 0});
  Hold(Key::Space, 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(Pose(), "Glide");
}

TEST_F(OnFootTest, ReportsContactsWithMarkedCollidersOnly) {
  Watch<PlayerHitMarkedCollider>();
  SceneObject& post = test::AddBlock({0.7f, 1, 0}, Vector3::One()).Object();
  // The post spans x from 0.2 to 1.2, so it already reaches the player at the origin and contact
  // needs no movement from either.
  hero->SetEnabled(false);
  RunFor(0.2);
  EXPECT_TRUE(events.empty());
  post.Add<world::MarkedCollider>();
  RunFor(0.2);
  EXPECT_FALSE(events.empty());
}

}  // namespace
}  // namespace orvessa::player
