#include "platform/render/camera.h"
#include "platform/render/lighting/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/pipeline/draw_list.h"
#include "platform/render/pipeline/sky_painter.h"
#include "platform/render/window/offscreen_screen.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa {
namespace {

/// A view from the origin along +z, 60 degrees high and wide, and a shadow map 128 m across round its first metres.
class ShadowCasterTest : public test::SceneTest {
 protected:
  /// A metre cube with a mesh of its own, so that its batch can be told apart.
  MeshRenderer& AddCube(Vector3 position) {
    return AddMeshChild(root, "Cube", shapes::Box(Vector3::One()).Build(), position);
  }
  bool Casts(const MeshRenderer& cube, Vector3 sunAngles) {
    const SceneView sun({0, 0, 20}, Quaternion::Euler(sunAngles),
                        {.nearClip = -100, .farClip = 100, .orthographic = true, .orthographicSize = 64}, 1);
    DrawList list;
    list.Gather(view, LayerMask::All(), sun);
    return std::ranges::any_of(list.ShadowCasters(), [&](const Batch& batch) { return batch.mesh == cube.mesh.get(); });
  }

  SceneObject& root = Scene::Create("Root");
  SceneView view{{}, Quaternion::Identity(), {.fieldOfView = 60}, 1};
};

TEST_F(ShadowCasterTest, OnlyWhatCanShadeTheViewIsDrawnIntoTheShadowMap) {
  constexpr Vector3 kFromAbove{90, 0, 0}, kLeaningForward{45, 0, 0};
  struct Case {
    const char* what;
    Vector3 position, sun;
    bool casts;
  };
  // The right side of the view is at x = 5.77 ten metres ahead; the cube's shadow may be up to a metre off.
  const Case cases[] = {
      {"in view", {0, 0, 10}, kFromAbove, true},
      {"above the view, shading it", {0, 30, 10}, kFromAbove, true},
      {"below the view, shading what is further down", {0, -30, 10}, kFromAbove, false},
      {"beside the view, within what its shadow's edge reaches", {8.0f, 0, 10}, kFromAbove, true},
      {"beside the view, just beyond what its shadow's edge reaches", {8.3f, 0, 10}, kFromAbove, false},
      {"behind the camera, under the sun", {0, 15, -10}, kFromAbove, false},
      {"behind the camera, in a low sun that throws its shadow ahead", {0, 15, -10}, kLeaningForward, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    MeshRenderer& cube = AddCube(test.position);
    EXPECT_EQ(Casts(cube, test.sun), test.casts);
    cube.castsShadows = false;
    EXPECT_FALSE(Casts(cube, test.sun));
    cube.Object().DestroyNow();
  }
}

TEST_F(ShadowCasterTest, AShadowFromOutOfViewStillFallsOnTheGround) {
  Device::SetScreenSize({200, 200});
  OffscreenScreen screen;
  // Straight down onto a lawn, under a sun straight above, with a cube over the camera's head.
  Camera& camera = root.AddChild("Camera", {0, 10, 0}).SetEulerAngles({90, 0, 0}).Add<Camera>();
  root.AddChild("Sun").SetEulerAngles({90, 0, 0}).Add<Light>();
  AddMeshChild(root, "Lawn", shapes::Box({40, 1, 40}).Paint(Color::Hex(0x7CC46A)).Build(), {0, -0.5f, 0});
  MeshRenderer& cube = AddMeshChild(root, "Cube", shapes::Box({3, 1, 3}).Build(), {0, 14, 0});
  ASSERT_LT(camera.WorldToScreenPoint(cube.Object().Position()).z, 0);

  const auto brightness = [](Color color) { return (color.r + color.g + color.b) / 3; };
  const Bitmap shaded = screen.Capture();
  cube.Object().SetActive(false);
  const Bitmap open = screen.Capture();
  EXPECT_LT(brightness(shaded.Pixel(100, 100)), brightness(open.Pixel(100, 100)) * 0.8f);
  EXPECT_NEAR(brightness(shaded.Pixel(10, 10)), brightness(open.Pixel(10, 10)), 0.01f) << "beyond the shadow";
}

TEST_F(ShadowCasterTest, ARendererThatLooksSmallDrawsAndCastsItsSimplerMesh) {
  const SceneView sun({0, 0, 20}, Quaternion::Euler({90, 0, 0}),
                      {.nearClip = -100, .farClip = 100, .orthographic = true, .orthographicSize = 64}, 1);
  const auto drawn = [&](MeshRenderer& cube) -> std::pair<const Mesh*, const Mesh*> {
    DrawList list;
    list.Gather(view, LayerMask::All(), sun);
    return {list.Opaque().at(0).mesh, list.ShadowCasters().at(0).mesh};
  };
  // The metre cube's sphere, 0.87 m across half, spans 8% of the view's height 18.75 m away.
  for (const auto& [distance, simpler] : {std::pair{18.5f, false}, {19.0f, true}}) {
    SCOPED_TRACE(distance);
    MeshRenderer& cube = AddCube({0, 0, distance});
    cube.simplerMesh = shapes::Box(Vector3::One()).Build();
    const Mesh* expected = simpler ? cube.simplerMesh.get() : cube.mesh.get();
    EXPECT_EQ(drawn(cube), std::pair(expected, expected));
    cube.simplerBelow = 0;
    EXPECT_EQ(drawn(cube).first, cube.mesh.get());
    cube.Object().DestroyNow();
  }
  // A morphed mesh has no simpler version.
  MeshRenderer& face = AddMeshChild(
      root, "Face", shapes::Box(Vector3::One()).AddBlendShape("Up", [](Vector3 p) { return p; }).Build(), {0, 0, 40});
  face.simplerMesh = shapes::Box(Vector3::One()).Build();
  face.SetBlendShapeWeight(0, 50);
  EXPECT_NE(drawn(face).first, face.simplerMesh.get());
}

/// A small triangle one unit away, `degrees` to the right of straight ahead.
MeshData Speck(float degrees) {
  MeshBuilder speck;
  speck.AddTriangle({-0.005f, 0, 1}, {0, 0.01f, 1}, {0.005f, 0, 1});
  return speck.Rotate({0, degrees, 0}).Data();
}

TEST(SkyLayer, DrawsWhatTheViewFacesAndLeavesTheRest) {
  const SceneView ahead({}, Quaternion::Identity(), {.fieldOfView = 60}, 1);
  // The view's right edge is 30 degrees off, and the speck reaches 0.3 degrees to each side.
  for (const auto [degrees, seen] : {std::pair{29.5f, true}, {30.5f, false}, {-29.5f, true}, {-30.5f, false}}) {
    SkyLayer speck;
    speck.AddWhole(Speck(degrees));
    EXPECT_EQ(speck.SeenBy(ahead).size(), seen ? 1u : 0u) << degrees;
    // Turned away, and then back by where the layer is put.
    const Matrix4x4 back = Matrix4x4::Rotate(Quaternion::Euler(0, degrees, 0));
    speck.Clear();
    speck.AddWhole(Speck(0));
    EXPECT_EQ(speck.SeenBy(ahead, back).size(), seen ? 1u : 0u) << degrees;
  }

  // Of a ball round the viewer, only the inside faces it.
  SkyLayer ball;
  ball.AddWhole(shapes::Sphere(1, 80).Data());
  EXPECT_TRUE(ball.Geometry().Data().indices.empty());
  EXPECT_TRUE(ball.SeenBy(ahead).empty());

  SkyLayer dome;
  const MeshData sphere = shapes::Sphere(1, 80).InsideOut().Data();
  dome.AddInPieces(sphere);
  const MeshData& data = dome.Geometry().Data();
  ASSERT_EQ(data.indices.size(), sphere.indices.size());
  for (const Vector3 turn : {Vector3{0, 0, 0}, {-60, 0, 0}, {10, 130, 0}, {85, -40, 0}, {-30, 200, 25}}) {
    SCOPED_TRACE(testing::PrintToString(turn));
    const SceneView view({}, Quaternion::Euler(turn), {.fieldOfView = 58}, 16.0f / 9);
    const std::vector<SkyLayer::Range> seen = dome.SeenBy(view);
    std::size_t drawn = 0;
    for (const SkyLayer::Range& range : seen) drawn += range.indexCount;
    // Every triangle with a corner in view is drawn.
    std::vector<bool> inRange(data.indices.size() / 3);
    for (const SkyLayer::Range& range : seen) {
      for (std::size_t i = range.firstIndex; i < range.firstIndex + range.indexCount; i += 3) inRange[i / 3] = true;
    }
    for (std::size_t i = 0; i < data.indices.size(); ++i) {
      const Vector3 corner = data.vertices[data.indices[i]].position;
      const Vector3 clip = view.viewProjection.MultiplyPoint(corner * 5);
      if (Dot(corner, view.forward) > 0 && std::abs(clip.x) < 1 && std::abs(clip.y) < 1) {
        ASSERT_TRUE(inRange[i / 3]) << testing::PrintToString(corner);
      }
    }
    // At most one draw for each of the 16 columns round the sky, which only a view of the zenith meets all of.
    EXPECT_LT(drawn, data.indices.size() * 2 / 5);
    EXPECT_LE(seen.size(), 16u);
  }
}

}  // namespace
}  // namespace orvessa
