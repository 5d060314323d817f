/*
 * Checks that the shader programs of an inactive world can be built ahead, so that showing it
 * later builds none. WarmUpDrawing only files a request; the next frame drawn carries it out,
 * unless TakeWarmUpRequests collects it first. The tests therefore request, draw once, note the
 * number of programs built, and then activate the world and draw again. What shows meanwhile must
 * not change.
 */
#include "platform/render/pipeline/warm_up.h"

#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/render_texture.h"
#include "platform/render/window/offscreen_screen.h"
#include "support/scene_test.h"

namespace orvessa {
namespace {

class WarmUpTest : public test::SceneTest {
 protected:
  WarmUpTest() {
    Device::SetScreenSize({200, 200});
    // What shows meanwhile: a red card on black.
    SceneObject& shown = Scene::Create("Shown");
    // Without sky, light or fog the visible scene needs few programs and does not depend on the
    // environment a level brings along.
    shown.AddChild("Camera", {0, 0, -10}).Add<Camera>().showsSky = false;
    AddMeshChild(shown, "Card", shapes::Quad({4, 4}).Paint(Color::Red()).Build(), {},
                 MakeMaterial({.lit = false, .fog = false}));
  }

  /// An inactive world with a sky, a sun, fog and bloom, seen by a camera and by one that draws into a texture,
  /// with a surface of each kind.
  SceneObject& BuildLevel() {
    SceneObject& level = Scene::Create("Level");
    // Comes before any child is added, so no part of the level is ever active while it is being
    // built.
    level.SetActive(false);
    AddSkyAndSun(level, Sky{});
    level.AddChild("Camera", {0, 1, -10}).Add<Camera>().depth = 1;
    auto& studio = level.AddChild("Studio", {100, 0, -10}).Add<Camera>();
    studio.showsSky = false;
    studio.background = Color::Clear();
    // Kept in the fixture as well, so that a test can read what the studio drew.
    studio.targetTexture = studioTexture = std::make_shared<RenderTexture>(64, 64);
    const auto picture = PaintTexture(8, 8, [](Vector2 uv) { return Color{uv.x, uv.y, 1, 1}; }, {.mipmaps = true});
    // Each entry combines lighting, blending, texture, outline or glow differently, to call for
    // different programs.
    const Material kinds[] = {{.gloss = 0.5f},
                              {.lit = false, .outlineWidth = 0.004f},
                              {.blend = Blend::Alpha, .texture = picture},
                              {.lit = false, .blend = Blend::Additive, .glow = 1},
                              {.color = Color::Clear(), .blend = Blend::Alpha, .alwaysOnTop = true}};
    float x = -4;
    for (const Material& kind : kinds) {
      // The kinds stand at x = -4, -2, 0, 2 and 4, and once more 100 further on, before the
      // studio. Both cameras thus see every kind.
      for (const float offset : {0.0f, 100.0f}) {
        AddMeshChild(level, "Thing", shapes::Sphere(0.5f, 8).Build(), {x + offset, 0, 0}, MakeMaterial(kind));
      }
      x += 2;
    }
    return level;
  }

  // A running total, so the tests compare two readings.
  std::int64_t ProgramsBuilt() { return screen.Gl()->ProgramsBuilt(); }

  OffscreenScreen screen;
  std::shared_ptr<RenderTexture> studioTexture;
};

TEST_F(WarmUpTest, AWorldWarmedUpWhileInactiveBuildsNoProgramOnceItShows) {
  // Also builds the programs of the card itself, which would otherwise count as the level's.
  const Bitmap before = screen.Capture();
  const std::int64_t builtByTheCard = ProgramsBuilt();
  const Environment environment = Environment::Get();

  SceneObject& level = BuildLevel();
  WarmUpDrawing(level);
  // This frame carries out the request made above.
  const Bitmap during = screen.Capture();
  EXPECT_GT(ProgramsBuilt(), builtByTheCard + 8);
  // It leaves no trace on the screen, in the environment or in the studio's texture.
  EXPECT_EQ(std::ranges::mismatch(before.Bytes(), during.Bytes()).in1, before.Bytes().end());
  EXPECT_EQ(Environment::Get().skybox, environment.skybox);
  EXPECT_EQ(Environment::Get().fog, environment.fog);
  const Bitmap studio = studioTexture->ReadPixels(*screen.Gl());
  // The studio's texture would hold colour if its camera had really drawn into it.
  EXPECT_TRUE(std::ranges::all_of(studio.Bytes(), [](std::uint8_t byte) { return byte == 0; }));

  // Read after the warm-up and before activation: from here on the total must stand still.
  const std::int64_t warmedUp = ProgramsBuilt();
  level.SetActive(true);
  screen.Draw();
  EXPECT_EQ(ProgramsBuilt(), warmedUp);
}

TEST_F(WarmUpTest, AWorldWarmedUpForTheBudgetThatWillApplyBuildsNoProgramOnceItDoes) {
  const QualitySettings now = QualitySettings::Get();
  QualitySettings later = now;
  // Picks a level that differs from the current one, whichever that is.
  later.level = now.level == 0 ? 1 : 0;  // Hard or soft shadows, and another edge treatment.
  later.renderScale = 0.35f;
  SceneObject& level = BuildLevel();
  WarmUpDrawing(level, later);
  // Warms up for the later settings and must put the current ones back.
  screen.Draw();
  EXPECT_EQ(QualitySettings::Get().level, now.level) << "the current budget stays";

  // The new budget applies before the level shows, so its first frame already needs the programs
  // built for it.
  QualitySettings::Get() = later;
  const std::int64_t warmedUp = ProgramsBuilt();
  level.SetActive(true);
  screen.Draw();
  EXPECT_EQ(ProgramsBuilt(), warmedUp);
}

TEST_F(WarmUpTest, ATreeAskedForAgainBeforeAFrameIsWarmedUpOnce) {
  SceneObject& level = BuildLevel();
  SceneObject& other = Scene::Create("Other");
  for (SceneObject* root : {&level, &other, &level}) WarmUpDrawing(*root);
  // Takes the requests straight from the queue without drawing. The repeated tree keeps its first
  // place.
  const std::vector<Ref<const SceneObject>> requests = TakeWarmUpRequests().roots;
  // Stops the test here on a wrong size, as the next lines index into the list.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Get(), &level);
  EXPECT_EQ(requests[1].Get(), &other);
}

TEST_F(WarmUpTest, ATreeDestroyedBeforeTheNextFrameIsLeftOut) {
  // Gets the card's own programs out of the way before counting.
  screen.Draw();
  const std::int64_t built = ProgramsBuilt();
  SceneObject& level = BuildLevel();
  WarmUpDrawing(level);
  level.DestroyNow();
  screen.Draw();
  EXPECT_EQ(ProgramsBuilt(), built);
  // The request of the destroyed tree must also have left the queue, not just been skipped.
  EXPECT_TRUE(TakeWarmUpRequests().roots.empty());
}

}  // namespace
}  // namespace orvessa
