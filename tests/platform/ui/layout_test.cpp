/*
 * Checks where the layout code puts things: how a length is shared out, how anchors and canvases
 * place a rectangle, and how rows, grids and fitted columns arrange their children. A test changes
 * something, lets a frame pass or asks for a rebuild, and then compares rectangles, because layout
 * groups do not move their children at the moment of the change. The root is 540 by 960 units, and
 * rectangles are given by their lower left corner and size.
 */
#include "canvas_test.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::test {
namespace {

using ::testing::ElementsAre;
using LayoutTest = CanvasTest;

TEST(ShareLength, ServesRigidElementsFirstAndRespectsMinimums) {
  // The numbers act as minimum, preferred length and flexible weight. The first element has no
  // weight and so is the rigid one.
  const SizeRequest requests[] = {{20, 100}, {0, 500, 1}, {60, 60, 1}};
  EXPECT_THAT(ShareLength(requests, 300), ElementsAre(100, 100, 100));
  // The rigid element takes its 100. Half of the rest would be 50 each, but the last needs at
  // least 60, so the middle one gets 40.
  EXPECT_THAT(ShareLength(requests, 200), ElementsAre(100, 40, 60));
  // The minimum of 60 is set aside first, which leaves the rigid element 60 of its 100. With only
  // 10 to share, the minimums are kept and the sum of 80 overflows.
  EXPECT_THAT(ShareLength(requests, 120), ElementsAre(60, 0, 60));
  EXPECT_THAT(ShareLength(requests, 10), ElementsAre(20, 0, 60));
}

TEST_F(LayoutTest, CanvasScalesToTheScreenWhateverItHangsUnder) {
  SceneObject& level = Scene::Create("Level").SetPosition({5, 6, 7}).SetLocalScale(3).SetEulerAngles({0, 90, 0});
  Canvas& hud = level.AddChild("Hud").Add<Canvas>();
  EXPECT_THAT(RectOf(hud).Size(), Near(Vector2{1080, 1920}));
  Device::SetOrientation(Orientation::LandscapeLeft);
  Step();
  EXPECT_THAT(RectOf(hud).Size(), Near(Vector2{1920, 1080}, 0.01f));
  // 1920 canvas units cover 1280 pixels, a scale of 2/3, with nothing left of the parent's scale,
  // place or turn.
  EXPECT_THAT(RectOf(hud).ScreenRect().Max(), Near(Vector2{1280, 720}, 0.1f));
}

TEST_F(LayoutTest, AnchorsPivotsAndMovesOfTheObjectAgree) {
  SceneObject& panel = AddAt(root, {100, 100, 200, 400});
  // The insets run left, right, top, bottom: the width is 200 - 10 - 20 = 170 and the height 400 -
  // 30 - 40 = 330.
  RectTransform& inner = RectOf(AddUiChild(panel, "Inner")).Fill({10, 20, 30, 40});
  EXPECT_EQ(inner.ScreenRect(), (Rect{110, 140, 170, 330}));

  // Moving the object has to change the offsets too: left becomes 15 and right 15. When the panel
  // grows to 300, the width is therefore 270.
  inner.Object().Translate({5, 0, 0});
  RectOf(panel).SetSizeDelta({300, 400});
  EXPECT_EQ(inner.ScreenRect(), (Rect{115, 140, 270, 330}));
  EXPECT_EQ(inner.OffsetMin(), (Vector2{15, 40}));

  RectTransform& toast = RectOf(AddUiChild(root, "Toast")).Pin(Alignment::Top).SetSizeDelta({100, 50});
  // The toast hangs from the top edge at 960. A pivot 1.8 times its height up puts its foot at 960
  // - 1.8 * 50 = 870.
  TweenPivot(toast, {0.5f, 1.8f}, 0.1f);
  RunFor(0.2);
  EXPECT_THAT(toast.ScreenRect().Min(), Near(Vector2{220, 870}));

  toast.Object().SetParent(&panel);
  EXPECT_THAT(toast.ScreenRect().Min(), Near(Vector2{220, 870}));
}

TEST_F(LayoutTest, RowSharesItsWidthAndFollowsOrderAndDirection) {
  SceneObject& row = AddAt(root, {0, 0, 400, 100});
  auto& group = row.Add<HorizontalLayoutGroup>(
      {.spacing = 10, .padding = {30, 0, 0, 0}, .childAlignment = Alignment::Left, .mirrorable = true});
  SceneObject& icon = AddAt(row, {0, 0, 50, 50});
  SceneObject& rest = AddUiChild(row, "Rest");
  rest.Add<LayoutElement>({.flexibleWidth = 1, .flexibleHeight = 1});
  Step();
  // Left padding of 30, the icon's 50 and a gap of 10 put the rest at 90, with 310 left for it.
  EXPECT_EQ(PlaceOf(icon), (Rect{30, 25, 50, 50}));
  EXPECT_EQ(PlaceOf(rest), (Rect{90, 0, 310, 100}));

  group.reverseArrangement = true;
  Step();
  EXPECT_EQ(PlaceOf(icon).x, 350);
  // Mirroring undoes the reversal, and the padding changes sides with it. Without the icon the
  // rest is therefore 370 wide and starts at 0.
  Ui::SetRightToLeft(true);
  Step();
  EXPECT_EQ(PlaceOf(icon).x, 0);
  icon.SetActive(false);
  Step();
  EXPECT_EQ(PlaceOf(rest), (Rect{0, 0, 370, 100}));
}

TEST_F(LayoutTest, GridFillsRowsAsTallAsTheirTallestCell) {
  SceneObject& grid = AddAt(root, {0, 0, 210, 300});
  grid.Add<GridLayoutGroup>({.columns = 2, .spacing = {10, 10}});
  for (float height : {40, 60, 20}) AddAt(grid, {0, 0, 0, height});
  Step();
  // Two columns and a gap of 10 make cells of 100. The first cell asked for 40 but takes the row's
  // 60, and the next row starts 10 below.
  EXPECT_EQ(PlaceOf(grid.Child(0)), (Rect{0, 240, 100, 60}));
  EXPECT_EQ(PlaceOf(grid.Child(1)).x, 110);
  EXPECT_EQ(PlaceOf(grid.Child(2)), (Rect{0, 210, 100, 20}));
}

TEST_F(LayoutTest, FittedColumnFollowsItsWrappedTextAndThenRests) {
  SceneObject& column = AddAt(root, {0, 0, 200, 0});
  column.Add<VerticalLayoutGroup>({.padding = Insets::All(10), .stretch = true});
  column.Add<ContentSizeFitter>({.fitHeight = true});
  Text& text = AddUiChild(column, "Text").Add<Text>({.lineHeight = 1});
  text.SetText("one");
  Ui::RebuildLayout(column);
  // The padding takes 20, so one line is 40 tall. Two lines or more make at least 100.
  EXPECT_EQ(RectOf(column).Height(), 60);

  text.SetText("one two three four");
  Step();
  EXPECT_GE(RectOf(column).Height(), 100);

  SceneObject& copy = text.Object().Clone(&column);
  Step();
  EXPECT_EQ(PlaceOf(copy).Max().y, PlaceOf(text.Object()).y);

  // The same words and a mere move of the column must not cause another layout in any of the five
  // frames.
  const int64_t before = Ui::LayoutCount();
  text.SetText("one two three four");
  column.Translate({3, 0, 0});
  Step(5);
  EXPECT_EQ(Ui::LayoutCount(), before);
}

TEST_F(LayoutTest, TextShrinksToFitAndFindsItsLinks) {
  Text& text = AddAt(root, {0, 0, 200, 60}).Add<Text>({.fontSize = 80, .minFontSize = 10});
  text.SetText("see <link=\"https://a.example\">this</link>");
  EXPECT_EQ(text.Layout().lineCount, 1);
  EXPECT_LE(text.Layout().size.y, 60.5f);

  const Rect bounds = text.TextBounds();
  EXPECT_EQ(text.FindLinkAt({5, 30}), -1);
  EXPECT_EQ(text.LinkId(text.FindLinkAt({bounds.width - 5, 30})), "https://a.example");
  text.richText = false;
  // As plain text the tags are drawn too: 41 characters, where the reader saw 8 before.
  EXPECT_GT(text.Layout().glyphs.size(), 30u);
}

}  // namespace
}  // namespace orvessa::test
