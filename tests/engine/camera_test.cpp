/*
 * Drives the camera side of the engine against a fake SDK and compares the calls it records. The
 * provider tests follow one session from permission to picture, pause and close. The follower
 * tests send frame messages, step the scene and read the rotation and field of view off the scene
 * camera. The last tests cover the matrix and axis conversions that poses go through.
 */
#include "platform/render/camera.h"
#include "engine/camera/frame_push.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/camera/tavrin_device_camera_rotation_follower.h"
#include "engine/engine_test.h"
#include "engine/geometry/transform_utils.h"
#include "engine/messages/frame_meta.h"
#include "platform/device/camera_permission.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics/image.h"
#include "support/math_matchers.h"

namespace orvessa::engine {
namespace {

using test::Near;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the requests but does not run the callback, so an answer shows only through the granted
// flag.
struct SlowPermission : CameraPermission {
  bool HasCameraPermission() const override { return granted; }
  void RequestCameraPermission(std::function<void(PermissionAnswer)>) override { ++asked; }

  bool granted = false;
  int asked = 0;
};

class EngineCamera : public EngineTest {
 protected:
  static TavrinCameraFrameProvider& AddProvider() { return Scene::Create("Feed").Add<TavrinCameraFrameProvider>(); }
  static Image& AddImage() {
    SceneObject& frame = Scene::Create("Frame");
    RectOf(frame).SetSizeDelta({300, 400});
    return AddUiChild(frame, "Picture").Add<Image>();
  }

  Camera& camera = Scene::Create("Camera").Add<Camera>();
};

TEST_F(EngineCamera, AsksForAStandardSizeAndClosesASessionThatNeverGaveAPicture) {
  // In the first row a height of 1280 on a 540 by 960 screen gives 1280 * 540 / 960 = 720 wide,
  // which is what is asked for. The second row's ratio would give 640 by 1280, yet 640 by 480 is
  // expected. The last row takes 500 as the width, and the ratio makes it 1000 high.
  const struct {
    Vector2Int screen;
    int sideLength;
    bool isHeight;
    std::string size;
  } cases[] = {{{540, 960}, 1280, true, "720 1280"},
               {{500, 1000}, 1280, true, "640 480"},
               {{500, 500}, 1280, true, "1280 720"},
               {{540, 960}, 640, true, "480 640"},
               {{500, 1000}, 500, false, "500 1000"}};
  for (const auto& [screen, sideLength, isHeight, size] : cases) {
    Device::SetScreenSize(screen);
    auto& provider = AddProvider();
    provider.sideLength = sideLength;
    provider.isHeight = isHeight;
    Step(2);
    // No picture was set on the fake, and the session must still be closed. TakeCalls then empties
    // the record, so each row sees just its own calls.
    provider.DestroyNow();
    EXPECT_THAT(sdk->TakeCalls(), ElementsAre("setupCameraSession false " + size, "destroyCameraSession"));
  }
}

TEST_F(EngineCamera, WaitsForPermissionAndPictureThenShowsItUpright) {
  const auto permission = std::make_shared<SlowPermission>();
  CameraPermission::Install(permission);
  auto& provider = AddProvider();
  Image& first = AddImage();
  provider.image = first;
  Step(3);
  // Three frames without an answer still make one request, and no session is set up.
  EXPECT_EQ(permission->asked, 1);
  EXPECT_THAT(sdk->TakeCalls(), IsEmpty());

  permission->granted = true;
  Step(3);
  // There is no picture yet, so neither the pause nor the resume may reach the SDK.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("setupCameraSession false 720 1280"));
  EXPECT_FALSE(first.sprite);

  sdk->picture = std::make_shared<ImageTexture>(Bitmap(1, 1));
  Step(2);
  EXPECT_EQ(first.sprite.texture, sdk->picture);
  // The quarter turn puts the stretched x axis upright: 400 * 640 / 480 is about 533 high and 400
  // wide, which is larger than the 300 by 400 frame.
  EXPECT_THAT(RectOf(first).Size(), Near(Vector2{400, 400}));
  EXPECT_THAT(first.Object().LocalScale(), Near(Vector3{640 / 480.0f, 1, 1}));
  EXPECT_THAT(first.Object().LocalRotation(), Near(Quaternion::Euler(0, 0, 90)));
  // A replacement image gets the running picture at once, without another frame.
  provider.SetImage(AddImage());
  EXPECT_EQ(provider.Image()->sprite.texture, sdk->picture);

  // With a picture showing, pause and resume are passed on. StopCamera closes the session, so
  // destroying the provider afterwards must not add a second destroyCameraSession.
  Application::SetPaused(true);
  Application::SetPaused(false);
  provider.StopCamera();
  Step();
  EXPECT_FALSE(provider.CameraTexture());
  provider.DestroyNow();
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("pauseCameraSession", "resumeCameraSession", "destroyCameraSession"));
}

TEST_F(EngineCamera, TheFollowerUsesWhateverAFrameCarries) {
  StartController();
  camera.Object().Add<TavrinDeviceCameraRotationFollower>();
  // A value the frames below would not produce, so an unwanted write to the lens shows up.
  camera.lens.fieldOfView = 10;
  FrameMeta frame;
  const auto send = [&] {
    EXPECT_TRUE(sdk->Send(frame));
    Step();
  };
  send();
  frame.MutableCamera().SetLensFacing(LensFacing::Back);
  // Stored column after column: focal length 500 on both axes and the centre at 320, 240.
  frame.MutableCamera().MutableIntrinsicsMatrix().MutableM() = {500, 0, 0, 0, 500, 0, 320, 240, 1};
  send();
  frame.MutableCamera().SetViewMatrix(Float4x4(Matrix4x4::Rotate(Quaternion::Euler(20, 0, 0))));
  send();
  EXPECT_THAT(camera.Object().Rotation(), Near(Quaternion::Euler(20, 0, 0)));
  // The intrinsics alone are not enough; without an image size the field of view stays as it was.
  EXPECT_EQ(camera.lens.fieldOfView, 10);

  frame.MutableCamera().MutableImageDimension().SetWidth(640);
  frame.MutableCamera().MutableImageDimension().SetHeight(480);
  send();
  // Upright, the 640 side counts: 2 * atan(320 / 500) is 65.24 degrees. In landscape it is the 480
  // side: 2 * atan(240 / 500) is 51.28.
  EXPECT_NEAR(camera.lens.fieldOfView, 65.24, 0.01);
  Device::SetOrientation(Orientation::LandscapeLeft);
  send();
  EXPECT_NEAR(camera.lens.fieldOfView, 51.28, 0.01);
}

TEST(TransformUtils, ARotationIsReadOffAMovedAndStretchedMatrix) {
  // The three scales differ, so the rotation comes out right only if each axis is freed of its own
  // scale.
  const Quaternion turn = Quaternion::Euler(10, 70, -30);
  EXPECT_THAT(TransformUtils::ExtractRotation(Matrix4x4::TRS({1, 2, 3}, turn, {2, 3, 4})), Near(turn));
}

TEST_F(EngineCamera, PushedFramesAreInTheSdksAxesAndFollowOneConfiguration) {
  camera.Object().SetPosition({1, 2, 3});
  const SdkPose pose = SdkPose::FromEngroveCamera(camera.Object());
  // The SDK's z axis points the other way, so 3 becomes -3 while x and y stay.
  EXPECT_THAT(pose.Position(), Near(Vector3{1, 2, -3}));
  EXPECT_THAT(pose.ToEngrovePose().rotation, Near(Quaternion::Euler(0, 0, -90)));

  const std::uint8_t pixels[8] = {};
  const CameraImage image{.pixelCount = 8, .y = pixels, .u = pixels, .v = pixels};
  const TrackablePlane planes[] = {{pose, {{1, 2, 3}, {4, 5, 6}}, {7, 8, 9}}};
  UpdateFrame(image, {.resolution = {4, 2}}, planes, LensFacing::Back, pose, 90);
  // The second push passes an empty configuration and no planes; it must send its frame without
  // another updateConfig.
  UpdateFrame(image, {}, {}, LensFacing::Back, pose, 90);
  EXPECT_THAT(sdk->TakeCalls(),
              ElementsAre("updateConfig 4x2 1 90", "updateFrame 8 3 3 plane 7 0 8 / 1 2 3 4 5 6", "updateFrame 8 3 3"));
}

}  // namespace
}  // namespace orvessa::engine
