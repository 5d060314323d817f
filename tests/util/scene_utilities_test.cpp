/*
 * Exercises components and helpers that act on scene objects: child rows, linked lifetimes,
 * singletons, a follow camera, materials, audio clips and image capture. Tests set components up
 * on objects, step frames by hand and then look at the scene, the device or the log. Much depends
 * on when a frame ends, because destruction and loading finish later than the call that asks for
 * them.
 */
#include "support/scene_test.h"

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/window/offscreen_screen.h"
#include "support/math_matchers.h"
#include "util/assets/addressables_utils.h"
#include "util/assets/asset_reference_audio_clip.h"
#include "util/scene/assign_material.h"
#include "util/scene/camera_follow_target.h"
#include "util/scene/capture_image_as_png.h"
#include "util/scene/disable_screen_sleep.h"
#include "util/scene/lifespan.h"
#include "util/scene/linked_objects.h"
#include "util/scene/singleton_loader.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::util {
namespace {

using test::Near;

class SceneUtilities : public test::SceneTest {
 protected:
  // A plain reference, so a test that lets this object die must keep a `Ref` and ask that instead.
  SceneObject& object = Scene::Create("Object");
};

TEST_F(SceneUtilities, RowsAreReusedHiddenAndDeleted) {
  using namespace TransformExtensions;
  // With no child there is no row to copy, so the result is empty.
  EXPECT_FALSE(GetOrInstantiateChildAtPosition(object, 0));
  object.AddChild("Row");
  // A position past the end adds one row and does not fill the gap: 0 is the existing row, 1 and 2
  // are added, and 7 adds one row each time. That makes the five rows the cases below count on.
  for (const int position : {0, 1, 1, 2, 7, 7})
    EXPECT_EQ(GetOrInstantiateChildAtPosition(object, position)->name, "Row");
  EXPECT_THROW(GetOrInstantiateChildAtPosition(object, -1), std::out_of_range);

  // Both ends are included and -1 means the last row. Ends outside the list are cut to it, so -3
  // to 1 hides rows 0 and 1, and a range that runs backwards hides nothing.
  const std::tuple<int, int, std::string> cases[] = {
      {2, -1, "11000"}, {-3, 1, "00111"}, {3, 10, "11100"}, {4, 2, "11111"}};
  for (const auto& [first, last, expected] : cases) {
    for (const auto& child : object.Children()) child->SetActive(true);
    HideChildren(object, first, last);
    std::string shown;
    for (const auto& child : object.Children()) shown += child->IsActive() ? '1' : '0';
    EXPECT_EQ(shown, expected);
  }

  // Deleted children stay in the list until the frame ends, so code that counts right after the
  // call still sees them.
  DeleteChildren(object);
  EXPECT_EQ(object.ChildCount(), 5);
  Step();
  EXPECT_EQ(object.ChildCount(), 0);
}

TEST_F(SceneUtilities, LivesHangOnOneAnother) {
  const Ref mortal = object, linked = Scene::Create("Linked"), released = Scene::Create("Released");
  const Ref follower = Scene::Create("Follower");
  object.Add<Lifespan>().time = 1;
  object.Add<DisableScreenSleep>();
  auto& links = object.Add<LinkedObjectsController>();
  // `released` is listed twice because removal must take out both entries; one left behind would
  // destroy it together with `object`.
  links.objects = {released, linked, released};
  links.RemoveObject(released);
  follower->Add<DestroyWithTarget>().target = linked;
  Device::SetSleepTimeout(30);

  // Three frames of 0.25 s make 0.75 s, short of the lifespan of 1; the fourth reaches it.
  Step(3, 0.25);
  EXPECT_TRUE(mortal && follower);
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
  Step(1, 0.25);
  EXPECT_FALSE(mortal);
  EXPECT_EQ(Device::SleepTimeout(), 30);
  // Further frames let the loss pass from `object` to `linked` and from there to `follower`.
  Step(2);
  EXPECT_FALSE(linked || follower);
  EXPECT_TRUE(released);
}

TEST_F(SceneUtilities, SingletonsAreMadeOnceButRetriedAfterAFailure) {
  int attempts = 0;
  for (int scene = 0; scene < 3; ++scene) {
    Instantiate([&](SceneObject& root) {
      root.Add<SingletonLoader>().singletons = {[&](SceneObject&) {
        // The first scene fails and leaves nothing made, the second tries again and succeeds, and
        // the third finds it done: two attempts for three scenes.
        if (++attempts == 1) throw std::runtime_error("boom");
      }};
    });
  }
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(log.TakeErrors("boom"), 1);
}

TEST_F(SceneUtilities, TheFollowCameraKeepsItsBandAndNeverOvershoots) {
  Camera& camera = Scene::Create("Camera").Add<Camera>();
  auto& follow = object.SetPosition({1, 0, 0}).SetEulerAngles({0, 90, 0}).Add<CameraFollowTarget>();
  // Turned by 90 degrees, the object faces +x. An offset of -10 would put the camera at x = -9,
  // but the distance is held to 5, hence 1 - 5 = -4.
  follow.portraitParameters = {.CameraOffset = {0, 0, -10}, .UpdateSpeed = 10};
  Step();
  EXPECT_EQ(camera.lens.fieldOfView, 80);
  EXPECT_THAT(camera.Object().Position(), Near(Vector3{-4, 0, 0}));
  EXPECT_THAT(camera.Object().Forward(), Near(Vector3::Right()));

  // In this mode a frame does not move the camera, so it is still at -4 when the explicit call
  // comes. The goal is 1 - 3 = -2, and 0.05 s at speed 10 covers 0.5 of the way.
  follow.updateMode = CameraFollowTarget::FollowCycle::External;
  follow.SetCameraOffset({0, 0, -3});
  Step();
  follow.UpdateCameraPosition(0.05f);
  EXPECT_THAT(camera.Object().Position(), Near(Vector3{-3, 0, 0})) << "half of the way";

  Device::SetOrientation(Orientation::PortraitUpsideDown);
  // Upside down, the offset goes to another set of parameters, which is why the portrait offset
  // still reads -3 at the end. The camera ends up 2 in front of the object, at x = 3.
  follow.SetCameraOffset({0, 0, 0.5f});
  follow.distanceMultiplier = 2;
  follow.UpdateCameraPosition(0);
  EXPECT_THAT(camera.Object().Position(), Near(Vector3{3, 0, 0}));
  EXPECT_EQ(follow.portraitParameters.CameraOffset.z, -3);
}

TEST_F(SceneUtilities, AnAssignedMaterialOutlivesItsComponent) {
  const Ref renderer = AddMeshChild(object, "Ball", shapes::Sphere(1).Build());
  const MaterialPtr material = materials::Unlit();
  const SceneObject& aid = Instantiate([&](SceneObject& root) {
    auto& assign = root.Add<AssignMaterial>();
    assign.material = material;
    assign.renderers = {renderer};
    assign.Replace();
  });
  Step();
  // The component has gone after its work, so the renderer must not depend on it for the material.
  EXPECT_FALSE(aid.Find<AssignMaterial>());
  EXPECT_EQ(renderer->SharedMaterial(), material);
}

TEST_F(SceneUtilities, AClipReachesOnlyThoseWhoStillWaitForIt) {
  AudioClips::Register("beep", [] { return std::make_shared<AudioClip>(Waveform{std::vector<int16_t>(44100)}); });
  EXPECT_TRUE(Await(AddressablesUtils::AddressableExistsAsync("beep")));
  EXPECT_FALSE(Await(AddressablesUtils::AddressableExistsAsync("boop")));

  const auto unwanted = [](AudioClipPtr) { ADD_FAILURE(); };
  // The subscription is held until the test ends, so the callback stays silent because the clip is
  // missing and not because nobody listens.
  const Subscription missing = AssetReferenceAudioClip{"boop"}.With(unwanted);
  AssetReferenceAudioClip{"beep"}.With(unwanted).Cancel();
  const SceneObject& speaker = Instantiate([](SceneObject& root) {
    root.Add<AudioSource>();
    auto& player = root.Add<AddressableAudioSourcePlayer>();
    player.AudioClipReference = {"beep"};
    player.PlayOnLoad = true;
  });
  // The clip is made off the main thread, so a busy machine may take a few frames longer.
  EXPECT_TRUE(RunUntil([&] { return speaker.Get<AudioSource>().IsPlaying(); }, 5));
}

TEST_F(SceneUtilities, ACaptureSavesOneTransparentPicture) {
  AddMeshChild(object, "Ball", shapes::Sphere(1).Paint(Color{1, 0, 0, 1}).Build(), {0, 0, 4}, materials::Unlit());
  auto& capture = object.Add<CaptureImageAsPNG>();
  capture.cameraToCapture = object.Add<Camera>();
  capture.savePath = dataFolder.Path() / "ball.png";
  capture.width = capture.height = 32;
  OffscreenScreen screen;
  // Two frames are drawn to show that the capture happens once and is not repeated.
  for (int frame = 0; frame < 2; ++frame) {
    Step();
    screen.Draw();
  }

  const Bitmap picture = Bitmap::Load(capture.savePath);
  EXPECT_EQ(picture.Pixel(0, 0).a, 0);
  // Colour times alpha, so that a red but transparent pixel would not pass. The ball covers the
  // middle of the 32 x 32 picture and leaves the corner clear.
  EXPECT_GT(picture.Pixel(16, 16).r * picture.Pixel(16, 16).a, 0.8f);
  EXPECT_EQ(log.Count("Image saved to"), 1);
  // No helper camera is left behind by the capture.
  EXPECT_EQ(Camera::All().size(), 1u);
}

}  // namespace
}  // namespace orvessa::util
