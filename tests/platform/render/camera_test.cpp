/*
 * Checks what a camera sees and how its brain steers it. On each frame the brain moves the
 * camera's object and sets its lens after the virtual camera in charge, blending over time when
 * another takes over. The tests of this therefore change a view or a priority, let frames pass and
 * then read the camera. The mapping between world and pixels and the choice of the main camera are
 * tested without running a frame.
 */
#include "platform/render/camera.h"

#include "platform/render/cameras/camera_brain.h"
#include "platform/render/render_texture.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa {
namespace {

using test::Near;

class CameraTest : public test::SceneTest {
 protected:
  VirtualCamera& AddView(Vector3 position, int priority) {
    auto& view = Scene::Create("View").SetPosition(position).Add<VirtualCamera>();
    view.priority = priority;
    return view;
  }
  Vector3 Eye() const { return camera.Object().Position(); }

  Camera& camera = AddMainCamera(Scene::Create("Rig"));
  // Has to stay below `camera`, since members are initialised in the order of their declaration
  // and this one is looked up on the camera's object.
  CameraBrain& brain = camera.Object().Get<CameraBrain>();
};

TEST_F(CameraTest, MapsBetweenWorldAndBottomLeftPixels) {
  camera.lens.fieldOfView = 90;
  camera.Object().SetPosition({1, 2, 3}).SetEulerAngles({0, 90, 0}).SetLocalScale(7);
  // Turned by 90 degrees the camera looks along +x with -z to its right, so the point is 10 ahead,
  // 5 up and 1 to the right. At 90 degrees half the view's height is 10 there, or 480 pixels,
  // which gives 240 up and 48 across. The object's scale of 7 must not matter.
  EXPECT_THAT(camera.WorldToScreenPoint({11, 7, 2}), Near(Vector3{270 + 48, 480 + 240, 10}, 0.01f));
  EXPECT_LT(camera.WorldToScreenPoint({-9, 2, 3}).z, 0);

  camera.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
  for (bool orthographic : {false, true}) {
    camera.lens.orthographic = orthographic;
    const Vector3 world{9, 4, 1};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_THAT(camera.ScreenToWorldPoint(screen), Near(world));
    const Ray ray = camera.ScreenPointToRay(screen.XY());
    EXPECT_THAT(ray.PointAt(Distance(ray.origin, world)), Near(world, 1e-3f));
    const Vector3 clip = (camera.ProjectionMatrix() * camera.ViewMatrix()).MultiplyPoint(world);
    EXPECT_THAT((clip.XY() + Vector2::One()) / 2, Near(camera.WorldToViewportPoint(world).XY()));
  }
}

TEST_F(CameraTest, MainIsTheLowestEnabledScreenCamera) {
  auto& inset = Scene::Create("Inset").Add<Camera>();
  inset.depth = 1;
  // It draws into a texture, so it is never the main camera, not even once the others are gone.
  Scene::Create("Portrait").Add<Camera>().targetTexture = std::make_shared<RenderTexture>(8, 8);
  EXPECT_EQ(Camera::Main().Get(), &camera);
  camera.Object().DestroyNow();
  EXPECT_EQ(Camera::Main().Get(), &inset);
  inset.SetEnabled(false);
  EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, BlendsToTheHighestPriorityInEachStyle) {
  AddView({}, 10);
  VirtualCamera& other = AddView({100, 0, 0}, 1);
  other.lens.fieldOfView = 20;
  // Half a second into a blend of 2 seconds t is 0.25. EaseInOut then gives 3t² - 2t³ = 0.15625,
  // HardIn t³ and HardOut 1 - (1 - t)³, each times the 100 metres between the views.
  const std::pair<BlendStyle, float> afterAQuarter[] = {
      {BlendStyle::Cut, 100},          {BlendStyle::EaseInOut, 15.625f}, {BlendStyle::EaseIn, 29.6875f},
      {BlendStyle::EaseOut, 10.9375f}, {BlendStyle::HardIn, 1.5625f},    {BlendStyle::HardOut, 57.8125f},
      {BlendStyle::Linear, 25},        {BlendStyle::Custom, 70}};
  for (const auto& [style, x] : afterAQuarter) {
    SCOPED_TRACE(static_cast<int>(style));
    other.priority = 1;
    // Lowering the priority starts a blend back, which has to run out before the next style is
    // measured.
    RunFor(2.1);
    EXPECT_EQ(Eye().x, 0);
    brain.defaultBlend = {style, 2, Curve::Constant(0.7f)};
    other.priority = 11;
    RunFor(0.5);
    EXPECT_NEAR(Eye().x, x, 0.01f);
    EXPECT_NEAR(camera.lens.fieldOfView, 60 - 0.4f * x, 0.01f);
    RunFor(1.6);
    EXPECT_FALSE(brain.IsBlending());
  }
}

TEST_F(CameraTest, ClippingDistancesBlendByRatioSoACockpitStaysInViewAsTheBlendBegins) {
  VirtualCamera& cockpit = AddView({}, 10);
  cockpit.lens.nearClip = 0.001f;
  cockpit.lens.farClip = 10;
  VirtualCamera& orbit = AddView({100, 0, 0}, 1);
  orbit.lens.nearClip = 0.3f;
  orbit.lens.farClip = 1000;
  Step();
  EXPECT_EQ(camera.lens.nearClip, 0.001f);
  brain.defaultBlend = {BlendStyle::Linear, 2};
  orbit.priority = 11;
  RunFor(0.5);
  // A quarter of the way by ratio is 0.001 * 300^0.25, about 0.004; an even blend would already be
  // at 0.076 and cut away the cockpit.
  EXPECT_NEAR(camera.lens.nearClip, 0.001f * std::pow(300.0f, 0.25f), 1e-5f);
  EXPECT_NEAR(camera.lens.farClip, 10 * std::pow(100.0f, 0.25f), 0.05f);
  RunFor(1.6);
  EXPECT_NEAR(camera.lens.nearClip, 0.3f, 1e-6f);
  EXPECT_NEAR(camera.lens.farClip, 1000, 1e-3f);
  // A touch's ray starts a millimetre ahead and passes through what it touched 2 mm ahead.
  orbit.lens.nearClip = 0.001f;
  // At x = 100 neighbouring floats are about 8 micrometres apart, too coarse for the tolerance of
  // 0.1 micrometres below.
  orbit.Object().SetPosition({});
  RunFor(2.1);
  const Vector3 dial{0.0005f, 0.0003f, 0.002f};
  const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(dial).XY());
  EXPECT_NEAR(ray.origin.z, 0.001f, 1e-7f);
  EXPECT_THAT(ray.PointAt(Distance(ray.origin, dial)), Near(dial, 1e-7f));
}

TEST_F(CameraTest, NeverJumpsWhenABlendIsCutIntoOrItsCameraDies) {
  VirtualCamera& first = AddView({}, 10);
  Step();
  VirtualCamera& second = AddView({10, 0, 0}, 10);
  float longestStep = 0;
  // From the first view's side the third is at least 10 metres away. At less than 0.25 metres a
  // frame that takes over 40 frames, so both views die at 70 and 80 while the move begun at 60 is
  // under way.
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 60) AddView({0, 10, 0}, 10);
    if (frame == 70) first.Object().DestroyNow();
    if (frame == 80) second.Object().DestroyNow();
    const Vector3 before = Eye();
    Step();
    longestStep = std::max(longestStep, Distance(before, Eye()));
  }
  EXPECT_LT(longestStep, 0.25f);
  EXPECT_THAT(Eye(), Near(Vector3{0, 10, 0}));
}

TEST_F(CameraTest, ChasesItsTargetWithDampingThatIgnoresTheFrameRate) {
  SceneObject& hero = Scene::Create("Hero").SetPosition({5, 0, 0}).SetEulerAngles({30, 90, 0});
  VirtualCamera& view = AddView({}, 10);
  view.follow = view.lookAt = hero;
  view.followOffset = {0, 3, -7};
  view.damping = {1, 1, 1};
  Step();
  // The offset turns with the hero's heading but not with its pitch: 7 behind along x and 3
  // straight up. The first frame goes there at once, undamped.
  EXPECT_THAT(Eye(), Near(Vector3{-2, 3, 0}));

  for (int frames : {5, 60}) {
    hero.Translate({10, 0, 0}, Space::World);
    Step(frames, 0.5 / frames);
    // After half a second a tenth of the 10 metres is left to catch up, whether that time was cut
    // into 5 frames or 60.
    EXPECT_NEAR(Eye().x, hero.Position().x - 7 - 1, 0.01f);
    // Only the position lags; the aim stays on the target.
    EXPECT_THAT(camera.WorldToViewportPoint(hero.Position()).XY(), Near(Vector2{0.5f, 0.5f}));
    // Drops the remaining metre, so that the next round starts from rest.
    view.Snap();
    Step();
  }
  const Vector3 last = Eye();
  hero.DestroyNow();
  Step();
  EXPECT_EQ(Eye(), last);
}

}  // namespace
}  // namespace orvessa
