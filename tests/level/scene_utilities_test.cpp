/*
 * Runs small scene components one by one in a test scene and checks what they leave behind, such
 * as positions, volumes, texts or the state of the random source. A test builds its objects in
 * code, sets the component's fields and then advances time, with Step for frames of a chosen
 * length or RunFor for a stretch of seconds. Some frame lengths are picked to reach an edge case,
 * such as a frame of no length or one that passes the end of an animation.
 */
#include "catalog/audio/sfx_player.h"
#include "level/courses/hovering_course_state.h"
#include "level/effects/custom_feedbacks.h"
#include "level/effects/scale_animations.h"
#include "level/effects/sound_utilities.h"
#include "level/effects/spawn_effects.h"
#include "level/placement/camera_placement.h"
#include "level/placement/distributors.h"
#include "level/placement/movers.h"
#include "level/placement/snap_to_ground.h"
#include "level/ui/feedback/game_events_logs.h"
#include "level/ui/feedback/sound_events_feedback.h"
#include "level/ui/hud/fps_label.h"
#include "level/ui/widgets/ui_anchors.h"
#include "platform/audio/synth.h"
#include "platform/core/random.h"
#include "platform/physics/colliders.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::level {
namespace {

using SceneUtilities = test::SceneTest;
using test::Near;

struct Area : Component, IAreaDataProvider {
  AreaData area;
  AreaData GetAreaData() override { return area; }
};

// Hands out a pointer to its field by name, through which another component can write the value;
// other names give null.
struct Dial : Component {
  float level = 0;
  float* FloatField(std::string_view name) override { return name == "level" ? &level : nullptr; }
};

struct EmptyHanded : Component, player::CanCarryItems {
  bool IsCarryingItem() const override { return false; }
  Ref<player::Carriable> GetCarriedItem() const override { return {}; }
  bool CarryItem(player::Carriable&) override { return false; }
  Ref<player::Carriable> UnpackCarriedItem() override { return {}; }
  SceneObject& GetTransform() const override { return Object(); }
};

/// Four metres square, with its top at height 0.
SceneObject& AddFloor() {
  // The box reaches from -2 to 2 along x and z, so objects beyond that have no ground below them.
  return Scene::Create("Floor").SetLocalPosition({0, -0.5f, 0}).Add<BoxCollider>({.size = {4, 1, 4}}).Object();
}

// The clip lasts a minute, so a sound that stops within a test was stopped by a component and did
// not run out.
AudioSource& AddLongSound() { return Scene::Create("Sound").Add<AudioSource>({.clip = Synthesize({{.length = 60}})}); }

TEST_F(SceneUtilities, AnOverheadCameraFramesAnAreaUnlessItIsEmpty) {
  Area& provider = Scene::Create("Course").Add<Area>();
  const auto frame = [&](AreaData area) -> Camera& {
    // The area has to be set before the view is added, because the results are read without
    // running a frame in between.
    provider.area = area;
    Camera& camera = Scene::Create("Camera").Add<Camera>();
    camera.lens = {.orthographic = true, .orthographicSize = 1};
    camera.Object().Add<CameraFullGridView>();
    return camera;
  };
  const Camera& elongated = frame({{}, {10, 0, 30}});
  // The area is 10 by 30, so its diagonal is 31.62 long and lies at 71.57 degrees, the angle whose
  // tangent is 3. The expected size equals a third of that diagonal, whereas the square area below
  // gives half its side.
  EXPECT_NEAR(elongated.lens.orthographicSize, 10.54, 0.01);
  EXPECT_THAT(elongated.Object().Rotation(), Near(Quaternion::Euler(90, 71.57f, 0)));
  EXPECT_EQ(frame({{}, {10, 0, 10}}).lens.orthographicSize, 5);
  // A minimum above the maximum marks an area without content, and the infinite values must not
  // reach the camera's position.
  EXPECT_EQ(frame({Vector3::One() * kInfinity, Vector3::One() * -kInfinity}).Object().Position(), Vector3());
}

TEST_F(SceneUtilities, AFallenPlayerIsPutBackAfterASecondButNotAfterAShortGap) {
  SceneObject& floor = AddFloor();
  floor.SetLayer(LayerMaskUtil::PlatformLayer());
  auto& platform = floor.Add<world::HoveringPlatform>();
  platform.shouldRespawnOnFall = true;
  platform.respawnDirection = Vector3::Right();
  floor.Add<world::HoveringPlatformComponent>(Ref(platform));
  SceneObject& player = Scene::Create("Player").SetLocalPosition({0, 1, 0}).Add<EmptyHanded>().Object();
  auto& state = player.Add<HoveringCourseStateManager>();
  state.traceHandler = {{0, 0.45f, 0}, {0, 1, 0}, 0.5f};

  // Each pair is an x position and a time in seconds. The two spells at x = 9 add up to 1.6
  // seconds, but the 0.1 seconds on the platform between them start the count afresh, so neither
  // puts the player back.
  for (const auto [x, seconds] : {Vector2{0, 1.1f}, {9, 0.8f}, {0, 0.1f}, {9, 0.8f}}) {
    player.SetPosition({x, 1, 0});
    RunFor(seconds);
    EXPECT_TRUE(state.OnPlatform() && state.InCorrectDirection());
  }
  // This brings the current spell off the platform to 1.1 seconds, just past the limit.
  RunFor(0.3);
  EXPECT_THAT(player.Position(), Near(Vector3{0, 0.1f, 0}));
  EXPECT_THAT(player.Forward(), Near(Vector3::Right()));
  EXPECT_FALSE(state.InCorrectDirection());
}

TEST_F(SceneUtilities, ASpeedDrivenValueSurvivesAPause) {
  SceneObject& object = Scene::Create("Comet");
  object.Add<MoveWithDirection>().speed = 2;
  Dial& dial = object.Add<Dial>();
  auto& driver = object.Add<ChangeBehaviourValueBasedOnSpeed>();
  driver.behaviour = dial;
  driver.propertyName = "level";
  driver.maxSpeed = 4;
  driver.maxValue = 10;
  // A frame of no length gives no usable speed, as distance would be divided by zero. The level
  // must still settle afterwards at 10 * 2 / 4 = 5.
  Step(1, 0);
  RunFor(3);
  EXPECT_NEAR(dial.level, 5, 0.01);
}

TEST_F(SceneUtilities, SoundsFadeWithDistanceAndPlayInFullWhenEnabledAgain) {
  Scene::Create("Ears").Add<AudioListener>();
  AudioSource& distant = AddLongSound();
  distant.Object().Add<AudioListenerDistanceAdjuster>().maxVolume = 0.8f;
  // Each pair is a distance from the listener and the volume expected there. A quarter of
  // maxVolume is left at 11.5, and at zero volume the source must not be playing at all.
  for (const auto [distance, volume] : {Vector2{3, 0.8f}, {11.5f, 0.2f}, {20, 0}}) {
    distant.Object().SetPosition({distance, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(distant.volume, volume);
    EXPECT_EQ(distant.IsPlaying(), volume > 0);
  }

  AudioSource& repeated = AddLongSound();
  repeated.Object().Add<PlayAudioSourceOnEnable>();
  // The component stops the sound about four seconds after it is enabled. The second round shows
  // that switching the object off and on starts a full new spell.
  for (int round = 0; round < 2; ++round) {
    RunFor(3.9);
    EXPECT_TRUE(repeated.IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(repeated.IsPlaying());
    repeated.Object().SetActive(false);
    repeated.Object().SetActive(true);
  }
}

TEST_F(SceneUtilities, CopiesSpreadAlongASplineByLengthAndASingleOneStandsAtItsStart) {
  auto& distributor = Scene::Create("Path").Add<SplineDistributor>();
  distributor.prefabToDistribute = [](SceneObject&) {};
  distributor.nodePrefab = [](SceneObject& root) {
    auto& node = root.Add<SplineNode>();
    // The handles sit on the node's own object, so they coincide with the node and the curve slows
    // down towards each end of a segment.
    node.handle1 = node.handle2 = root.Add<SplineHandle>();
  };
  distributor.nodeAmount = 3;
  // The nodes have to exist before the loop below can place them.
  distributor.UpdateSpline();
  for (const auto [node, z] : {Vector2Int{0, 1}, {1, 28}, {2, 37}})
    distributor.nodes[node]->Object().SetPosition({0, 2, static_cast<float>(z)});
  AddFloor();

  distributor.GenerateObjectsOnPath();
  // The segments are 27 and 9 long, so halfway along the path is 18 of 36, or two thirds of the
  // first segment. With the handles on the nodes, the curve has then covered 3 * 4/9 - 2 * 8/27 =
  // 20/27 of it, which gives z = 1 + 20.
  EXPECT_THAT(distributor.objects.at(1)->Position(), Near(Vector3{0, 2, 21}, 0.01f));
  EXPECT_THAT(distributor.objects.at(2)->Position(), Near(Vector3{0, 2, 37}, 0.01f));
  const Ref<SceneObject> old = distributor.objects[0];
  distributor.sapwnAmount = 1;
  distributor.GenerateObjectsOnPath();
  // A single copy leaves no gaps to divide the path by and must stand at its start. At z = 1 it is
  // above the floor and comes down to height 0, while the copies beyond the floor kept the path's
  // height of 2.
  EXPECT_THAT(distributor.objects.at(0)->Position(), Near(Vector3{0, 0, 1}, 0.01f));
  // Generating again destroys the earlier copies, which empties references to them.
  EXPECT_FALSE(old);
}

TEST_F(SceneUtilities, SnappingIgnoresTheObjectsOwnColliderAndWaitsForGround) {
  SceneObject& rock = Scene::Create("Rock").SetLocalPosition({1, 3, 1});
  const Collider& own = rock.Add<SphereCollider>();
  auto& snap = rock.Add<SnapToGround>();
  snap.traceStart = 2;
  snap.traceLength = 10;
  // The rock's own collider is the only one in the scene here, so isSet would turn true if the
  // trace accepted it.
  Step(2);
  EXPECT_FALSE(snap.isSet);
  AddFloor();
  Step(2);
  EXPECT_THAT(rock.Position(), Near(Vector3{1, 0, 1}, 0.01f));
  // The collider has to be enabled after the trace, and the component switches itself off once its
  // work is done.
  EXPECT_TRUE(own.IsEnabled() && !snap.IsEnabled());
}

TEST_F(SceneUtilities, PooledEffectsLiveAgainAndGoWithTheirSpawner) {
  {
    SpawnEffects sparks([](SceneObject& root) { root.Add<PooledLifespan>().time = 2; });
    for (int i = 0; i < 60; ++i) sparks.MakeEffect({}, {});
    RunFor(2.1);
    // All 60 effects have passed their two seconds; 50 are kept for reuse and the other ten are
    // gone.
    EXPECT_EQ(Scene::Roots().size(), 50u);
    const SceneObject& again = sparks.MakeEffect({}, {});
    // An effect made now must get its whole lifespan, not the spent time of an earlier use.
    RunFor(1.9);
    EXPECT_TRUE(again.IsActive());
  }
  // The spawner is gone by now, and the last effect passes its two seconds in this stretch, so
  // neither idle nor active effects may remain.
  RunFor(0.2);
  EXPECT_TRUE(Scene::Roots().empty());
}

TEST_F(SceneUtilities, ScalingEndsExactlyOnItsTarget) {
  auto& scaling = Scene::Create("Balloon").Add<ScaleOverTime>();
  scaling.Restart({3, 3, 3}, 0.5f);
  // Two frames make 0.6 seconds of a 0.5 second animation, so an unlimited fraction would be 1.2
  // and overshoot the target.
  Step(2, 0.3);
  EXPECT_EQ(scaling.Object().LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_FALSE(scaling.IsEnabled());
}

TEST_F(SceneUtilities, AFeedbackFindsItsTargetAndObeysItsTypesSwitch) {
  auto& player = Scene::Create("Badge").Add<FeedbackPlayer>();
  const Image& image = player.Object().AddChild("Icon").Add<Image>();
  MMF_Image_Sprite swap;
  swap.sprite.icon = "star";
  player.Add(swap);
  // The switch is shared by all feedbacks of this type. Trying false first matters, since a sprite
  // once set would hide a refusal, and ending on true leaves the type switched on.
  for (const bool authorized : {false, true}) {
    MMF_Image_Sprite::FeedbackTypeAuthorized() = authorized;
    player.PlayFeedbacks();
    EXPECT_EQ(static_cast<bool>(image.sprite), authorized);
  }
}

TEST_F(SceneUtilities, PickingASoundLeavesTheGamesChanceAlone) {
  Scene::Create("Buttons").Add<catalog::SfxPlayer>();
  AudioSource& chime = AddLongSound();
  auto& picker = chime.Object().Add<RandomAudioPicker>();
  picker.clips = {chime.clip, Synthesize({{.length = 1}})};
  auto& badge = Scene::Create("Badge").Add<FeedbackPlayer>();
  MMF_Standard_SFX rattle;
  rattle.sounds = {catalog::SfxEffect::UI_BUTTON_TAP, catalog::SfxEffect::UI_BUTTON_RATTLE};
  badge.Add(rattle);

  // This is a copy of the shared source, not a reference, so it keeps the state from before the
  // sounds are picked. If one of them drew from the shared source, the two would differ at the
  // end.
  RandomSource expected = Random();
  auto& echo = Scene::Create("Echo").Add<SoundEventsFeedback>();
  const auto landed = player::AvailableEvent{1};
  // An event's number is its position in this list, so the empty first entry makes room for event
  // 1.
  echo.configuration.soundQues = {{}, {.clipPaths = {"game/land", "game/jump"}, .chance = 0.5f}};
  echo.SetEventsForLevel({landed});
  for (int i = 0; i < 5; ++i) {
    picker.PlayRandomSound();
    badge.PlayFeedbacks();
    echo.Play(landed);
  }
  EXPECT_TRUE(chime.IsPlaying());
  EXPECT_EQ(Random().Next(), expected.Next());
}

TEST_F(SceneUtilities, ARectangleFollowsAnothersCorner) {
  auto& anchor = Scene::Create("Badge").Add<AnchorToOtherUI>();
  anchor.other = RectOf(Scene::Create("Card")).SetAnchoredPosition({100, 50}).SetSizeDelta({200, 40});
  anchor.offset = {10, 0};
  Step();
  // Half the card's size added to its position gives the corner (200, 70), and the offset moves
  // that to (210, 70).
  EXPECT_THAT(RectOf(anchor).AnchoredPosition(), Near(Vector2{210, 70}));
}

TEST_F(SceneUtilities, EventMessagesStackAndStartOverWhenAllHaveEnded) {
  auto& events = Scene::Create("Log").Add<GameEventsLogs>();
  events.container = events.Object();
  events.prefab = [](SceneObject& root) {
    auto& item = root.Add<EventLogItem>();
    item.animator = root.Add<Animator>();
    item.textUI = root.AddChild("Text").Add<Text>();
    item.iconImage = root.AddChild("Icon").Add<Image>();
  };
  const auto opening = player::AvailableEvent{1}, pickUp = player::AvailableEvent{2};
  events.configuration.gamePlayEvents = {
      {}, {.key = "Go"}, {.key = "Nice", .eventType = GamePlayEvent::EventType::GamePlay}};
  // Event 9 has no entry in the configuration, which must not disturb the others.
  events.SetEventsForLevel({opening, pickUp, player::AvailableEvent{9}});

  events.Play(opening);
  events.Play(pickUp);
  // Messages are 85 apart, so the second stands at 2 * 85.
  EXPECT_EQ(events.container->Child(1).LocalPosition().y, 170);
  RunFor(4.1);
  EXPECT_EQ(events.container->ChildCount(), 1);
  RunFor(1.5);
  events.Play(pickUp);
  // The earlier messages have ended, so this one takes the first place again; a stack that kept
  // counting would put it at 255.
  EXPECT_EQ(events.container->Child(0).LocalPosition().y, 85);
}

TEST_F(SceneUtilities, TheFrameRateLabelAveragesTheSlowestFrames) {
  const auto& label = Scene::Create("Fps").Add<FPSLabel>();
  // Fractions of a power of two are exact in binary, so rounding does not blur the expected text.
  // After 256 frames there are too few samples for the averages, which read -1.
  Step(256, 1.0 / 64);
  EXPECT_EQ(label.FpsText(), "FPS: 64 AVG: -1 1%: -1 .1%: -1");
  Step(1, 1.0 / 4);
  Step(560, 1.0 / 64);
  // The 1% figure is the mean rate of the six slowest frames, (4 + 5 * 64) / 6 = 54, and the .1%
  // figure is the quarter-second frame alone.
  EXPECT_EQ(label.FpsText(), "FPS: 64 AVG: 64 1%: 54 .1%: 4");
}

}  // namespace
}  // namespace orvessa::level
