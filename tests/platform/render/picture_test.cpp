/*
 * Renders small scenes off screen and checks the outcome, often by reading the colour of single
 * pixels. A test puts objects under a shared root, calls Draw to capture the screen into picture,
 * and then asks At for the colour where a world point lands. Nothing refreshes picture by itself:
 * after a change to a material, camera or object, a test has to draw again before it looks. Where
 * pixels would not tell, tests compare draw call counts, or read sizes and formats through the
 * render hooks. Pictures count y from the bottom and debug panels from the top, hence the 200 - y
 * in later tests.
 */
#include <atomic>
#include <future>
#include <thread>

#include "platform/device/input.h"
#include "platform/render/debug_gui.h"
#include "platform/render/lighting/post_process_volume.h"
#include "platform/render/lighting/volumetric_light_feature.h"
#include "platform/render/pipeline/scene_pass.h"
#include "platform/render/quality.h"
#include "platform/render/render_hooks.h"
#include "platform/render/render_texture.h"
#include "platform/render/text_renderer.h"
#include "platform/render/window/offscreen_screen.h"
#include "support/scene_test.h"
#include "support/screenshots.h"
#include "support/showcase_world.h"

namespace orvessa {
namespace {

// Compares red, green and blue only, so a wrong alpha goes unnoticed. The largest difference must
// stay under 0.03: 0.52 passes for 0.5, and 0.54 does not.
MATCHER_P(LooksLike, color, "") {
  *result_listener << "is #" << arg.ToHex();
  return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) < 0.03f;
}

float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

/// A camera 10 m before the origin, on black.
class PictureTest : public test::SceneTest {
 protected:
  // The body runs after the members below are built, so the screen already exists when its size is
  // set. The tests that give pixel positions by number rely on these 200 by 200 pixels unless they
  // set another size.
  PictureTest() { Device::SetScreenSize({200, 200}); }

  // The card is unlit by default, so that the pixel read back is the painted colour itself. A
  // material passed in replaces that default whole, which is why the tests repeat .lit = false
  // beside other settings.
  MeshRenderer& AddCard(Vector3 position, Color color, Material material = {.lit = false}, float size = 2) {
    return AddMeshChild(root, "Card", shapes::Quad({size, size}).Paint(color).Build(), position,
                        MakeMaterial(material));
  }
  void Draw() { picture = screen.Capture(); }
  // Projects through the main camera as it is now, but reads the picture of the last capture. If
  // the camera or the screen size changed in between, the pixel no longer belongs to the point.
  // The point must lie within the view, as nothing here clamps the pixel.
  Color At(Vector3 world) const {
    const Vector3 point = Camera::Main()->WorldToScreenPoint(world);
    return picture.Pixel(FloorToInt(point.x), FloorToInt(point.y));
  }
  Color DrawAt(Vector3 world) {
    Draw();
    return At(world);
  }

  OffscreenScreen screen;
  Bitmap picture;
  SceneObject& root = Scene::Create("Root");
  // Has to stay below root, which its initialiser uses. Tests that destroy root go through
  // Camera::Main() instead of these references.
  Camera& camera = root.AddChild("Camera", {0, 0, -10}).Add<Camera>();
};

TEST_F(PictureTest, TheShowcaseHasSkyShadowsFogAndParticles) {
  // Takes the fixture's camera away, so that the showcase's own is the one that draws and that
  // Camera::Main() returns.
  root.DestroyNow();
  Device::SetScreenSize({540, 960});
  const SceneObject& world = test::showcase::Build();
  Step();
  picture = test::KeepScreenshot(screen.Capture(), "showcase");
  const Sky sky = Sky::Day();
  const Vector3 eye = Camera::Main()->Object().Position();
  EXPECT_THAT(At({0, 0, 155}), LooksLike(sky.horizon)) << "fog";
  // Only the direction counts: any distance along the ray lands on the same pixel.
  const Color planet = At(eye + Quaternion::Euler(-16, 8, 0) * Vector3::Forward() * 100);
  EXPECT_GT(planet.r, planet.b + 0.2f);
  const Color high = picture.Pixel(200, 900);
  EXPECT_GT(high.b, high.r + 0.3f);

  const Vector3 sunlight = Light::Sun()->Object().Forward();
  // Follows the light from a point at height 2 down to the ground. sunlight.y is negative, so the
  // subtraction moves along the light: with sunlight (0, -0.8, 0.6) the factor is -2.5 and the
  // shadow lands at (-0.9, 0, 2.5). A level sun would divide by zero.
  const Vector3 rocketShadow = Vector3{-0.9f, 2, 1} - sunlight * (2 / sunlight.y);
  const Color shaded = At(rocketShadow);
  const Color lawn = At({-1, 0, -1.5f});
  // The position is copied here because the particles are cleared before it is looked up a second
  // time.
  const Vector3 sparkle = world.FindInChildren<ParticleSystem>()->Particles()[10].position;
  const Color sparkling = At(sparkle);
  // The second picture differs from the first in shadows and particles only, so each point is
  // compared with itself. The colours above had to be read before Draw replaces the picture.
  Light::Sun()->castsShadows = false;
  world.FindInChildren<ParticleSystem>()->Clear();
  Draw();
  EXPECT_LT(Brightness(shaded), Brightness(At(rocketShadow)) * 0.8f);
  EXPECT_THAT(At({-1, 0, -1.5f}), LooksLike(lawn)) << "open ground must not shadow itself";
  EXPECT_GT(Brightness(sparkling), Brightness(At(sparkle)) + 0.1f);
}

TEST_F(PictureTest, SurfacesHideAndBlendInTheRightOrder) {
  // Over black, back to front: blue gives (0, 0, 0.5), then red on top gives (0.5, 0, 0.25). The
  // reverse order would give (0.25, 0, 0.5), so the pixel tells which card was drawn last.
  AddCard({-3, 0, -1}, Color::Red().WithAlpha(0.5f), {.lit = false, .blend = Blend::Alpha});
  MeshRenderer& far = AddCard({-3, 0, 0}, Color::Blue().WithAlpha(0.5f), {.lit = false, .blend = Blend::Alpha});
  // A negative scale turns the winding of the triangles round. The card must still count as facing
  // the camera and write depth; otherwise the additive red behind it would add up to yellow.
  AddCard({0, 3, 0}, Color::Green()).Object().SetLocalScale({-1, 1, 1});
  AddCard({0, 3, 0.1f}, Color::Red(), {.lit = false, .blend = Blend::Additive});
  AddCard({0, -3, 0}, Color::Green()).Object().SetLocalEulerAngles({0, 180, 0});
  AddCard({3, 0, 0}, Color::Green()).Object().SetLayer(4);
  camera.cullingMask = ~LayerMask::Of({4});
  Draw();
  EXPECT_THAT(At({-3, 0, 0}), LooksLike(Color{0.5f, 0, 0.25f}));
  EXPECT_THAT(At({0, 3, 0}), LooksLike(Color::Green())) << "a mirrored front hides what is behind";
  EXPECT_THAT(At({0, -3, 0}), LooksLike(Color::Black())) << "a back is not drawn";
  EXPECT_THAT(At({3, 0, 0}), LooksLike(Color::Black())) << "another layer";
  // Sorting order outranks distance: the farther blue card is now blended last, although it lies
  // behind the red one.
  far.sortingOrder = 1;
  EXPECT_THAT(DrawAt({-3, 0, 0}), LooksLike(Color{0.25f, 0, 0.5f}));
  // At zero opacity the blue card adds nothing, which leaves red at half strength over black.
  far.OwnMaterial()->SetFloat("_Opacity", 0);
  EXPECT_THAT(DrawAt({-3, 0, 0}), LooksLike(Color{0.5f, 0, 0}));
}

TEST_F(PictureTest, GlowSpillsAndOutlinesFrameAnObject) {
  root.Add<PostProcessVolume>();
  MeshRenderer& box = AddMeshChild(root, "Box", shapes::Box({2, 2, 0.2f}).Paint(Color::Red()).Build());
  // The box ends at x = 1, so this point is just outside it and is black until something spills
  // over the edge.
  const Vector3 beside{1.12f, 0, 0};
  EXPECT_THAT(DrawAt(beside), LooksLike(Color::Black()));
  box.OwnMaterial()->glow = 1;
  EXPECT_GT(DrawAt(beside).r, 0.1f);
  camera.postProcessing = false;
  EXPECT_THAT(DrawAt(beside), LooksLike(Color::Black()));

  // Post-processing is still off, so the glow set above cannot mix red into the outline's colour.
  box.OwnMaterial()->outlineWidth = 0.03f;
  box.OwnMaterial()->SetColor("_Outline_Color", Color::Blue());
  EXPECT_THAT(DrawAt(beside), LooksLike(Color::Blue()));
  EXPECT_GT(At({}).r, 0.9f);
}

TEST_F(PictureTest, TexturesStandUprightAndFollowEditsTilesAndPaintedMasks) {
  const auto texture = PaintTexture(8, 8, [](Vector2 uv) { return uv.y > 0.5f ? Color::Red() : Color::Blue(); });
  const auto file = dataFolder.Path() / "pictures" / "picture.png";
  texture->Pixels().SavePng(file);
  // The pixels make a round trip through a PNG file, so a flip on saving or loading would swap the
  // colours checked below.
  texture->EditPixels() = Bitmap::Load(file);
  // Raw pixels are not an encoded picture, so decoding them has to throw.
  EXPECT_THROW(Bitmap::Decode(texture->Pixels().Bytes()), std::runtime_error);
  // A path below an existing file cannot be created.
  EXPECT_THROW(texture->Pixels().SavePng(file / "no.png"), std::runtime_error);
  EXPECT_THROW(Bitmap::Load(file.parent_path() / "none.png"), std::runtime_error);

  Material& material = *AddCard({}, {}, {.lit = false, .blend = Blend::Alpha, .texture = texture}, 8).OwnMaterial();
  // The card reaches from -4 to 4, so y = 2 is at uv.y = 0.75, in the red upper half.
  EXPECT_THAT(DrawAt({0, 2, 0}), LooksLike(Color::Red()));
  material.tileRows = 2;
  // With two rows, tile 1 is the lower, blue half, now stretched over the whole card: rows count
  // from the top.
  material.SetFloat("_SelectedIndex", 1);
  EXPECT_THAT(DrawAt({0, 2, 0}), LooksLike(Color::Blue()));
  // The new pixels also have another size, 2 x 2 instead of 8 x 8, and the material that already
  // uses the texture must follow.
  texture->EditPixels() = PaintTexture(2, 2, [](Vector2) { return Color::Green(); })->Pixels();

  const auto mask = std::make_shared<RenderTexture>(32, 32, PixelFormat::Alpha8);
  material.SetTexture("_MaskTex", mask);
  // Fills the upper left quarter of the mask. The point (-2, 2) is at uv (0.25, 0.75), inside it,
  // while (2, 2) is at (0.75, 0.75), where the empty mask hides the card.
  mask->Stamp(texture, {0, 0.5f, 0.5f, 0.5f});
  EXPECT_THAT(DrawAt({-2, 2, 0}), LooksLike(Color::Green()));
  EXPECT_THAT(At({2, 2, 0}), LooksLike(Color::Black()));
  mask->Clear();
  EXPECT_THAT(DrawAt({-2, 2, 0}), LooksLike(Color::Black()));
}

TEST_F(PictureTest, AMipmappedTextureShownSmallReadsAsTheMeanOfItsPixels) {
  // Columns one pixel wide, on an odd width: without whole, evenly averaged levels they would flicker or read black.
  for (const int width : {63, 64}) {
    // Even columns are blue and odd ones red. A width of 63 has 31 red columns, a mean of 0.492,
    // which still passes for 0.5.
    const auto stripes =
        PaintTexture(width, 32, [&](Vector2 uv) { return FloorToInt(uv.x * width) % 2 ? Color::Red() : Color::Blue(); },
                     {.mipmaps = true});
    MeshRenderer& card = AddCard({0, 0, 0}, Color::White(), {.lit = false, .texture = stripes}, 0.6f);
    EXPECT_THAT(DrawAt({0, 0, 0}), LooksLike(Color{0.5f, 0, 0.5f})) << width;
    // Without this the next width's card would share its place with this one.
    card.Object().DestroyNow();
  }
}

TEST_F(PictureTest, APaintedTextureIsPaintedOnceOnThePoolWhenPreparedAndAtItsFirstDrawOtherwise) {
  for (const bool prepared : {true, false}) {
    // Atomic because the painting may run on a pool thread.
    std::atomic<int> paints = 0;
    std::thread::id painter;
    const auto texture = std::make_shared<PaintedTexture>(8, 8, [&] {
      ++paints;
      painter = std::this_thread::get_id();
      return PaintBitmap(8, 8, [](Vector2 uv) { return uv.y > 0.5f ? Color::Red() : Color::Blue(); });
    });
    if (prepared) {
      texture->Prepare();
      // A second request must not queue a second painting.
      texture->Prepare();
    }
    MeshRenderer& card = AddCard({}, Color::White(), {.lit = false, .texture = texture}, 8);
    EXPECT_THAT(DrawAt({0, 2, 0}), LooksLike(Color::Red())) << prepared;
    EXPECT_THAT(At({0, -2, 0}), LooksLike(Color::Blue())) << prepared;
    // Asking again after the painting is done must not start another, and neither must a second
    // frame.
    texture->Prepare();
    Draw();
    EXPECT_EQ(paints, 1) << prepared;
    // A prepared texture is painted on another thread, an unprepared one on the thread that draws
    // it.
    EXPECT_EQ(painter != std::this_thread::get_id(), prepared);
    card.Object().DestroyNow();
  }
}

TEST_F(PictureTest, APaintingThatFailsIsLoggedOnceAndLeavesItsTextureSeeThrough) {
  const struct {
    std::function<Bitmap()> paint;
    const char* error;
  } cases[] = {
      {[]() -> Bitmap { throw std::runtime_error("out of paint"); }, "could not be painted: out of paint"},
      {[] { return Bitmap(4, 8); }, "could not be painted: it came out 4 x 8"},
  };
  for (const bool prepared : {true, false}) {
    for (const auto& [paint, error] : cases) {
      SCOPED_TRACE(error);
      int paints = 0;
      // Takes its own copy of paint and only refers to the counter, which outlives the card
      // destroyed at the end of the turn.
      const auto texture = std::make_shared<PaintedTexture>(8, 8, [&paints, paint] {
        ++paints;
        return paint();
      });
      if (prepared) texture->Prepare();
      MeshRenderer& card = AddCard({}, Color::White(), {.lit = false, .blend = Blend::Alpha, .texture = texture}, 8);
      // Blue behind an alpha-blended card shows that the failed texture is transparent, not merely
      // black.
      camera.background = Color::Blue();
      EXPECT_THAT(DrawAt({}), LooksLike(Color::Blue()));
      // A second frame neither tries the painting again nor logs the error again.
      Draw();
      EXPECT_EQ(paints, 1);
      EXPECT_EQ(log.TakeErrors(error), 1);
      card.Object().DestroyNow();
    }
  }
}

TEST_F(PictureTest, APaintingAskedForAheadIsLeftOutOnceItsTextureIsGone) {
  std::atomic<int> paints = 0;
  const auto paint = [&paints] {
    ++paints;
    return Bitmap(2, 2);
  };
  auto gone = std::make_shared<PaintedTexture>(2, 2, paint);
  // A slow painting ahead of it keeps the queue busy until the other is gone.
  std::promise<void> release;
  // share() turns the move-only future into one that can be copied, so the closure holding it can
  // be copied too.
  const auto slow = std::make_shared<PaintedTexture>(2, 2, [&, wait = release.get_future().share()] {
    wait.wait();
    return paint();
  });
  slow->Prepare();
  gone->Prepare();
  // Drops the last reference while the texture's painting is still waiting.
  gone.reset();
  // Has to come before Step: the frame waits for the pool, and the slow painting waits for this.
  release.set_value();
  Step();  // A frame on a stepped clock waits for the pool's work.
  // The one painting counted is the slow one's.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(slow->Pixels().Width(), 2);
}

TEST_F(PictureTest, ACameraDrawsIntoASeeThroughTextureWithinTheSameFrame) {
  // Too far to the side for the main camera, so red can reach the picture only through the
  // studio's texture.
  AddCard({100, 3, 0}, Color::Red());
  auto& studio = root.AddChild("Studio", {100, 0, -10}).Add<Camera>();
  studio.targetTexture = std::make_shared<RenderTexture>(64, 64);
  studio.background = Color::Clear();
  // A half height of 4 shows 8 units, the size of the sprite below. What stands at y = 3 before
  // the studio therefore appears at y = 3 in the main view.
  studio.lens = {.orthographic = true, .orthographicSize = 4};
  auto& frame = root.Add<SpriteRenderer>();
  frame.SetSprite(studio.targetTexture);
  frame.size = {8, 8};
  camera.background = Color::Blue();
  // There is a single draw, so the studio must render before the camera that shows its texture.
  // Its clear background lets the blue through below.
  EXPECT_THAT(DrawAt({0, 3, 0}), LooksLike(Color::Red()));
  EXPECT_THAT(At({0, -3, 0}), LooksLike(Color::Blue()));
}

// The longer need of the two sides decides, rounded up and then kept in bounds: 300 wide becomes
// 320, and the 2:1 shape makes that 320 x 160. Shown 100 x 250, the same shape needs 500 across
// for its height, which becomes 512 x 256. A size of zero or NaN leaves the texture as it was.
TEST(RenderTextureSize, FollowsThePictureWithinItsBoundsAndKeepsItsShape) {
  const struct {
    Vector2Int shape;
    Vector2 shown;
    Vector2Int size;
  } cases[] = {
      {{720, 720}, {496, 496}, {512, 512}},
      {{720, 720}, {512, 512}, {512, 512}},
      {{720, 720}, {10, 10}, {64, 64}},
      {{720, 720}, {9000, 9000}, {1536, 1536}},
      {{200, 100}, {300, 100}, {320, 160}},
      {{200, 100}, {100, 250}, {512, 256}},  // Stretched taller: enough texels along its height.
      {{720, 720}, {0, 0}, {720, 720}},
      {{720, 720}, {NAN, 5}, {720, 720}},
  };
  for (const auto& [shape, shown, size] : cases) {
    RenderTexture texture(shape.x, shape.y);
    texture.followShown = RenderTexture::FollowShown{};
    texture.ShowAt(shown);
    EXPECT_EQ((Vector2Int{texture.Width(), texture.Height()}), size) << shown.x << " x " << shown.y;
  }
  // Without followShown the shown size has no effect.
  RenderTexture fixed(720, 720);
  fixed.ShowAt({100, 100});
  EXPECT_EQ(fixed.Width(), 720);
}

TEST_F(PictureTest, AMillimetreNearPlaneShowsWhatIsMillimetresAheadAndKeepsFarSurfacesInOrder) {
  // A near plane this close leaves an ordinary depth buffer little precision far away, where the
  // test must still tell 20 m from 20.1 m.
  camera.lens.nearClip = 0.001f;
  // A dial 3 mm ahead, beside the middle of the view.
  AddCard({0.0006f, 0, -9.997f}, Color::Green(), {.lit = false}, 0.0008f);
  // Far off, a small card just behind a wide one, which is ordered first by its far corner.
  AddCard({0, 0, 10.1f}, Color::Blue(), {.lit = false}, 2);
  // Its far corner is about 20.8 m away and the small card's about 20.15 m, so the blue one comes
  // first and the depth test has to let red cover it.
  AddCard({0, 0, 10}, Color::Red(), {.lit = false}, 8);
  Draw();
  EXPECT_THAT(At({0.0006f, 0, -9.997f}), LooksLike(Color::Green()));
  EXPECT_THAT(At({-0.0003f, 0, -9.997f}), LooksLike(Color::Red()));
  EXPECT_THAT(At({0, 0, 10}), LooksLike(Color::Red()));
  camera.lens.nearClip = 0.3f;
  EXPECT_THAT(DrawAt({0.0006f, 0, -9.997f}), LooksLike(Color::Red())) << "the dial is cut away by a usual near plane";
}

TEST_F(PictureTest, TextIsCentredOnItsObjectAndFollowsItsContent) {
  auto& text = root.Add<TextRenderer>({.text = "l", .size = 8});
  text.tint = Color::Green();
  // The stroke of an l crosses its middle, so green at the origin means the text is centred.
  EXPECT_THAT(DrawAt({}), LooksLike(Color::Green()));
  text.tint.a = 0.5f;
  EXPECT_THAT(DrawAt({}), LooksLike(Color{0, 0.5f, 0})) << "3D text fades by its tint";
  text.tint.a = 1;
  text.content.text = "O";
  // The origin now falls in the hole of the O, and its ring passes about 2.1 to the right. Only
  // the content was changed, so the text must notice that by itself.
  EXPECT_THAT(DrawAt({}), LooksLike(Color::Black()));
  EXPECT_THAT(At({2.1f, 0, 0}), LooksLike(Color::Green()));
}

TEST_F(PictureTest, CopiesShareADrawCallAndWhatIsOutOfViewCostsNone) {
  // The baseline of a frame without any mesh; the counts below are relative to it.
  const int empty = screen.Draw();
  const MeshPtr mesh = shapes::Box({0.1f, 0.1f, 0.1f}).Build();
  // Forty to a row: i / 40 is a whole division, giving rows 0 to 24. Every copy has its own red
  // tint, which must not split the shared draw call.
  for (int i = 0; i < 1000; ++i)
    AddMeshChild(root, "Copy", mesh, {i % 40 * 0.2f - 4, i / 40 * 0.2f, 0}).tint.r = Scatter(i);
  // One card each to the right, below, behind the camera and beyond the far plane.
  for (Vector3 outside : {Vector3{30, 0, 0}, {0, -30, 0}, {0, 0, -20}, {0, 0, 2000}}) AddCard(outside, {});
  EXPECT_EQ(screen.Draw(), empty + 1);
  camera.lens.farClip = 300000;
  // The farther plane brings in the card at z = 2000, whose different mesh takes a draw call of
  // its own.
  EXPECT_EQ(screen.Draw(), empty + 2);
  root.AddChild("Sun").Add<Light>();
  // A sun adds passes for its shadows, but the thousand copies must stay batched in those too.
  EXPECT_LT(screen.Draw(), empty + 10);
}

TEST_F(PictureTest, RenderScaleShrinksTheSceneButNotTheOverlay) {
  Device::SetScreenSize({540, 960});
  gl::FramebufferFormat scene;
  Vector2Int overlay;
  bool isSoftware = false;
  // The handle is declared after the variables its hook writes to, so it is destroyed before them.
  const auto onScene = RenderHooks::Get().afterScene.Add([&](const ScenePass& pass) {
    scene = pass.picture.Format();
    isSoftware = pass.gl.IsSoftware();
  });
  const auto onOverlay =
      RenderHooks::Get().overlay.Add([&](const OverlayPass& pass) { overlay = {pass.width, pass.height}; });
  // On 540 pixels the expected widths are twice the scale, at most the full width: 0.15 gives 162,
  // 0.35 gives 378, and 0.7 would give 756 but stops at 540. A software renderer takes a single
  // sample; at level 1 it draws a quarter wider instead, 472.
  for (const auto& [scale, level, width, samples, softwareWidth] :
       {std::tuple{0.15f, 0, 162, 1, 162}, {0.35f, 1, 378, 4, 472}, {0.7f, 3, 540, 4, 540}}) {
    QualitySettings::Get() = {.level = level, .renderScale = scale};
    screen.Draw();
    // isSoftware is known only once the hook has run, so the expectation is chosen after drawing.
    EXPECT_EQ(scene.width, isSoftware ? softwareWidth : width);
    EXPECT_EQ(scene.samples, isSoftware ? 1 : samples);
    EXPECT_EQ(overlay, Device::ScreenSize());
  }
}

TEST_F(PictureTest, WhatTheOverlayCoversIsLeftUnshadedAndTheRestStaysTheSame) {
  root.DestroyNow();
  Device::SetScreenSize({540, 960});
  test::showcase::Build();
  Step();
  Camera::Main()->postProcessing = false;  // Bloom would spread light from under the cover.
  // As in a level: the picture is filtered at its own size, then scaled up.
  QualitySettings::Get() = {.level = 1, .renderScale = 0.35f};
  // The reference, taken before the hook reports any covers.
  const Bitmap whole = screen.Capture();
  // A frame of another view first, so that nothing left over from the last frame passes for this one.
  Camera::Main()->lens.fieldOfView += 10;
  screen.Capture();
  Camera::Main()->lens.fieldOfView -= 10;
  // As on a card, the boxes overlap one another, and small ones lie about.
  std::vector<Rect> covers{{100, 200, 300, 500}, {90, 650, 320, 60}, {380, 190, 40, 520}};
  // From x = 20 to 512 in steps of 42, leaving gaps of 12 pixels in which the picture must stay
  // exact.
  for (int i = 0; i < 12; ++i) covers.push_back({20.0f + 42 * i, 820, 30, 30});
  // Reads covers anew on every frame, so the changes made to the list further down take effect
  // without another hook.
  const auto cover = RenderHooks::Get().beforeCameras.Add(
      [&](std::vector<Rect>& rects) { rects.insert(rects.end(), covers.begin(), covers.end()); });
  const Bitmap partly = test::KeepScreenshot(screen.Capture(), "covered-by-overlay");
  // Beside the covers every pixel is exactly as it was, up to their edges; well inside the largest nothing was drawn.
  constexpr float kBorder = 4;
  // A copy, which stays valid when covers is cleared below. It reaches from 104 to 396 across and
  // from 204 to 696 in height.
  const Rect inner = covers.front().Grown(Vector2::One() * -kBorder);
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      const Vector2 pixel{x + 0.5f, y + 0.5f};
      // Pixels in the border and under the other covers match neither branch, as they may or may
      // not be drawn.
      if (inner.Contains(pixel)) {
        ASSERT_LT(Brightness(partly.Pixel(x, y)), 0.01f) << x << ',' << y;
      } else if (std::ranges::none_of(covers, [&](const Rect& covered) { return covered.Contains(pixel); })) {
        ASSERT_EQ(partly.Pixel(x, y), whole.Pixel(x, y)) << x << ',' << y;
      }
    }
  }
  // A picture that the overlay hides whole is neither filtered nor scaled.
  covers.clear();
  const int uncovered = screen.Draw();
  covers.push_back({0, 0, 540, 960});
  // The two draws saved are the filter and the scaling.
  EXPECT_EQ(screen.Draw(), uncovered - 2);
}

TEST_F(PictureTest, LightShaftsPassBesideAnOccluderButNotBehindIt) {
  AddSkyAndSun(root, {.horizon = Color::White(), .planets = {}}).fog = false;
  // Turns the light towards the camera, so the sun stands behind the cards.
  Light::Sun()->Object().SetEulerAngles({0, 180, 0});
  // Covers x from 0.2 to 4.6 and leaves the middle of the view open. The point tested at x = 3 is
  // well inside, too deep for the shafts to reach.
  AddCard({2.4f, 0, 0}, Color::Black(), {.lit = false}, 4.4f);
  AddCard({-3, 0, 0}, Color::Black(), {.lit = false}, 0.6f);
  auto& shafts = root.Add<VolumetricLightFeature>();
  EXPECT_GT(Brightness(DrawAt({-3, 0, 0})), 0.1f);
  EXPECT_THAT(At({3, 0, 0}), LooksLike(Color::Black()));
  shafts.SetEnabled(false);
  EXPECT_THAT(DrawAt({-3, 0, 0}), LooksLike(Color::Black()));
}

TEST_F(PictureTest, ABrokenMeshIsReportedAndTheNextFrameIsWhole) {
  MeshRenderer& card = AddCard({}, Color::Red());
  // Far beyond the vertices of a quad. Drawing has to log this and return instead of throwing.
  card.mesh->Edit().indices[0] = 99;
  Draw();
  EXPECT_EQ(log.TakeErrors("Drawing a camera"), 1);
  // Any valid index would end the error; the next frame must then show no trace of the failed one.
  card.mesh->Edit().indices[0] = 0;
  EXPECT_THAT(DrawAt({}), LooksLike(Color::Red()));
}

TEST_F(PictureTest, ADebugPanelIsDrawnAndTakesClicks) {
  int clicks = 0;
  const auto panel = RenderHooks::Get().debugGui.Add(
      [&](DebugGui& gui) { gui.Panel("Panel", {0, 0}, {150, 100}, [&] { clicks += gui.Button("Clear the log"); }); });
  using enum PointerEvent::Kind;
  // One event per frame, so press and release fall in different frames. The last move adds a frame
  // in which the click must not count again.
  for (PointerEvent::Kind kind : {Move, Move, Down, Up, Move}) {
    Input::Push(PointerEvent{kind, {40, 200 - 36}});
    Step();
    Draw();
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(picture.Pixel(11, 200 - 30).b, 0.3f);
}

TEST_F(PictureTest, AButtonsTooltipShowsWhileThePointerRestsOnIt) {
  std::string tooltip;
  // Reads tooltip by reference, so text assigned later shows up from the next frame on.
  const auto panel = RenderHooks::Get().debugGui.Add(
      [&](DebugGui& gui) { gui.Panel("Panel", {0, 0}, {150, 120}, [&] { gui.Button("Clear", tooltip); }); });
  // Bright pixels below and right of the pointer, which rests on the button; counted from the top left.
  const auto brightBeside = [&](Vector2 pointer) {
    // Rests for three frames in one place, since a tooltip may need more than one to appear.
    for (int i = 0; i < 3; ++i) {
      Input::Push(PointerEvent{PointerEvent::Kind::Move, {pointer.x, 200 - pointer.y}});
      Step();
      Draw();
    }
    int bright = 0;
    // For the button at (20, 36) this scans x from 32 to 189 and y from 48 to 75, clear of the
    // pointer itself.
    for (int x = RoundToInt(pointer.x) + 12; x < 190; ++x) {
      for (int y = RoundToInt(pointer.y) + 12; y < RoundToInt(pointer.y) + 40; ++y) {
        bright += picture.Pixel(x, 200 - y).r > 0.8f;
      }
    }
    return bright;
  };
  const Vector2 onButton{20, 36};
  EXPECT_EQ(brightBeside(onButton), 0);
  tooltip = "Clear the contents of the console.";
  EXPECT_GT(brightBeside(onButton), 10);
  EXPECT_EQ(brightBeside({180, 180}), 0) << "gone once the pointer leaves";
}

TEST_F(PictureTest, APlacedPanelStaysWhereADragLeavesItAndMovesWhereTheCallerPutsIt) {
  Vector2 position{10, 10};
  // The panel takes position by reference and writes a drag back into it. The 2 is its scale:
  // position counts units of two pixels each.
  const auto panel = RenderHooks::Get().debugGui.Add(
      [&](DebugGui& gui) { gui.Panel("Placed", position, {60, 40}, 2, [&] { gui.Text("x"); }); });
  const auto frame = [&](PointerEvent::Kind kind, Vector2 at) {
    Input::Push(PointerEvent{kind, {at.x, 200 - at.y}});  // From the top left, as the panel counts.
    Step();
    Draw();
  };
  using enum PointerEvent::Kind;
  frame(Move, {5, 5});
  // Showing the panel must not alter the caller's position.
  EXPECT_EQ(position, (Vector2{10, 10}));
  // The title bar of a panel twice as large: from 20 to 140 across, 20 down.
  for (const auto& [kind, at] : {std::pair(Move, Vector2{40, 26}),
                                 {Down, {40, 26}},
                                 {Move, {60, 46}},
                                 {Move, {80, 66}},
                                 {Up, {80, 66}},
                                 {Move, {90, 90}}}) {
    frame(kind, at);
  }
  EXPECT_NEAR(position.x, 30, 0.5f) << "a drag of 40 pixels is 20 of the panel's units";
  EXPECT_NEAR(position.y, 30, 0.5f);
  // Idle frames must not let the panel creep, for instance by rounding between units and pixels.
  for (int i = 0; i < 3; ++i) frame(Move, {90, 90});
  EXPECT_NEAR(position.x, 30, 0.5f);
  // The caller's value has to win over the place the panel remembers from the drag.
  position = {0, 0};
  frame(Move, {90, 90});
  EXPECT_EQ(position, (Vector2{0, 0}));
}

}  // namespace
}  // namespace orvessa
