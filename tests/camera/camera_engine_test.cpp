/*
 * Runs the camera on picture and video files in place of a live device and checks what the app
 * gets to see. The engine tests go the whole way: Watch installs the camera, waits for a
 * controller and stores the events it publishes, then the tests read the newest event of a type
 * beside the camera's reported problem. The body source tests leave the engine out and call Take
 * with capture numbers of their own, so they can unplug a camera or play a video through without
 * waiting for it. The last test covers the geometry alone, from picture points to a skeleton.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "camera/camera_engine.h"
#include "camera/landmark_skeleton.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/pose_presence_result.h"
#include "engine/schema/event_registry.h"
#include "engine/tavrin_engine.h"
#include "platform/core/enum_names.h"
#include "platform/core/files.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/hand_components.h"
#include "pose/descriptors/presence_components.h"
#include "support/scene_test.h"

namespace orvessa::camera {
namespace {

using namespace engine;
using namespace pose;

// The tests need this folder on the machine. The head counts, pixel positions and frame counts
// expected below belong to these very files, so another picture under the same name would break
// them.
const std::filesystem::path kPhotos = "/usr/share/doc/opencv-doc/examples/data";

class CameraEngineTest : public test::SceneTest {
 protected:
  static void BodyComponents(SceneObject& root) {
    root.Add<TavrinComponentController>();
    root.Add<Pose2DAnalytics>();
    root.Add<PosePresenceAnalytics>();
  }

  // The camera is installed before the engine is initialised, and subscribing comes last, once the
  // controller says it is ready. The components come as a plain function pointer, so a lambda
  // passed here must not capture anything.
  CameraEngine& Watch(CameraOptions options, void (*components)(SceneObject&) = BodyComponents) {
    CameraEngine& camera = CameraEngine::Install(std::move(options));
    TavrinEngine::Initialize();
    controller = Instantiate(components).Find<TavrinComponentController>();
    // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
    // that returns a reference.
    EXPECT_TRUE(RunUntil([&] { return controller->IsInitialized(); }));
    // Subscribes to every type in the lookup, so that a test can ask Last for any of them without
    // saying so beforehand.
    for (const auto& [id, type] : TavrinComponentUtils::EventIdToTypeLookup()) {
      controller->Subscribe(type, [this](const PublicEvent& event) { events.push_back(Retain(event)); });
    }
    return camera;
  }

  // Searches from the newest event back and gives the first that is a T, or null when none has
  // come, so callers assert before they dereference. The pointer does not own the event: do not
  // use it after events has been cleared.
  template <class T>
  const T* Last() const {
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
      if (const T* each = (*event)->As<T>()) return each;
    }
    return nullptr;
  }

  // In order of arrival, which is what lets Last search from the back.
  std::vector<PublicEventPtr> events;
  Ref<TavrinComponentController> controller;
};

TEST_F(CameraEngineTest, APersonInThePictureIsSeenWhereTheyStand) {
  const CameraEngine& camera = Watch({.file = kPhotos / "messi5.jpg"});
  RunFor(2);

  ASSERT_TRUE(Last<PosePresenceResult>());
  EXPECT_TRUE(Last<PosePresenceResult>()->AnyPoseFound());
  const KeyPointPose2dResult* pose = Last<KeyPointPose2dResult>();
  ASSERT_TRUE(pose && pose->HasPoses());
  EXPECT_EQ(pose->Count(), 1);
  EXPECT_EQ(camera.Problem(), SdkCameraProblem::None) << camera.ProblemDetail();

  // Between levels the camera films nobody.
  EXPECT_TRUE(camera.IsWatching());
  controller->Object().Destroy();
  // The engine's thread lets go in its own time, which a stepped clock does not wait for.
  for (int i = 0; i < 300 && camera.IsWatching(); ++i) {
    // Step moves the scene on, and the sleep gives the other thread real time. 300 rounds of 10 ms
    // allow at least 3 s before the check below fails.
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(camera.IsWatching());
}

TEST_F(CameraEngineTest, NobodyInThePictureIsNobodyInTheGame) {
  CameraEngine& camera = Watch({.file = kPhotos / "fruits.jpg"});
  RunFor(2);
  ASSERT_TRUE(Last<PosePresenceResult>());
  EXPECT_FALSE(Last<PosePresenceResult>()->AnyPoseFound());
  // Finding nobody does not stop the results: one still arrives, without a pose, while the engine
  // and its camera session both name the reason.
  EXPECT_EQ(camera.Problem(), SdkCameraProblem::Nobody);
  EXPECT_EQ(camera.Camera().GetProblem(), SdkCameraProblem::Nobody);
}

TEST_F(CameraEngineTest, AHandHeldUpAloneGivesTheHandEventsOfTheAnalysis) {
  // No body analytics are added, so the hand results have to come without a pose being asked for.
  const auto hands = [](SceneObject& root) {
    root.Add<TavrinComponentController>();
    root.Add<HandPalmDetectorAnalytics>();
    root.Add<HandPoseAnalytics>();
  };
  // An open left palm, close to the camera, with no body in view.
  const CameraEngine& camera = Watch({.file = "/usr/share/doc/opencv-doc/opencv4/html/handSrc.jpg"}, hands);
  RunFor(1);
  EXPECT_EQ(camera.Problem(), SdkCameraProblem::None) << camera.ProblemDetail();
  const HandPoseResult* result = Last<HandPoseResult>();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Count(), 1);
  const auto hand = result->LeftHand();
  ASSERT_TRUE(hand);
  // The fingers are spread: the thumb's tip lies far from the index finger's, and the hand a hand's length away.
  const Vector3 thumb = hand->GetPosition(simulator::Joint::LeftThumbTip);
  const Vector3 index = hand->GetPosition(simulator::Joint::LeftIndexFingerTip);
  // A hand collapsed into one point would give a distance of 0 and fail here. The wrist's depth is
  // bounded by its size only, whichever way z points.
  EXPECT_GT(Distance(thumb, index), 0.05f);
  EXPECT_LT(std::abs(hand->GetPosition(simulator::Joint::LeftWrist).z), 1.0f);
}

TEST_F(CameraEngineTest, WithoutAModelOrACameraThePlayGoesOnWithNobodyAndSaysWhy) {
  // The empty folder serves as a models folder with nothing in it and as the parent of paths that
  // do not exist. The damaged one has files under the right names, so that finding them succeeds
  // and only reading them as networks fails.
  TemporaryFolder empty, damaged;
  for (const char* name : {"pose_detector.onnx", "pose_landmark_full.onnx"}) {
    std::ofstream(damaged.Path() / name) << "not a network";
  }
  struct Case {
    CameraOptions options;
    SdkCameraProblem problem;
    std::string detail;
  };
  // Each case spoils one input: the first two pair a good photo with bad models, the last two name
  // a device and a file that are not there.
  for (const Case& c : {
           Case{{.file = kPhotos / "messi5.jpg", .models = empty.Path()},
                SdkCameraProblem::ModelMissing,
                "pose_detector.onnx is missing"},
           Case{{.file = kPhotos / "messi5.jpg", .models = damaged.Path()}, SdkCameraProblem::ModelDamaged, "damaged"},
           Case{{.device = (empty.Path() / "video7").string()}, SdkCameraProblem::NoCamera, "no such camera"},
           Case{{.file = empty.Path() / "gone.avi"}, SdkCameraProblem::FileUnreadable, "no such file"},
       }) {
    // Otherwise Last could answer with a presence result of the case before, and the checks below
    // would pass without a new one.
    events.clear();
    CameraEngine& camera = Watch(c.options);
    RunFor(1.5);
    EXPECT_EQ(camera.Problem(), c.problem) << camera.ProblemDetail();
    // Only a part of the detail is compared, so it is free to hold a path or further words.
    EXPECT_NE(camera.ProblemDetail().find(c.detail), std::string::npos) << camera.ProblemDetail();
    // The camera session tells the app on the main thread.
    EXPECT_EQ(camera.Camera().GetProblem(), c.problem);
    ASSERT_TRUE(Last<PosePresenceResult>());
    EXPECT_FALSE(Last<PosePresenceResult>()->AnyPoseFound());
  }
}

TEST(CameraBodySourceTest, ACameraThatGoesAwayIsSaidToBeGoneUntilItIsBack) {
  const std::optional<vision::Picture> photo = vision::FrameSource::OpenFile(kPhotos / "messi5.jpg")->Next();
  ASSERT_TRUE(photo);
  // The functions below hold these by reference, which lets the test steer the camera after
  // handing it over. They are declared before the source and so outlive it.
  int framesLeft = 5, opened = 0;
  bool plugged = true;
  // Opening throws while the camera is unplugged; otherwise it is counted and gives a source that
  // repeats the one photo until framesLeft runs out.
  CameraBodySource source(
      {.device = "/dev/video7", .openCamera = [&] {
         if (!plugged) {
           throw vision::SourceError(vision::SourceError::Fault::NoCamera, "/dev/video7: no such camera");
         }
         ++opened;
         return vision::FrameSource::FromFunction("/dev/video7", [&]() -> std::optional<vision::Picture> {
           // With 5 to begin with, five calls give the photo and the sixth gives nothing. Further
           // calls take the count below zero, which still means no frame, until the test sets it
           // anew.
           if (framesLeft-- > 0) return *photo;
           return std::nullopt;
         });
       }});
  // Goes on rising through all three phases, so no capture number is repeated or goes back.
  std::int64_t number = 0;
  for (int i = 0; i < 5; ++i) {
    const BodySample sample = source.Take(++number);
    EXPECT_EQ(sample.problem, SdkCameraProblem::None) << sample.detail;
    EXPECT_EQ(sample.capture.people.size(), 1u);
  }

  // Unplugged: no frame, nobody, and the camera is gone, not missing, while it is looked for again.
  plugged = false;
  // Two seconds' worth of captures. The problem must hold in each of them, also when a new try at
  // opening throws NoCamera: a camera that has worked before is reported as CameraGone.
  for (int i = 0; i < 2 * simulator::kCapturesPerSecond; ++i) {
    const BodySample sample = source.Take(++number);
    ASSERT_EQ(sample.problem, SdkCameraProblem::CameraGone) << i << ": " << sample.detail;
    EXPECT_NE(sample.detail.find("/dev/video7 has gone away"), std::string::npos) << sample.detail;
    EXPECT_TRUE(sample.capture.people.empty());
    EXPECT_FALSE(sample.picture);
  }

  // Plugged in again: found within a second, and the person with it.
  plugged = true;
  framesLeft = 1000;
  BodySample back = source.Take(++number);
  // One Take may not be enough, as the source need not try the device at every capture. The loop
  // ends at the first capture without a problem.
  for (int i = 0; i < simulator::kCapturesPerSecond && back.problem != SdkCameraProblem::None; ++i) {
    back = source.Take(++number);
  }
  EXPECT_EQ(back.problem, SdkCameraProblem::None) << back.detail;
  EXPECT_EQ(back.capture.people.size(), 1u);
  // The first opening and the return. Failed tries throw before the counter rises, so they do not
  // show here.
  EXPECT_EQ(opened, 2);
}

TEST(CameraBodySourceTest, AVideoPlaysAtItsOwnPaceAndOverAgain) {
  // Without models the frames still flow, which is all this looks at.
  TemporaryFolder empty;
  CameraBodySource source({.file = kPhotos / "Megamind.avi", .models = empty.Path()});
  std::vector<const vision::Picture*> pictures;
  // Keeps every picture alive to the end. Were one freed, a later frame could be given the same
  // address and be taken for the old one in the comparison below.
  std::vector<std::shared_ptr<const vision::Picture>> kept;
  // 270 frames at 24 a second last 11.25 s: 338 captures at 30 a second, and then some.
  for (std::int64_t number = 1; number <= 400; ++number) {
    BodySample sample = source.Take(number);
    ASSERT_TRUE(sample.picture) << number;
    EXPECT_EQ(sample.capture.lens.width, 720);
    // Compares addresses, not pixels: a frame shown again comes as the same shared picture. This
    // has to stand before the move, which empties sample.picture.
    if (pictures.empty() || pictures.back() != sample.picture.get()) pictures.push_back(sample.picture.get());
    kept.push_back(std::move(sample.picture));
  }
  // Each capture shows a new frame or the last one again, as many frames as 400 captures span at 24 a second.
  EXPECT_NEAR(double(pictures.size()), 400.0 / 30 * 24, 2);
}

TEST(CameraBodySourceTest, ADarkRoomIsSaidToBeTooDark) {
  TemporaryFolder folder;
  const vision::Picture dark{.width = 64, .height = 48, .rgb = std::vector<std::uint8_t>(64 * 48 * 3, 4)};
  // A picture file written by hand: a binary PPM.
  {
    // The inner block closes the file, and so writes it out in full, before the source opens it.
    std::ofstream file(folder.Path() / "dark.ppm", std::ios::binary);
    file << "P6 64 48 255\n";
    file.write(reinterpret_cast<const char*>(dark.rgb.data()), std::streamsize(dark.rgb.size()));
  }
  CameraBodySource source({.file = folder.Path() / "dark.ppm"});
  const BodySample sample = source.Take(1);
  EXPECT_TRUE(sample.capture.people.empty());
  // The fruit photo gives Nobody; here the lack of light is named instead, although nobody is
  // found either.
  EXPECT_EQ(sample.problem, SdkCameraProblem::TooDark) << sample.detail;
}

TEST(CameraBodySourceTest, AGameOfTheFingersGetsTheHandsOfTheBody) {
  // Both hands of the footballer, framed from his wrists and knuckles, lie about his wrists as marked by eye.
  CameraBodySource source({.file = kPhotos / "messi5.jpg"});
  // Take without a Look finds no finger joints, which shows that the ones checked below come from
  // asking for BodyAndHands.
  EXPECT_FALSE(source.Take(1).capture.people.at(0).Has(simulator::Joint::LeftIndexFingerTip));
  const BodySample sample = source.Take(2, Look::BodyAndHands);
  ASSERT_EQ(sample.capture.people.size(), 1u);
  const simulator::Skeleton& person = sample.capture.people[0];
  // The wrists are pixels of the photo, about 258 apart. Each joint must land within 40 of its own
  // wrist, so hands given to the wrong sides would fail.
  for (const auto& [side, wrist] :
       {std::pair{simulator::Side::Left, Vector2{350, 165}}, std::pair{simulator::Side::Right, Vector2{100, 100}}}) {
    ASSERT_TRUE(person.HasAll(simulator::HandJoints(side)));
    for (const simulator::Joint joint : simulator::HandJoints(side)) {
      EXPECT_LT(Distance(sample.capture.lens.Project(person[joint]), wrist), 40) << EnumName(joint);
    }
  }
}

TEST(LandmarkSkeletonTest, PointsProjectBackOntoTheirPixelsAtTheBodysDistance) {
  // A body 1.8 m tall at 3 m: the hips at the middle of a 1280 x 720 picture, the points spread by the lens's scale.
  const simulator::Lens lens{.width = 1280, .height = 720};
  // Pixels to the metre for something 3 m away.
  const float scale = lens.FocalLength() / 3;
  vision::BodyLandmarks landmarks;
  const auto names = vision::BodyPointNames();
  for (std::size_t i = 0; i < vision::kBodyPointCount; ++i) {
    // Heights fall in equal steps from 0.9 m at point 0 and the sides alternate, so no two points
    // share a pixel.
    const float height = 0.9f - 1.8f * float(i) / float(vision::kBodyPointCount), across = (i % 2 ? 0.2f : -0.2f);
    // Pixels and metres both count y downwards, hence -height in each. The depth runs through 0,
    // 0.05 and 0.1 m, and the left ankle alone is made too faint to be used.
    landmarks.points[i] = {.pixel = Vector2{640, 360} + Vector2{across, -height} * scale,
                           .visibility = names[i] == engine::LandmarkDefinition::LeftAnkle ? 0.1f : 0.9f,
                           .metres = {across, -height, 0.05f * float(i % 3)}};
  }
  const simulator::Skeleton skeleton = ToSkeleton(landmarks, lens);

  for (std::size_t i = 0; i < vision::kBodyPointCount; ++i) {
    if (names[i] == engine::LandmarkDefinition::LeftAnkle) {
      EXPECT_FALSE(skeleton.Has(names[i]));
      continue;
    }
    ASSERT_TRUE(skeleton.Has(names[i]));
    const Vector2 pixel = lens.Project(skeleton[names[i]]);
    EXPECT_NEAR(pixel.x, landmarks.points[i].pixel.x, 0.01f);
    EXPECT_NEAR(pixel.y, landmarks.points[i].pixel.y, 0.01f);
    // The distance is -z: a point with a depth of 0.1 must come out at 3.1. The 3 m are never
    // passed to ToSkeleton, which has to find them by setting the pixels against the metres.
    EXPECT_NEAR(-skeleton[names[i]].z, 3 + landmarks.points[i].metres.z, 1e-3f);
  }
  // One hidden ankle must not cost the body these joints.
  EXPECT_TRUE(skeleton.Has(simulator::Joint::Head) && skeleton.Has(simulator::Joint::Neck) &&
              skeleton.Has(simulator::Joint::Hip));
}

}  // namespace
}  // namespace orvessa::camera
