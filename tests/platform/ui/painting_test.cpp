/*
 * Draws small scenes on an offscreen screen and checks the captured pixels, the triangles in the
 * draw list or the number of draw calls. The fixture lays a white ground over the root, and most
 * shapes on it are red, so the green channel tells how much of a pixel is covered: 1 is bare
 * ground and 0 is full red. Several tests draw the same scene twice, once with a saving switched
 * on, and expect fewer shaded pixels but the same picture. The list takes in changes only when it
 * is drawn again.
 */
#include <map>
#include <mutex>
#include <thread>

#include "canvas_test.h"
#include "platform/render/pipeline/warm_up.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/bar_chart.h"
#include "platform/ui/graphics/dimming_overlay.h"
#include "platform/ui/graphics/line_chart.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/visible_texts.h"
#include "support/screenshots.h"

namespace orvessa::test {
namespace {

class PaintingTest : public CanvasTest {
 protected:
  // The ground covers the whole root and is a drawn image itself, so it counts in the vertices,
  // draw calls and shaded pixels that the tests compare.
  PaintingTest() { root.Add<Image>(); }

  static Image& AddRed(SceneObject& parent, Rect place) {
    Image& image = AddAt(parent, place).Add<Image>();
    image.color = Color::Red();
    return image;
  }

  OffscreenScreen screen;
};

TEST_F(PaintingTest, ALargeBoxShowsNoSeamRoundItsPlainMiddle) {
  Image& box = AddRed(root, {20.3f, 20.5f, 400.4f, 300});
  box.cornerRadius = 60;
  // Half transparency shows both kinds of seam: where two pieces overlap the green falls to 0.25,
  // and where they leave a gap it rises to 1.
  box.color.a = 0.5f;
  const Bitmap picture = screen.Capture();
  // The box runs from 20.3 to 420.7 across, so the range leaves out the columns at the sides that
  // are covered only in part.
  for (int x = 22; x < 419; ++x) ASSERT_NEAR(picture.Pixel(x, 170).g, 0.5f, 0.01f) << x;
  for (int y = 22; y < 319; ++y) ASSERT_NEAR(picture.Pixel(220, y).g, 0.5f, 0.01f) << y;
  // The pixel is about 62 units from the centre of the corner's circle, just beyond the radius of
  // 60.
  EXPECT_EQ(picture.Pixel(36, 36).g, 1) << "The corner stays round";
}

TEST_F(PaintingTest, OnlyTheEdgesAndCornersOfALargeBoxGetTheWholeShader) {
  Mask& mask = AddAt(root, {10.5f, 400, 500, 400}).Add<Mask>();
  mask.cornerRadius = 50;
  Image& inside = AddRed(mask.Object(), {-20, 40, 540, 320});  // Wider than the mask, whose sides cut it.
  inside.cornerRadius = 60;
  inside.color.a = 0.5f;
  Image& free = AddRed(root, {20.3f, 20.5f, 400.4f, 300});
  free.cornerRadius = 60;
  free.color.a = 0.5f;
  UiDrawList list;
  Ui::Draw(list);
  // Adds up the area of the triangles that are not in plain batches, each as half the cross
  // product of two sides. The limit comes to 47808, while the free box alone covers 120000, so a
  // middle drawn with the whole shader would fail at once.
  float whole = 0;
  for (const UiDrawList::Batch& batch : list.Batches()) {
    for (size_t i = batch.firstIndex; !batch.plain && i < batch.firstIndex + batch.indexCount; i += 3) {
      const Vector2 a = list.Vertices()[list.Indices()[i]].position,
                    b = list.Vertices()[list.Indices()[i + 1]].position,
                    c = list.Vertices()[list.Indices()[i + 2]].position;
      whole += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  // Four corners of each, and a few pixels along the edges.
  EXPECT_LT(whole, 2 * (4 * 64 * 64 + 2 * (540 + 400) * 4));

  const Bitmap picture = KeepScreenshot(screen.Capture(), "large-boxes");
  // The row crosses the box from one side of the mask to the other, and the column runs from its
  // foot to its top, so both pass over the joins between plain and whole pieces.
  for (int x = 12; x < 509; ++x) ASSERT_NEAR(picture.Pixel(x, 600).g, 0.5f, 0.01f) << x;
  for (int y = 442; y < 759; ++y) ASSERT_NEAR(picture.Pixel(260, y).g, 0.5f, 0.01f) << y;
  for (int x = 82; x < 359; ++x) ASSERT_NEAR(picture.Pixel(x, 22).g, 0.5f, 0.01f) << x;  // Along the edge.
  for (const auto& [x, y] : {std::pair{13, 403}, {507, 797}, {22, 22}, {418, 318}})
    EXPECT_EQ(picture.Pixel(x, y).g, 1) << x << ',' << y << ": the corners stay round";
}

TEST_F(PaintingTest, ThePicturesOfATreeThatIsWarmedUpArePaintedOnThePoolAhead) {
  // The pictures may be painted on different threads, so the map is written under this lock, and
  // read under it at the end.
  std::mutex mutex;
  std::map<std::string, std::thread::id> painters;
  // The name is captured by value because the painting happens after this function has returned.
  // The mutex and the map are captured by reference and must outlive the textures' painting.
  const auto painted = [&](std::string name) {
    return Sprite::FromTexture(std::make_shared<PaintedTexture>(4, 4, [&, name] {
      const std::scoped_lock lock(mutex);
      painters[name] = std::this_thread::get_id();
      return PaintBitmap(4, 4, [](Vector2) { return Color::Red(); });
    }));
  };
  SceneObject& later = AddAt(root, {0, 0, 100, 100});
  later.SetActive(false);
  AddRed(later, {0, 0, 50, 50}).sprite = painted("later");
  AddRed(root, {200, 0, 50, 50}).sprite = painted("now");
  // The tree is still inactive, so the draw that follows paints only the other picture. When the
  // tree is shown, its picture must already have been painted on another thread.
  WarmUpDrawing(later);
  screen.Draw();
  later.SetActive(true);
  const Bitmap picture = screen.Capture();

  EXPECT_GT(picture.Pixel(25, 25).r, 0.9f);
  EXPECT_LT(picture.Pixel(25, 25).g, 0.1f);
  const std::scoped_lock lock(mutex);
  ASSERT_EQ(painters.size(), 2u);
  EXPECT_NE(painters["later"], std::this_thread::get_id());
  EXPECT_EQ(painters["now"], std::this_thread::get_id()) << "a picture that shows at once is painted when drawn";
}

TEST_F(PaintingTest, ShapesFillsMasksAndPicturesCoverTheRightPixels) {
  AddRed(root, {0, 0, 100, 100}).cornerRadius = 40;
  Image& dial = AddRed(root, {100, 0, 100, 100});
  dial.fillDirection = FillDirection::Clockwise;
  // A quarter clockwise covers the upper right of the square: (175, 75) is red and (125, 75) is
  // not.
  dial.SetFillAmount(0.25f);
  Image& bar = AddRed(root, {200, 0, 100, 100});
  bar.fillDirection = FillDirection::Left;
  // The fill grows towards the left from the right side, so 0.3 covers x from 270 to 300.
  bar.SetFillAmount(0.3f);
  AddRed(root, {300, 0, 100, 100}).Object().Add<CanvasGroup>().alpha = 0.5f;
  AddRed(root, {400, 0, 100, 100}).sprite = Sprite::Icon("checkbox-blank-circle");
  // The red square is twice as wide and tall as its mask, so one probe lies within the mask and
  // one on the part cut off. The inverted mask further on expects the opposite at the matching
  // places.
  AddRed(AddAt(root, {0, 200, 50, 50}).Add<Mask>().Object(), {0, 0, 100, 100});
  Mask& hole = AddAt(root, {200, 200, 50, 50}).Add<Mask>();
  hole.inverted = true;
  AddRed(hole.Object(), {0, 0, 100, 100});

  // The lowest quarter of the picture is red, 5 of its 20 rows. Stretched to 100 units the red
  // reaches 25 up, so the probe at 15 is red. In the sliced image the border is not stretched, and
  // the same height is already white.
  const auto redFoot = PaintTexture(20, 20, [](Vector2 at) { return at.y < 0.25f ? Color::Red() : Color::White(); });
  AddAt(root, {0, 400, 100, 100}).Add<Image>().sprite = {.texture = redFoot};
  AddAt(root, {200, 400, 100, 100}).Add<Image>().sprite = {.texture = redFoot, .border = Insets::All(8)};
  AddAt(root, {0, 600, 440, 240}).Add<LineChart>().series = {{.points = {{0, 1}, {1, 1}}, .color = Color::Red()}};

  const struct {
    const char* what;
    int x, y;
    float redness;
  } probes[] = {
      {"round box", 50, 2, 1},         {"its corner", 3, 3, 0},     {"first quarter", 175, 75, 1},
      {"last quarter", 125, 75, 0},    {"filled end", 290, 50, 1},  {"empty end", 260, 50, 0},
      {"faded", 350, 50, 0.5f},        {"icon's top", 450, 88, 1},  {"icon's foot", 450, 11, 1},
      {"beside the icon", 410, 10, 0}, {"in the mask", 25, 225, 1}, {"outside it", 75, 275, 0},
      {"in the hole", 225, 225, 0},    {"around it", 275, 275, 1},  {"stretched foot", 50, 415, 1},
      {"sliced foot", 250, 402, 1},    {"above it", 250, 415, 0},   {"chart line", 250, 820, 1},
  };
  const Bitmap picture = screen.Capture();
  for (const auto& probe : probes)
    EXPECT_NEAR(1 - picture.Pixel(probe.x, probe.y).g, probe.redness, 0.03f) << probe.what;
}

TEST_F(PaintingTest, ChartsDrawTheirShownBarsAndSeriesOnly) {
  BarChart& bars = AddAt(root, {0, 0, 300, 300}).Add<BarChart>();
  // Each bar has a third of the 300 units. The value 0.01 would be 3 units tall and is raised to
  // 0.05, or 15, so the probe at height 8 sees it and the one at 40 does not. A value of 0 gets no
  // bar at all and is not counted as shown.
  bars.bars = {{.value = 0.5f}, {.value = 0}, {.value = 0.01f}};
  bars.barColor = Color::Red();
  bars.shortestBar = 0.05f;
  bars.labelSize = 0;
  BarChart& captioned = AddAt(root, {500, 0, 300, 300}).Add<BarChart>();
  captioned.bars = {{.value = 0.25f, .label = "1"}, {.value = 2, .label = "2"}};
  captioned.valueScale = 100;
  captioned.valueSuffix = "%";
  LineChart& lines = AddAt(root, {0, 600, 440, 240}).Add<LineChart>();
  lines.Series("kept").points = {{0, 0}, {1, 0}};
  lines.xDivisions = {0, 1};
  lines.xLabels = {"02/03", "09/03"};
  // A line at the value 1 would cross the probe at height 820, where another test finds its chart
  // line. The disabled one would run through the middle, at 720.
  lines.Series("removed") = {.name = "removed", .points = {{0, 1}, {1, 1}}, .color = Color::Red()};
  lines.Series("off") = {.name = "off", .points = {{0, 0.5f}, {1, 0.5f}}, .color = Color::Red(), .enabled = false};
  // Returns whether there was a series of that name, so the second call is false.
  ASSERT_TRUE(lines.RemoveSeries("removed"));
  EXPECT_FALSE(lines.RemoveSeries("removed"));

  // Here redness is red minus green. Grey lowers the green as well, and would look like a faint
  // red if green were read alone.
  const struct {
    const char* what;
    int x, y;
    float redness;
  } probes[] = {
      {"half a bar", 50, 100, 1},     {"above it", 50, 200, 0},   {"no bar for 0", 150, 8, 0},
      {"shortest bar", 250, 8, 1},    {"above that", 250, 40, 0}, {"removed line", 250, 820, 0},
      {"disabled line", 250, 720, 0},
  };
  const Bitmap picture = screen.Capture();
  for (const auto& probe : probes)
    EXPECT_NEAR(picture.Pixel(probe.x, probe.y).r - picture.Pixel(probe.x, probe.y).g, probe.redness, 0.03f)
        << probe.what << ": red, not the grid's grey";
  EXPECT_EQ(bars.ShownBarCount(), 2);
  // Takes the points and leaves the series themselves, the disabled one included.
  lines.ClearPoints();
  EXPECT_TRUE(lines.series[0].points.empty() && lines.series.size() == 2);
}

TEST_F(PaintingTest, ShapesIconsAndTextsShareOneDrawCall) {
  // The count with the ground alone. The fifty cards with a text and an icon each, a hundred and
  // fifty elements, may add just one call to it.
  const int empty = screen.Draw();
  for (int i = 0; i < 50; ++i) {
    Image& card = AddRed(root, {0, 18.0f * i, 500, 16});
    card.cornerRadius = 4;
    AddAt(card.Object(), {0, 0, 400, 16}).Add<Text>().SetText("Row");
    AddRed(card.Object(), {480, 0, 16, 16}).sprite = Sprite::Icon("star");
  }
  EXPECT_EQ(screen.Draw(), empty + 1) << "One for them all, beside the plain background";
}

TEST_F(PaintingTest, ADimmingOverlayLeavesHolesThatTakeTouchesAsAsked) {
  // Two elements close enough to share a hole, and a button far from them.
  Image& upper = AddRed(root, {40, 252, 200, 100});
  Image& lower = AddRed(root, {40, 100, 200, 100});
  Image& far = AddRed(root, {300, 600, 200, 200});
  Image& beside = AddRed(root, {300, 100, 200, 100});
  int clicks = 0;
  for (Image* target : {&far, &beside}) target->Object().Add<Button>().onClick.Add([&] { ++clicks; }).Detach();
  // Added after the images and buttons, so it lies in front of them and decides which touches get
  // through.
  DimmingOverlay& overlay = RectOf(AddUiChild(root, "Overlay")).Fill().Object().Add<DimmingOverlay>();
  overlay.color = Color::Black().WithAlpha(0.5f);
  for (Image* shown : {&upper, &lower, &far}) shown->Object().Add<OverlayHighlight>().overlay = overlay;
  // Holes reach 16 units beyond their elements. The lower two would end at 216 and begin at 236,
  // and being that close they become one hole from 84 to 368. The far one keeps its own.
  EXPECT_THAT(overlay.Holes(), testing::ElementsAre(Rect{24, 84, 232, 284}, Rect{284, 584, 232, 232}));

  // Outside the holes half black halves each channel: white ground becomes 0.5 in both, and a red
  // element 0.5 and 0. Between the two elements the ground stays fully white, because their hole
  // is shared.
  const struct {
    const char* what;
    int x, y;
    float r, g;
  } probes[] = {
      {"an element", 140, 150, 1, 0},   {"between the two", 140, 226, 1, 1},
      {"the padding", 30, 150, 1, 1},   {"a round corner", 25, 85, 0.5f, 0.5f},
      {"outside", 20, 900, 0.5f, 0.5f}, {"not highlighted", 400, 150, 0.5f, 0},
  };
  const Bitmap picture = KeepScreenshot(screen.Capture(), "dimming-overlay");
  for (const auto& probe : probes) {
    EXPECT_NEAR(picture.Pixel(probe.x, probe.y).r, probe.r, 0.03f) << probe.what;
    EXPECT_NEAR(picture.Pixel(probe.x, probe.y).g, probe.g, 0.03f) << probe.what;
  }

  // Both buttons are tapped in each mode. Only the far one lies in a hole, so the highlighted area
  // gives 1 click, and letting all touches through gives 2.
  const std::pair<OverlayTouches, int> modes[] = {
      {OverlayTouches::None, 0}, {OverlayTouches::HighlightedArea, 1}, {OverlayTouches::All, 2}};
  for (const auto& [touches, expected] : modes) {
    overlay.touches = touches;
    clicks = 0;
    Tap(far);
    Tap(beside);
    EXPECT_EQ(clicks, expected) << static_cast<int>(touches);
  }

  // Without highlights the overlay is closed, and the element that was clear before is dimmed too.
  OverlayHighlight::SwitchOffAll();
  EXPECT_TRUE(overlay.Holes().empty());
  EXPECT_NEAR(screen.Capture().Pixel(140, 150).r, 0.5f, 0.03f);
}

TEST_F(PaintingTest, NothingIsDrawnUnderAnOpaqueScreen) {
  // One unit to the right leaves a strip of ground in sight at the left edge, so both boxes are
  // drawn, with four vertices each. At 0 the box covers the screen and the ground is dropped.
  Image& top = AddRed(root, {1, 0, 540, 960});
  UiDrawList list;
  Ui::Draw(list);
  EXPECT_EQ(list.Vertices().size(), 8u);
  RectOf(top).SetAnchoredPosition({0, 0});
  Ui::Draw(list);
  EXPECT_EQ(list.Vertices().size(), 4u);
}

TEST_F(PaintingTest, WhatAnOpaqueBoxHidesIsLeftOutAndThePictureStaysTheSame) {
  Image& gradient = AddRed(root, {10, 10, 300, 240});
  gradient.cornerRadius = 30;
  gradient.bottomColor = Color::Blue();
  // Reaches out from under the top box on the right and above, so only a part of it may be left
  // out.
  Image& ring = AddRed(root, {200, 150, 250, 250});
  ring.cornerRadius = 60;
  ring.ringWidth = 14;
  ring.color = Color::Hex(0x4B4DED);
  AddRed(root, {140, 90, 60, 60}).color = Color::Hex(0xFFB020);  // Hidden whole.
  Text& text = AddAt(root, {40, 300, 400, 60}).Add<Text>();
  text.SetText("Half hidden");
  Image& top = AddAt(root, {100, 60, 260, 300}).Add<Image>();
  top.color = Color::Hex(0x0B7F74, 0.999f);  // Not quite opaque, so it hides nothing.
  Step();
  const Bitmap seeThrough = screen.Capture();
  UiDrawList list;
  Ui::Draw(list);
  list.HideCovered();
  // Measured after the same pass over the list as later, so the difference comes only from the top
  // box becoming opaque.
  const float before = list.ShadedPixels();

  top.color.a = 1;
  Step();
  list.Clear();
  Ui::Draw(list);
  list.HideCovered();
  // At least the white ground and the box under it are gone from under the top box.
  EXPECT_LT(list.ShadedPixels(), before - 260 * 300 - 60 * 60);
  const Bitmap hidden = KeepScreenshot(screen.Capture(), "hidden-by-opaque-box");
  for (int y = 0; y < hidden.Height(); y += 2) {
    for (int x = 0; x < hidden.Width(); ++x) {
      // The tolerance takes up the 0.001 of the hidden shapes that the first picture still lets
      // through.
      const Color want = seeThrough.Pixel(x, y), got = hidden.Pixel(x, y);
      ASSERT_NEAR(got.r, want.r, 0.01f) << x << ',' << y;
      ASSERT_NEAR(got.g, want.g, 0.01f) << x << ',' << y;
      ASSERT_NEAR(got.b, want.b, 0.01f) << x << ',' << y;
    }
  }
}

TEST_F(PaintingTest, APictureDrawsOnlyItsContentAndLooksTheSame) {
  // Clear but for a red patch in its upper right quarter.
  const auto patch = PaintTexture(40, 40, [](Vector2 at) {
    return at.x > 0.6f && at.y > 0.55f && at.x < 0.9f ? Color::Red() : Color::Red().WithAlpha(0);
  });
  Image& plain = AddAt(root, {20, 20, 200, 160}).Add<Image>();
  Image& mirrored = AddAt(root, {260, 20, 200, 160}).Add<Image>();
  plain.sprite = {.texture = patch};
  // The coordinates start at 1 and run backwards by 1, which mirrors the picture: the patch from
  // 0.6 to 0.9 shows from 0.1 to 0.4.
  mirrored.sprite = {.texture = patch, .uv = {1, 0, -1, 1}};
  const auto shaded = [&] {
    UiDrawList list;
    Ui::Draw(list);
    return list.ShadedPixels();
  };
  const float before = shaded();
  const Bitmap whole = screen.Capture();
  plain.sprite.content = {0.5f, 0.5f, 0.5f, 0.5f};
  mirrored.sprite.content = {0, 0.5f, 0.5f, 0.5f};  // Of the mirrored coordinates: the patch shows on the left.
  // Each picture is 200 by 160 and keeps a quarter of its area, which saves 0.75 of it. Asking for
  // 0.7 leaves some room for pixels at the edges.
  EXPECT_LT(shaded(), before - 2 * 200 * 160 * 0.7f);
  const Bitmap part = KeepScreenshot(screen.Capture(), "picture-content");
  // Lies in the mirrored patch, 0.15 across and about 0.8 up. Without it, two empty pictures would
  // also count as the same.
  EXPECT_EQ(part.Pixel(290, 150), Color::Red());
  for (int y = 0; y < part.Height(); y += 2) {
    // No tolerance is needed, since only fully clear parts may be left out. The first 480 columns
    // hold both pictures.
    for (int x = 0; x < 480; ++x) ASSERT_EQ(part.Pixel(x, y), whole.Pixel(x, y)) << x << ',' << y;
  }
}

TEST_F(PaintingTest, AnOpaquePictureHidesWhatIsUnderIt) {
  Image& under = AddRed(root, {20, 20, 400, 300});
  under.cornerRadius = 40;
  under.bottomColor = Color::Blue();
  Image& feed = AddAt(root, {40, 40, 360, 260}).Add<Image>();
  // Each texel covers 10 by 10 units without smoothing and has full alpha, so drawing with or
  // without blending must give the same colours.
  feed.sprite = Sprite::FromTexture(
      PaintTexture(36, 26, [](Vector2 at) { return Color{at.x, at.y, 0.5f, 1}; }, {.smooth = false}));
  const auto shaded = [&] {
    UiDrawList list;
    Ui::Draw(list);
    list.HideCovered();
    return list.ShadedPixels();
  };
  const float before = shaded();
  const Bitmap blended = screen.Capture();
  // Says that the texture has nothing to see through, so the image may hide what lies under it.
  // The picture covers 360 by 260, more than the 300 by 200 that must at least be saved.
  feed.opaquePictures = true;
  EXPECT_LT(shaded(), before - 300 * 200);
  const Bitmap hiding = KeepScreenshot(screen.Capture(), "opaque-picture");
  // Blending a whole texel may round a channel by a step.
  for (int y = 0; y < hiding.Height(); y += 3) {
    for (int x = 0; x < hiding.Width(); x += 3) {
      const Color want = blended.Pixel(x, y), got = hiding.Pixel(x, y);
      ASSERT_NEAR(got.r, want.r, 1.5f / 255) << x << ',' << y;
      ASSERT_NEAR(got.g, want.g, 1.5f / 255) << x << ',' << y;
      ASSERT_NEAR(got.b, want.b, 1.5f / 255) << x << ',' << y;
    }
  }
}

TEST_F(PaintingTest, ARenderTextureThatFollowsItsPicturesTakesTheSizeOfTheLargest) {
  const auto model = std::make_shared<RenderTexture>(720, 720), fixed = std::make_shared<RenderTexture>(720, 720);
  // Lets the texture follow the size at which it is shown. The other texture lacks this and must
  // stay at 720.
  model->followShown = RenderTexture::FollowShown{};
  const auto show = [&](Rect place, const std::shared_ptr<RenderTexture>& texture) -> Image& {
    Image& image = AddAt(root, place).Add<Image>();
    image.sprite = Sprite::FromTexture(texture);
    image.fit = ImageFit::Contain;
    return image;
  };
  Image& large = show({0, 0, 300, 200}, model);  // A square of 200 x 200 within it.
  Image& small = show({300, 0, 100, 100}, model);
  show({0, 300, 100, 100}, fixed);
  const Bitmap both = KeepScreenshot(screen.Capture(), "render-texture-pictures");
  // The larger of the two pictures decides: 200 becomes 224, and once only the small one is shown,
  // 100 becomes 128. The size is not below what is shown, but may lie above it.
  EXPECT_EQ(model->Width(), 224);
  EXPECT_EQ(model->Height(), 224);
  EXPECT_EQ(fixed->Width(), 720);
  EXPECT_EQ(both.Pixel(150, 100), Color::White()) << "A render texture starts transparent, after a new size too";

  large.Object().SetActive(false);
  // The size changes with drawing, not when an image is hidden, so a frame has to be drawn before
  // each check.
  screen.Draw();
  EXPECT_EQ(model->Width(), 128);
  small.Object().SetActive(false);
  screen.Draw();
  EXPECT_EQ(model->Width(), 128) << "Nothing shows it, so it keeps its size";
}

TEST_F(PaintingTest, AMaskedPictureShowsOnlyWhereItsMaskIsStamped) {
  const auto mask = std::make_shared<RenderTexture>(40, 40, PixelFormat::Alpha8);
  const auto brush = PaintTexture(4, 4, [](Vector2) { return Color::White(); });
  Image& picture = AddAt(root, {0, 0, 400, 400}).Add<Image>();
  picture.sprite = Sprite::FromTexture(PaintTexture(8, 8, [](Vector2) { return Color::Red(); }));
  picture.mask = mask;
  picture.opaquePictures = true;  // The mask still lets what is under it show.
  // Lies outside the masked picture, to show that the mask does not carry on to what is drawn
  // after it.
  AddRed(root, {0, 500, 100, 100});

  // The two rectangles are fractions of the mask and join to cover its lower left quarter. On the
  // picture that is 200 by 200 units, so (100, 100) shows red and the points to the right and
  // above show the ground.
  const std::vector<Rect> stroke{{0, 0, 0.25f, 0.5f}, {0.25f, 0, 0.25f, 0.5f}};
  mask->Stamp(brush, stroke);
  Bitmap shown = KeepScreenshot(screen.Capture(), "masked-picture");
  EXPECT_EQ(shown.Pixel(100, 100), Color::Red());
  EXPECT_EQ(shown.Pixel(300, 100), Color::White());
  EXPECT_EQ(shown.Pixel(100, 300), Color::White());
  EXPECT_EQ(shown.Pixel(50, 550), Color::Red()) << "The mask ends with its picture";

  // Filling the mask with full alpha shows the whole picture, including the quarter that was never
  // stamped.
  mask->Clear({0, 0, 0, 1});
  shown = screen.Capture();
  EXPECT_EQ(shown.Pixel(300, 300), Color::Red());
}

TEST_F(PaintingTest, OnlyTextsThatCanBeReadCountAsVisible) {
  const auto add = [](SceneObject& parent, float y, const char* words) -> Text& {
    Text& text = AddAt(parent, {0, y, 400, 60}).Add<Text>();
    text.SetText(words);
    return text;
  };
  add(root, 0, "covered");
  // Comes after the text and is opaque, so it hides the words. The same box at an alpha of 0.7
  // further on leaves its text readable.
  AddRed(root, {0, 0, 400, 60});
  add(root, 100, "<b>dimmed</b>\n text");
  AddRed(root, {0, 100, 400, 60}).SetAlpha(0.7f);
  add(root, 200, "faded").SetAlpha(0);
  add(root, 300, "flat").Object().SetLocalScale(0);
  // The text starts 100 units up in a mask only 60 tall, so all of it is cut away.
  add(AddAt(root, {0, 400, 400, 60}).Add<Mask>().Object(), 100, "scrolled away");
  // The text is given without its tags, and the line break with the space after it becomes one
  // space.
  EXPECT_THAT(VisibleTexts(), ::testing::ElementsAre("dimmed text"));
}

TEST(ChartAxis, EnclosesTheValuesInRoundSteps) {
  // The values are the lowest and highest input, then the expected ends and step: -3 to 12 in
  // steps of 5 widens to -5 and 15. When both inputs are 0 the axis still runs to 1, so it has a
  // length.
  const float cases[][5] = {{0, 85, 0, 100, 20}, {0, 1, 0, 1, 0.2f}, {-3, 12, -5, 15, 5}, {0, 0, 0, 1, 0.2f}};
  for (const auto& [low, high, min, max, step] : cases) {
    const ChartAxis axis = ChartAxis::Enclosing(low, high);
    EXPECT_THAT((Vector3{axis.min, axis.max, axis.step}), Near(Vector3{min, max, step}));
  }
}

}  // namespace
}  // namespace orvessa::test
