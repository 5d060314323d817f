/*
 * Checks the smaller parts of a scene: camera switching, a height marker, lookup by id,
 * teleporting, timeline clips, movement patterns, swings, and music with ambience. They share
 * little beyond the world fixture, so each test builds what it needs and lets frames or seconds
 * pass before reading the result. The music tests have a fixture of their own, which registers the
 * clips under short names and can hold one back while it loads.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/animation/timeline/timeline_director.h"
#include "platform/audio/audio_clips.h"
#include "platform/render/camera.h"
#include "world/scene/animated_teleportation_controller.h"
#include "world/scene/audio_source_volume_by_y_distance.h"
#include "world/scene/background_music_player.h"
#include "world/scene/move_with_pattern.h"
#include "world/scene/object_id.h"
#include "world/scene/target_flight_height.h"
#include "world/scene/timeline_clips.h"
#include "world/scene/turning.h"
#include "world/scene/virtual_cameras_controller.h"
#include "world/world_test.h"

namespace orvessa::world {

namespace {

using WorldSceneTest = WorldTest;

TEST_F(WorldSceneTest, CamerasSwitchByNameAndFollowTheDevice) {
  const auto camera = [] { return Ref(Make<VirtualCamera>()); };
  const auto replaced = camera(), wide = camera(), tall = camera(), glide = camera();
  auto& brain = AddMainCamera(Scene::Create("Rig")).Object().Get<CameraBrain>();
  Make<VirtualCamerasController>([&](auto& made) {
    made.cameraBrain = brain;
    made.cameras = {{"Play", replaced}, {"Glide", glide}, {"Broken"}};
    // The entry under the same name replaces the one above and brings a camera for each
    // orientation: the first for the device upside down, the second for upright.
    made.additionalCameras = {{"Play", wide, tall}};
  });
  const auto views = VirtualCamerasController::Shared();
  // The brain chooses its camera as a frame runs, so a frame has to pass before asking.
  const auto live = [&] { return Step(), brain.LiveCamera(); };
  EXPECT_EQ(live(), tall);
  Device::SetOrientation(Orientation::PortraitUpsideDown);
  EXPECT_EQ(live(), wide);
  Device::SetOrientation(Orientation::Portrait);

  // While locked, even a camera that exists is refused.
  views->Lock();
  EXPECT_FALSE(views->SetCamera("Glide"));
  views->Unlock();
  EXPECT_FALSE(views->SetCamera("Broken"));
  EXPECT_FALSE(views->SetCamera("Unknown"));
  // A name without a camera and an unknown name both leave the live camera alone.
  EXPECT_EQ(live(), tall);
  EXPECT_TRUE(views->SetCamera("Glide", VirtualCamerasController::BlendType::Cut));
  // Asking for the current camera again succeeds and does not disturb the blend set by the call
  // before.
  EXPECT_TRUE(views->SetCamera("Glide"));
  EXPECT_EQ(brain.defaultBlend.style, BlendStyle::Cut);
  EXPECT_EQ(live(), glide);
}

TEST_F(WorldSceneTest, TheFlightHeightMarkerStandsAboveItsAnchorWithItsTunnelStretchedToIt) {
  auto& marker = Scene::Create("Marker").SetPosition({4, 0, 7}).Add<TargetFlightHeightController>();
  marker.bottomAnchor = Scene::Create("Ground").SetPosition({0, 3, 0});
  marker.tunnel = Scene::Create("Tunnel");
  marker.SetTargetHeight(12);
  // The height counts from the anchor, so 3 + 12 gives 15, while x and z stay the marker's own.
  EXPECT_EQ(marker.Object().Position(), (Vector3{4, 15, 7}));
  EXPECT_EQ(marker.tunnel->LocalScale(), (Vector3{1, 12, 1}));
  marker.Object().SetPosition({4, 8, 7});
  // This goes the other way: the marker was moved by hand to 8, and 8 - 3 gives the new target
  // height of 5.
  marker.UpdateOnSceneGUI();
  EXPECT_EQ(marker.targetHeight, 5);
  EXPECT_EQ(marker.tunnel->LocalScale().y, 5);
}

TEST_F(WorldSceneTest, TheNewestHolderOfAnIdWinsAndInactiveOnesAreFound) {
  SceneObject& first = Scene::Create("First").Add<ObjectId>("top").Object();
  SceneObject& second = Scene::Create("Second").Add<ObjectId>("top").Object();
  EXPECT_EQ(ObjectId::FindWithId("top").Get(), &second);
  // Removing the older holder must not take the id away from the newer one.
  first.DestroyNow();
  second.SetActive(false);
  EXPECT_EQ(ObjectId::FindWithId("top").Get(), &second);
  // Ids are compared with their case.
  EXPECT_FALSE(ObjectId::FindWithId("Top"));
}

TEST_F(WorldSceneTest, ATeleportShrinksJumpsAndGivesTheObjectBack) {
  SceneObject& parent = Scene::Create("Parent");
  SceneObject& crate = parent.AddChild("Crate", {1, 0, 0});
  int effects = 0;
  auto& teleporter = Make<AnimatedTeleportationController>();
  teleporter.effectPrefab = [&](SceneObject&) { ++effects; };
  teleporter.AddTask(crate, {0, 9, 0}, Quaternion::Euler(0, 90, 0), 0.5f);
  // Halfway through the 0.5 seconds of shrinking, the crate is at about half its size.
  RunFor(0.25);
  EXPECT_NEAR(crate.LossyScale().x, 0.5f, 0.05f);
  RunFor(1);
  // The crate is back under its parent when the teleport is done, and its target counts in world
  // space.
  EXPECT_EQ(crate.Parent(), &parent);
  EXPECT_THAT(crate.Position(), Near(Vector3{0, 9, 0}));
  EXPECT_THAT(crate.LocalScale(), Near(Vector3::One()));
  EXPECT_EQ(effects, 2);
  // With no task left the controller switches itself off.
  EXPECT_FALSE(teleporter.IsEnabled());
}

TEST_F(WorldSceneTest, ClipsEaseKeepUprightAndHoldTheirValue) {
  SceneObject& actor = Scene::Create("Actor");
  MoveToTransformClip move;
  LookAtTransformClip look;
  SetScaleClip grow;
  move.destination = look.destination = Scene::Create("Goal").SetPosition({8, 8, 0});
  move.easeOut = true;
  // Leaving out y keeps the actor level, so it faces right although the goal is also 8 above.
  look.axisMultiplier = {1, 0, 1};
  grow.scale = {2, 2, 2};
  Timeline timeline;
  timeline.AddTrack(actor).Add(0, 2, move).Add(0, 2, look).Add(0, 0.1f, grow);
  Make<TimelineDirector>().SetTimeline(std::move(timeline)).Play();
  RunFor(1);
  // Half the time has passed, but easing out has already covered 7 of the 8 units; steady motion
  // would be at 4.
  EXPECT_THAT(actor.Position(), Near(Vector3{7, 7, 0}, 0.1f));
  EXPECT_THAT(actor.Forward(), Near(Vector3::Right()));
  // This clip ended after 0.1 seconds, and its scale still holds.
  EXPECT_EQ(actor.LocalScale().x, 2);
}

TEST_F(WorldSceneTest, APatternSkipsItsFirstDelayAndStepsWithoutSpeed) {
  const SceneObject& object =
      Make<MoveWithPattern>([](auto& made) {
        made.Object().SetPosition({0, 5, 0});
        made.loop = false;
        // The last two figures are speed and delay. The first step drops its delay of 9 and covers
        // 2 units at speed 2 in one second. The second has no speed and is passed over, its delay
        // included. The third waits one second and covers 4 units at speed 4 in another.
        made.steps = {
            {{2, 0, 0}, Vector3::One(), 2, 9}, {{99, 0, 0}, Vector3::One(), 0, 9}, {{2, 0, 4}, Vector3::One(), 4, 1}};
      }).Object();
  RunFor(1.9);
  EXPECT_THAT(object.Position(), Near(Vector3{2, 5, 0}));
  RunFor(3);
  EXPECT_THAT(object.Position(), Near(Vector3{2, 5, 4}));
}

TEST_F(WorldSceneTest, ASwingReachesItsLimitOnBothSides) {
  auto& swing = Make<SwingAxis>();
  swing.angle = 30;
  swing.speed = 5;
  swing.isActive = true;
  float least = 0, most = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    // The signed difference turns an angle such as 331 into -29, so both sides can be compared.
    const float tilt = DeltaAngle(0, swing.Object().EulerAngles().z);
    least = std::min(least, tilt);
    most = std::max(most, tilt);
  }
  EXPECT_NEAR(least, -29, 0.5f);
  EXPECT_NEAR(most, 29, 0.5f);
}

class MusicTest : public WorldTest {
 protected:
  using State = BackgroundMusicPlayer::State;

  MusicTest() {
    for (const std::string address : {"start", "calm", "lively", "end"}) {
      // A held clip blocks the thread that loads it until the flag clears. The flag is atomic
      // because the test clears it from its own thread.
      AudioClips::Register(address, [this, address] {
        while (address == "lively" && holdLively) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_shared<AudioClip>(1, [] { return Waveform{}; });
      });
    }
    music.loop1 = Make<AudioSource>();
    music.loop2 = Make<AudioSource>();
    music.edge = Make<AudioSource>();
    music.startClipAsset = {"start"};
    music.loopClipAssets = {{"calm"}, {"lively"}};
    music.endClipAsset = {"end"};
  }

  BackgroundMusicPlayer& music = Make<BackgroundMusicPlayer>();
  std::atomic<bool> holdLively = false;  ///< Keeps the second loop's clip from being made.
};

TEST_F(MusicTest, GoesFromTheStartClipToALoopAndCrossFadesToAnother) {
  // The clips last one second, so the start clip is still playing here and has ended by the next
  // check.
  RunFor(0.5);
  EXPECT_TRUE(music.edge->IsPlaying());
  EXPECT_FALSE(music.loop1->IsPlaying());
  RunFor(1);
  EXPECT_TRUE(music.loop1->IsPlaying());
  // There are two loops, so -1 and 2 are ignored and just the last request starts a cross-fade.
  for (const int index : {-1, 2, 1}) music.PlayLoop(index);
  ASSERT_TRUE(RunUntil([&] { return music.loop1->volume < 0.5f; }));
  // The fade is not linear: the new loop is at a quarter when the old one has dropped to half.
  EXPECT_NEAR(music.loop2->volume, 0.25f, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return music.GetState() == State::Loop; }));
  EXPECT_FALSE(music.loop1->IsPlaying());
  EXPECT_EQ(music.loop2->clip, AudioClips::Get("lively"));
}

TEST_F(MusicTest, LoadsThatArriveAfterTheEndWasAskedForAreDropped) {
  // A clip made before the end was asked for would rightly start its loop, so this one is held back until then.
  holdLively = true;
  Step();
  // This load cannot finish yet, so the end is asked for while it is still under way.
  music.PlayLoop(1);
  music.PlayEnd();
  holdLively = false;
  RunFor(0.5);
  EXPECT_EQ(music.GetState(), State::End);
  EXPECT_EQ(music.edge->clip, AudioClips::Get("end"));
  // The late clip arrives after the end has begun and must not start its loop.
  EXPECT_FALSE(music.loop2->IsPlaying());
}

TEST_F(MusicTest, AmbienceFadesWithHeightAndEndsAtItsRadius) {
  visitor->Object().Add<AudioListener>();
  auto& ambience = Make<AudioSourceVolumeByYDistance>();
  ambience.maxVolume = 0.8f;
  const auto& source = ambience.Object().Add<AudioSource>({.clip = AudioClips::Get("calm"), .loop = true});
  // At the visitor's height or below, the volume is full out to 19 and gone at 20. Above, it
  // fades, down to 0.2 at 11.5 and silence at 20.
  for (const auto& [place, volume] :
       {std::pair{Vector3{19, -3, 0}, 0.8f}, {{0, 11.5f, 0}, 0.2f}, {{0, 20, 0}, 0}, {{20, 0, 0}, 0}}) {
    GoTo(place);
    EXPECT_FLOAT_EQ(source.volume, volume);
    // A silent source stops playing rather than running on at zero volume.
    EXPECT_EQ(source.IsPlaying(), volume > 0);
  }
}

}  // namespace

}  // namespace orvessa::world
