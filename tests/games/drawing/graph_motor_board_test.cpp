/*
 * Checks the drawing board from the geometry of its lines up to the feedback of its pointer and
 * anchors. The mesh and grid cases call the calculations directly and compare corners. The line
 * controller and its animator are moved by hand in fixed time steps, and their points are read
 * after each stretch. Pointer and anchors get effects that note their names in one shared list, so
 * a single check covers which effects were played, in which order and how often.
 */
#include <cmath>
#include <numbers>

#include "games/drawing/graph_motor_board.h"
#include "games/drawing/line_rendering.h"
#include "platform/animation/feedbacks.h"
#include "platform/ui/canvas_test.h"

namespace orvessa::test {
namespace {

using games::UILineRenderer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A coordinate that is NaN never matches, as the comparison is then false.
MATCHER_P(Near, expected, "") { return (arg - expected).Length() < 1e-3f; }

/// Counts how often each effect was played.
class Effects {
 public:
  Ref<FeedbackPlayer> Make(const std::string& name) {
    return Scene::Create(name).Add<FeedbackPlayer>().Add(CallbackFeedback([this, name] { played.push_back(name); }));
  }
  std::vector<std::string> TakePlayed() { return std::exchange(played, {}); }

  std::vector<std::string> played;
};

TEST(UILineRendererMesh, StraightLinesAreQuadsAndRightAnglesShareAMitredCorner) {
  EXPECT_THAT(UILineRenderer::BuildQuads({}, 10), IsEmpty());
  EXPECT_THAT(UILineRenderer::BuildQuads({{5, 5}}, 10), IsEmpty());
  // Start right, start left, end left, end right of the way along.
  EXPECT_THAT(UILineRenderer::BuildQuads({{0, 0}, {100, 0}}, 10),
              ElementsAre(Near(Vector2{0, -5}), Near(Vector2{0, 5}), Near(Vector2{100, 5}), Near(Vector2{100, -5})));

  // Along and then up: the outer corner meets at (105, -5) and the inner at (95, 5), shared by both quads.
  EXPECT_THAT(
      UILineRenderer::BuildQuads({{0, 0}, {100, 0}, {100, 100}}, 10),
      ElementsAre(Near(Vector2{0, -5}), Near(Vector2{0, 5}), Near(Vector2{95, 5}), Near(Vector2{105, -5}),
                  Near(Vector2{105, -5}), Near(Vector2{95, 5}), Near(Vector2{95, 100}), Near(Vector2{105, 100})));

  // Straight on, and turning back on itself: two plain quads, each with its own corners.
  for (const Vector2 last : {Vector2{200, 0}, Vector2{0, 0.5f}}) {
    const auto quads = UILineRenderer::BuildQuads({{0, 0}, {100, 0}, last}, 10);
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_THAT(quads[2], Near(Vector2{100, 5}));
    EXPECT_THAT(quads[3], Near(Vector2{100, -5}));
    // The way back rises by 0.5 over 100, so the corner is not exactly at 5; the wider tolerance
    // allows for that.
    EXPECT_NEAR(quads[4].y, last.x > 100 ? -5 : 5, 0.01f);
  }
}

TEST(UILineRendererMesh, AnArrowHeadOpensBackAlongTheLineAndVanishesWithoutADirection) {
  const auto quads = UILineRenderer::BuildQuads({{0, 0}, {100, 0}}, 2, true, 30, 45);
  // One quad for the line and one for each wing, at four corners each.
  ASSERT_EQ(quads.size(), 12u);
  const float wing = 30 / std::numbers::sqrt2_v<float>;
  // The wings run from (100 - 21.2, ∓21.2) into the tip, where they meet in a mitre.
  EXPECT_THAT((quads[4] + quads[5]) / 2, Near(Vector2{100 - wing, -wing}));
  EXPECT_THAT((quads[8] + quads[9]) / 2, Near(Vector2{100, 0}));
  EXPECT_THAT((quads[10] + quads[11]) / 2, Near(Vector2{100 - wing, wing}));

  // The last two points coincide: both wings collapse onto the tip.
  const auto collapsed = UILineRenderer::BuildQuads({{0, 0}, {100, 0}, {100, 0}}, 2, true, 30, 45);
  // The two links take the first eight corners, the second of them without any length. The wings
  // may stray from the tip by half the thickness of 2.
  for (size_t i = 8; i < collapsed.size(); ++i) EXPECT_LE((collapsed[i] - Vector2{100, 0}).Length(), 1.0f) << i;
}

TEST(UIGridModelRenderer, CellsSpanTheWidthAndAreCentredWithInsetOutlines) {
  games::UIGridModelRenderer grid;
  grid.UpdateGrid({3, 3});
  EXPECT_EQ(grid.GetRectForCell({0, 0}, 300), (Rect{-150, -150, 100, 100}));
  // The cell size is the width over the columns, 300 / 3 = 100, and the grid begins at -150: x =
  // -150 + 2 * 100 = 50 and y = -150 + 100 = -50.
  EXPECT_EQ(grid.GetRectForCell({2, 1}, 300), (Rect{50, -50, 100, 100}));
  grid.UpdateGrid({4, 2});
  // Two rows of 100 are centred on their own height and begin at -100, so the second row is at 0.
  EXPECT_EQ(grid.GetRectForCell({3, 1}, 400), (Rect{100, 0, 100, 100}));

  // The outline's thickness is measured along the diagonal of the corner: 4 gives an inset of 2.83
  // on each axis.
  const float k = 4 / std::numbers::sqrt2_v<float>;
  EXPECT_THAT(games::UIGridModelRenderer::OutlineCorners({0, 0, 100, 100}, 4),
              ElementsAre(Vector2{0, 0}, Vector2{0, 100}, Vector2{100, 100}, Vector2{100, 0}, Vector2{k, k},
                          Vector2{k, 100 - k}, Vector2{100 - k, 100 - k}, Vector2{100 - k, k}));
}

class LineControllerTest : public CanvasTest {
 protected:
  LineControllerTest() {
    lines.container = AddAt(root, {0, 0, 400, 400});
    lines.linePrefab = lines.hintLinePrefab =
        lines.fadedLinePrefab = [](SceneObject& object) { object.Add<UILineRenderer>(); };
  }

  /// In steps that add up exactly.
  static constexpr float kStep = 1.0f / 64;
  void Advance(float seconds) {
    for (int frames = static_cast<int>(std::round(seconds / kStep)); frames > 0; --frames) lines.Update(kStep);
  }

  games::GraphMotorLineRendererController lines;
};

TEST_F(LineControllerTest, AnEndedLineSpringsBackOntoItsLastAnchor) {
  const Ref<UILineRenderer> line = lines.StartDrawing({0, 0});
  lines.AddPoint({100, 0});
  // The point under the pointer is an extra one behind the anchors, and moving replaces it.
  lines.Update(Vector2{100, 100});
  EXPECT_THAT(line->points, ElementsAre(Vector2{0, 0}, Vector2{100, 0}, Vector2{100, 100}));
  lines.EndDrawing();
  EXPECT_FALSE(lines.IsDrawing());
  lines.Update(Vector2{300, 300});  // No longer follows the pointer.
  Advance(0.15f);
  // After 10 steps the loose end is still on its way back; after 23 it has arrived and its point
  // is gone.
  ASSERT_EQ(line->points.size(), 3u);
  EXPECT_LT(line->points[2].y, 100);
  Advance(0.2f);
  EXPECT_THAT(line->points, ElementsAre(Vector2{0, 0}, Vector2{100, 0}));
}

TEST_F(LineControllerTest, TheHintGrowsHalfwayThenStartsOverAndAnimatorsRetakeTheirLinks) {
  lines.DrawHint({{0, 0}, {100, 0}});
  const Ref<UILineRenderer> hint = lines.container->FindChild("Line")->Find<UILineRenderer>();
  Advance(0.25f);
  EXPECT_THAT(hint->points, ElementsAre(Vector2{0, 0}, Near(Vector2{25, 0})));
  // At 0.75 s the hint rests at half the line. It starts over at 1 s, so 1.25 s shows the same as
  // 0.25 s.
  Advance(0.5f);
  EXPECT_THAT(hint->points, ElementsAre(Vector2{0, 0}, Near(Vector2{50, 0})));
  Advance(0.5f);
  EXPECT_THAT(hint->points, ElementsAre(Vector2{0, 0}, Near(Vector2{25, 0})));
  lines.HideHint();
  // The line is destroyed by the end of this step, and the reference to it then turns empty.
  Step();
  EXPECT_FALSE(hint);
  EXPECT_FALSE(lines.HasHint());

  // Over three points: both links grow, then the second goes and then the first, half a second each.
  games::UILineRendererAnimator animator(lines.StartDrawing({}), {{0, 0}, {100, 0}, {100, 100}});
  const auto run = [&](float seconds) {
    for (int frames = static_cast<int>(std::round(seconds / kStep)); frames > 0; --frames) animator.Update(kStep);
  };
  // The times add up, so the checks fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s. The points are
  // returned as a copy, which later steps leave alone.
  const auto after = [&](float seconds) {
    run(seconds);
    return animator.renderer->points;
  };
  EXPECT_THAT(after(0.25f), ElementsAre(Vector2{0, 0}, Near(Vector2{50, 0})));
  EXPECT_THAT(after(0.5f), ElementsAre(Vector2{0, 0}, Vector2{100, 0}, Near(Vector2{100, 50})));
  EXPECT_THAT(after(0.5f), ElementsAre(Vector2{0, 0}, Vector2{100, 0}, Near(Vector2{100, 100})));
  EXPECT_THAT(after(0.5f), ElementsAre(Vector2{0, 0}, Near(Vector2{100, 0})));
  EXPECT_THAT(after(0.5f), ElementsAre(Vector2{0, 0}, Near(Vector2{50, 0})));
  animator.Clear();
  EXPECT_FALSE(animator.renderer);
  // Updating has to cope with a renderer that no longer exists.
  run(1);  // Nothing left to draw.
}

TEST_F(LineControllerTest, FadedShapesAreHiddenNotDestroyed) {
  lines.DrawFadedShape({{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}});
  ASSERT_EQ(lines.container->ChildCount(), 2);
  const Ref<UILineRenderer> first = lines.container->Child(0).Find<UILineRenderer>();
  EXPECT_THAT(first->points, ElementsAre(Vector2{0, 0}, Vector2{100, 0}));
  lines.DrawFadedShape({{{0, 0}, {0, 100}}});
  // The two old lines stay as children beside the new one and are not used again for it.
  EXPECT_EQ(lines.container->ChildCount(), 3);
  EXPECT_FALSE(first->Object().IsActiveSelf());
  EXPECT_EQ(first->alpha(), 0);
}

class PointerTest : public CanvasTest {
 protected:
  /// A 100 x 100 pointer on the canvas of 540 x 960.
  games::GraphMotorPointer& MakePointer(std::vector<games::GraphMotorPointer::ActionInputData> actions = {}) {
    SceneObject& object = AddAt(root, {0, 0, 100, 100});
    // Inactive while the fields are filled in, so that whatever runs on activation finds them set.
    object.SetActive(false);
    auto& pointer = object.Add<games::GraphMotorPointer>();
    pointer.canvas = RectOf(root);
    pointer.outOfRange = effects.Make("out");
    pointer.backToRange = effects.Make("back");
    pointer.action1End = effects.Make("end");
    pointer.actionInputsData = std::move(actions);
    object.SetActive(true);
    return pointer;
  }

  Effects effects;
};

TEST_F(PointerTest, StaysInsideTheCanvasAndSignalsLeavingAndComingBackOnce) {
  games::GraphMotorPointer& pointer = MakePointer();
  // The canvas reaches from -270 to 270 and from -480 to 480; the bounds are these, moved 25 to
  // the left and 50 up.
  EXPECT_EQ(pointer.WidthBounds(), (Vector2{-295, 245}));
  EXPECT_EQ(pointer.HeightBounds(), (Vector2{-430, 530}));

  pointer.SetPosition({0, 0});  // The first place in range counts as coming back.
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("back"));
  pointer.SetPosition({10, 20});
  pointer.SetPosition({1000, 20});
  EXPECT_EQ(RectOf(pointer).AnchoredPosition(), (Vector2{245, 20}));
  pointer.SetPosition({1000, -1000});
  // NaN counts as out of range and must not get into the position. Three places outside in a row
  // play the effect once.
  pointer.SetPosition({std::nanf(""), 0});
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("out"));
  EXPECT_FALSE(pointer.WasInRange());
  EXPECT_TRUE(std::isfinite(RectOf(pointer).AnchoredPosition().x));
  // A place exactly on both bounds is still in range.
  pointer.SetPosition({245, 530});
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("back"));
  EXPECT_TRUE(pointer.WasInRange());
}

TEST_F(PointerTest, ActionsPlayTheLastEntryOfTheirInputAndOnlyTheFirstEndHasAnEffect) {
  using Input = games::GraphMotorInputType;
  games::GraphMotorPointer& pointer = MakePointer(
      {{Input::Pinch, effects.Make("first pinch")}, {Input::Wrist, nullptr}, {Input::Pinch, effects.Make("pinch")}});
  pointer.OnActionStart(Input::Pinch);
  // This input has an entry without an effect and the next has no entry at all; both stay silent.
  pointer.OnActionStart(Input::Wrist);
  pointer.OnActionStart(Input::Finger);
  pointer.OnActionEnd(2);
  pointer.OnActionEnd(1);
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("pinch", "end"));
  EXPECT_EQ(pointer.GetActionEnd(1), pointer.action1End);
  EXPECT_FALSE(pointer.GetActionEnd(0));
}

TEST_F(PointerTest, TheLeftHandShowsItsOwnPictureShiftedLeft) {
  SceneObject& object = AddAt(root, {0, 0, 100, 100});
  object.SetActive(false);
  auto& pointer = object.Add<games::GraphMotorPointer>();
  Image& hand = AddAt(object, {0, 0, 100, 100}).Add<Image>();
  RectOf(hand).SetAnchoredPosition({10, 5});
  pointer.handImage = hand;
  pointer.leftImage = Sprite::Icon("left");
  pointer.rightImage = Sprite::Icon("right");
  pointer.leftOffset = 20;
  object.SetActive(true);
  // The second round shows that the shift does not add up: left is 10 - 20 = -10 each time, and
  // right goes back to 10.
  for (int i = 0; i < 2; ++i) {
    pointer.SetHand(false);
    EXPECT_EQ(hand.sprite, pointer.leftImage);
    EXPECT_EQ(RectOf(hand).AnchoredPosition(), (Vector2{-10, 5}));
    pointer.SetHand(true);
    EXPECT_EQ(hand.sprite, pointer.rightImage);
    EXPECT_EQ(RectOf(hand).AnchoredPosition(), (Vector2{10, 5}));
  }
}

TEST_F(PointerTest, AnchorsPlayTheEffectsOfTheirLook) {
  auto& reticule = Scene::Create("Reticule").Add<games::GraphMotorReticuleAnchor>();
  reticule.onConnectedFeedback = effects.Make("connected");
  reticule.onActivateFeedback = effects.Make("activate");
  reticule.onShowStartFeedback = effects.Make("start");
  reticule.OnAnchorGrabbed();  // Without an effect of its own it shows as connected.
  // Plays nothing here, although the activation effect is set.
  reticule.OnDrawStarted();
  reticule.OnShowStart();
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("connected", "start"));

  auto& star = Scene::Create("Star").Add<games::GraphMotorVanishStarAnchor>();
  star.onDrawStartFeedback = effects.Make("draw start");
  star.onDrawEndFeedback = effects.Make("draw end");
  star.onConnectedFeedback = effects.Make("gone");
  star.OnDrawStarted();
  star.OnAnchorConnected();
  // Once connected, the star is gone, and neither the end of the drawing nor a new start plays
  // anything.
  star.OnDrawEnded();
  star.OnDrawStarted();
  star.OnShowHint();
  EXPECT_THAT(effects.TakePlayed(), ElementsAre("draw start", "gone"));
}

TEST(GraphMotorSpritesAsset, TheFirstEntryOfACellTypeCounts) {
  using Type = games::GraphMotorData::Cell::Type;
  games::GraphMotorSpritesAsset sprites;
  sprites.entries = {{Type::PatternHint, Sprite::Icon("hint")},
                     {Type::PatternStart, Sprite::Icon("start")},
                     {Type::PatternStart, Sprite::Icon("later")}};
  sprites.prefabEntries = {{Type::PatternStart, {}, 2}, {Type::PatternStart, {}, 3}};
  EXPECT_EQ(sprites.GetSpriteForType(Type::PatternStart), Sprite::Icon("start"));
  EXPECT_FALSE(sprites.GetSpriteForType(Type::PatternAnchor));
  // A type without an entry gives an empty result, so this has to hold before the scale is read.
  ASSERT_TRUE(sprites.GetPrefabForType(Type::PatternStart));
  EXPECT_EQ(sprites.GetPrefabForType(Type::PatternStart)->scale, 2);
  EXPECT_FALSE(sprites.GetPrefabForType(Type::None));
}

}  // namespace
}  // namespace orvessa::test
