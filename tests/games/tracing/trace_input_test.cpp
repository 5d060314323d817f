/*
 * A small figure is traced with a scripted pointer, and the tests follow the brush, the raised
 * events and the queued paint. A test first adds its geometries to the inactive figure, then
 * activates it with Begin(), and from then on holds or lifts the pointer. Input moves the brush
 * along the sampled path and hands strokes to the painter, which draws them in the next frame if
 * it may. The mover and the filler are added only by the tests that need them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "games/tracing/trace_filler.h"
#include "games/tracing/trace_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "support/scene_test.h"

namespace orvessa::games {
namespace {

using namespace ::testing;

/// A picture of 10 x 10 m, painted at 100 x 100 pixels, with its figure; a brush of 1 x 1 m. With no camera, screen
/// points are world points.
class TraceInputTest : public test::SceneTest {
 protected:
  TraceInputTest() {
    // The container has to exist before the input below is given a reference to it.
    figure.Add<GeometryContainer>();
    SceneObject& picture = figure.AddChild("Picture");
    auto& sprite = picture.Add<SpriteRenderer>();
    sprite.size = {10, 10};
    // At 100 pixels over 10 m, one metre is ten pixels; the stamp positions expected further down
    // rest on this.
    sprite.SetSprite(PaintTexture(100, 100, [](Vector2) { return Color::Red(); }));
    SceneObject& brush = figure.AddChild("Brush");
    brush.Add<SpriteRenderer>().size = {1, 1};
    auto& painter = figure.Add<TracePainter>();
    painter.TraceObject = picture;
    painter.BrushObject = brush;
    painter.BrushTexture = PaintTexture(4, 4, [](Vector2) { return Color::White(); });
    auto& input = figure.Add<TraceInput>();
    input.TracePainter = painter;
    input.GeometryContainer = Container();
    input.ConnectRadius = 0.5f;
    // Each event is noted with the name of its geometry, such as "start A", or with "-" if it
    // comes without one.
    const auto note = [this](std::string what) {
      return [this, what](Geometry* geometry) { events.push_back(what + " " + (geometry ? geometry->Name : "-")); };
    };
    subscriptions.push_back(input.OnGeometryStart.Add(note("start")));
    subscriptions.push_back(input.OnGeometryFinish.Add(note("finish")));
    subscriptions.push_back(input.OnGeometryCancel.Add(note("cancel")));
    subscriptions.push_back(input.OnAllGeometryFinish.Add(note("all")));
    subscriptions.push_back(input.OnBrake.Add([this] { events.push_back("brake"); }));
  }

  GeometryContainer& Container() const { return figure.Get<GeometryContainer>(); }
  TraceInput& Input() const { return figure.Get<TraceInput>(); }
  TracePainter& Painter() const { return figure.Get<TracePainter>(); }
  Vector2 Brush() const { return Painter().BrushObject->Position().XY(); }

  template <class G = Line>
  G& Add(std::string name, Vector2 start, Vector2 end, bool continues = false) {
    // The name is used twice, and moved only the second time, after the child has been created
    // with it.
    G& geometry = figure.AddChild(name).Add<G>();
    geometry.Name = std::move(name);
    geometry.Start = Vector3::From(start);
    geometry.End = Vector3::From(end);
    // A geometry that continues is traced on from the one before without a new press.
    geometry.ShouldContinue = continues;
    Container().Objects.push_back(geometry);
    return geometry;
  }

  // Geometries must be added before this call, since activation is what makes the container sample
  // them.
  void Begin() {
    figure.SetActive(true);
    Step();
  }
  /// Holds the pointer down here, as a pinch does in every frame.
  void Hold(Vector2 at) {
    // The position goes first, so that the press is judged where the pointer is now and not where
    // it was a frame ago.
    Input().FireUpdatePointer(at);
    Input().FireInputActivate();
  }
  void Lift() { Input().FireInputDeactivate(); }
  // Taking the events empties the list, so each expectation sees only what happened since the last
  // one.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  SceneObject& figure = Scene::Create("Figure", false);
  std::vector<std::string> events;
  // Declared after the events, so the subscriptions are destroyed first and their handlers do not
  // outlive the list they write to.
  std::vector<Subscription> subscriptions;
};

TEST_F(TraceInputTest, TheBrushFollowsThePointerOnlyAlongThePathAndAheadOfItself) {
  Add("A", {0, 0}, {4, 0});
  Add("B", {4, 0}, {4, 3}, true);
  Add("C", {-2, -2}, {-2, 2});
  Begin();
  EXPECT_EQ(Brush(), (Vector2{0, 0}));
  EXPECT_EQ(Input().Progress(), 0);

  Hold({3, 3});
  EXPECT_THAT(TakeEvents(), IsEmpty()) << "A press away from the brush";
  EXPECT_FALSE(Input().IsDragging());

  // The press lands 0.2 m beside the brush, and this offset is kept for the whole drag: a pointer
  // at x = 2 puts the brush at 1.8.
  Hold({0.2f, 0});
  Hold({2, 0.1f});
  EXPECT_THAT(TakeEvents(), ElementsAre("start A")) << "Pressed on the brush only once";
  EXPECT_NEAR(Brush().x, 1.8f, 1e-5f) << "Held where it was taken";
  EXPECT_EQ(Brush().y, 0);
  Hold({1, 0});
  EXPECT_NEAR(Brush().x, 1.8f, 1e-5f) << "Never back";

  // Round the corner into the geometry that continues, and on to the end of it.
  Hold({4.2f, 0.5f});
  EXPECT_NEAR(Brush().y, 0.5f, 1e-5f);
  // Less the offset, this is (4, 3), the end of B. B finishes with an event of its own but raises
  // no start, as it continues A.
  Hold({4.2f, 3});
  EXPECT_THAT(TakeEvents(), ElementsAre("finish A", "finish B"));
  EXPECT_EQ(Brush(), (Vector2{-2, -2})) << "The next one starts apart";
  EXPECT_FALSE(Input().IsDragging());
  // The lift is reported for C, the geometry now in turn, although no press has started it yet.
  Lift();
  EXPECT_THAT(TakeEvents(), ElementsAre("cancel C"));

  Hold({-2, -2});
  Hold({-2, 1});
  Lift();
  EXPECT_THAT(TakeEvents(), ElementsAre("start C", "cancel C")) << "Let go half way";
  EXPECT_NEAR(Brush().y, 1, 1e-5f);
  // The brush stayed where it was let go, so the next press has to be made there. It raises
  // another start for the same geometry.
  Hold({-2, 1});
  // The pointer may overshoot: C ends at y = 2.
  Hold({-2, 2.3f});
  EXPECT_THAT(TakeEvents(), ElementsAre("start C", "finish C", "all C"));
  EXPECT_TRUE(Input().IsFinished());
  EXPECT_EQ(Input().Progress(), 1);

  Hold({-2, 2});
  Lift();
  EXPECT_THAT(TakeEvents(), IsEmpty()) << "A finished figure raises nothing more";
  // Turned round, the same figure has its whole way to go again and no longer counts as finished.
  Input().MoveDirection = TraceInput::Move::Backward;
  Step();
  EXPECT_FALSE(Input().IsFinished());
}

TEST_F(TraceInputTest, APointerThatStraysTooFarBreaksTheDragAndADotTakesOnePress) {
  Add("A", {0, 0}, {4, 0});
  Add<Dot>("D", {2, 2}, {2, 2});
  Input().BreakRange = 0.5f;
  Begin();
  Hold({0, 0});
  // The pointer is 0.6 m off the path with 0.5 m allowed. The drag ends with the brake event
  // alone, without a cancel.
  Hold({0, 0.6f});
  EXPECT_THAT(TakeEvents(), ElementsAre("start A", "brake"));
  EXPECT_FALSE(Input().IsDragging());
  // A new press goes on. A pinch presses again in every frame in which it is on the brush, so the brush moves only
  // while the pointer leads it by more than its own half.
  Input().BreakRange = 1;
  // The sweep runs beyond A's end at x = 4 because the brush trails the pointer. The offset of 0.3
  // m stays within the widened range.
  for (float x = 0; x < 4.8f; x += 0.3f) Hold({x, 0.3f});
  EXPECT_THAT(TakeEvents(), AllOf(::testing::Contains("start A"), ::testing::Contains("finish A"),
                                  Not(::testing::Contains("brake"))));
  EXPECT_EQ(Brush(), (Vector2{2, 2}));
  Hold({2, 2});
  EXPECT_THAT(TakeEvents(), ElementsAre("start D", "finish D", "all D"));
  EXPECT_TRUE(Input().IsFinished());
}

TEST_F(TraceInputTest, OneDragStepPassesAtMost256Points) {
  // The lines join into one path of 30 m. The radius set below is half a line's length, so a point
  // cannot be reached from the one before it.
  for (int k = 0; k < 300; ++k) Add("L", {0.1f * k, 0}, {0.1f * (k + 1), 0}, k > 0);
  Input().ConnectRadius = 0.05f;
  Begin();
  Hold({0, 0});
  Hold({100, 0});
  // The pointer is far past the end, but the step stops after 256 lines of 0.1 m, at 25.6 m. The
  // next one covers the 44 that remain.
  EXPECT_EQ(Input().GeometryIndex(), 256);
  EXPECT_NEAR(Brush().x, 25.6f, 1e-3f);
  Hold({100.1f, 0});
  EXPECT_TRUE(Input().IsFinished());
  EXPECT_NEAR(Brush().x, 30, 1e-3f);
}

TEST_F(TraceInputTest, TheMoverCarriesTheBrushToTheNextStartAndAJumpOfNoLengthEndsAtOnce) {
  // C is not marked as continuing A, so even a gap of zero goes through the mover.
  for (const float gap : {3.0f, 0.0f}) {
    Container().Objects.clear();
    Add("A", {0, 0}, {2, 0});
    Add("C", {2 + gap, 0}, {2 + gap, 3});
    auto& mover = figure.GetOrAdd<TraceBrushMover>();
    // Speed is not in metres per second: at 2 the jump of 3 m is done after one frame and half a
    // second, not after 1.5 s.
    mover.Speed = 2;
    Input().BrushMover = mover;
    Painter().SetBrushAngleFollowPath = true;
    Begin();
    // The input still holds the progress of the previous round, so it is set back and the brush is
    // put at the start again.
    Input().SetProgress(0, 0);
    Input().SetBrushPosition();
    Hold({0, 0});
    Hold({2.3f, 0});
    EXPECT_TRUE(mover.IsBusy());
    Step();
    if (gap > 0) {
      EXPECT_FALSE(Painter().CanDraw()) << "No paint along the jump";
      RunFor(0.5);
    }
    EXPECT_FALSE(mover.IsBusy()) << gap;
    EXPECT_EQ(Brush(), (Vector2{2 + gap, 0}));
    // With the brush turning along its path, a jump without length gives no direction; the angles
    // must still be finite numbers.
    EXPECT_TRUE(IsFinite(Painter().BrushObject->EulerAngles()));
    EXPECT_TRUE(Painter().CanDraw());
    // Begin() of the next round has an effect only if the figure is inactive by then.
    figure.SetActive(false);
  }
}

TEST_F(TraceInputTest, ThePainterDrawsQueuedStrokesOnlyWhileItMayAndStampsAlongThem) {
  Add("A", {0, 0}, {4, 0});
  Begin();
  TracePainter& painter = Painter();
  painter.AddToRenderQueue({{1, 1}});
  EXPECT_EQ(painter.QueuedBatches(), 0u) << "One position is no stroke";

  // Strokes wait in the queue while drawing is off, and a single frame then takes both.
  painter.SetCanDraw(false);
  painter.AddToRenderQueue({{0, 0}, {1, 0}});
  painter.AddToRenderQueue({{1, 0}, {1, 0.5f}});
  Step();
  EXPECT_EQ(painter.QueuedBatches(), 2u);
  painter.SetCanDraw(true);
  Step();
  EXPECT_EQ(painter.QueuedBatches(), 0u);
  // The picture's centre is pixel (50, 50); a metre is ten pixels, and the last point is not stamped.
  const auto& stamps = painter.Renderer().LastStamps();
  // These are the stamps of the second stroke alone: half a metre is five pixels, with one stamp a
  // pixel.
  ASSERT_THAT(stamps, SizeIs(5));
  // The stroke starts at pixel (60, 50). The brush of 4 x 4 pixels is centred there, so its corner
  // is (58, 48), given as a share of 100.
  EXPECT_EQ(stamps.front(), (Rect{0.58f, 0.48f, 0.04f, 0.04f}));

  painter.UpdateOnce = true;
  Step();
  EXPECT_THAT(painter.Renderer().LastStamps(), SizeIs(1)) << "A brush that stands still, once";
  EXPECT_FALSE(painter.UpdateOnce);

  TraceBrushRenderer renderer;
  renderer.Init(1, painter.BrushTexture);
  renderer.SetImage({100, 100});
  // At a stamp a pixel this path would take some 20,000, so the renderer stops at its limit.
  renderer.DrawLines({{0, 0}, {20000, 0}, {20000, 10}});
  EXPECT_THAT(renderer.LastStamps(), SizeIs(TraceBrushRenderer::kMaxStamps));
  // Half a pixel is shorter than the spacing, but the line still leaves one stamp, with its corner
  // at (5 - 2) / 100 = 0.03.
  renderer.DrawLine({5, 5}, {5.5f, 5});
  EXPECT_THAT(renderer.LastStamps(), ElementsAre(Rect{0.03f, 0.03f, 0.04f, 0.04f}));
}

TEST_F(TraceInputTest, APictureWithoutRendererOrRectangleIsReported) {
  // This replaces the picture from the fixture with an object that has nothing to paint on. The
  // painter logs one error and goes on without a texture.
  Painter().TraceObject = figure.AddChild("Nothing");
  Add("A", {0, 0}, {4, 0});
  Begin();
  EXPECT_EQ(log.TakeErrors("Can't find Renderer or RectTransform Component!"), 1);
  EXPECT_EQ(Painter().RenderTexture, nullptr);
}

TEST_F(TraceInputTest, TheFillerPaintsUpToAShareOfTheFigureAndPutsTheBrushThere) {
  Add("A", {0, 0}, {4, 0});
  Add("B", {4, 0}, {4, 3}, true);
  Add("C", {-2, -2}, {-2, 2});
  auto& filler = figure.Add<TraceFiller>();
  filler.TracePainter = Painter();
  filler.GeometryContainer = Container();
  Begin();

  // Both start at -1 so that the zeros below can only have come from the filler.
  int geometry = -1, point = -1;
  filler.UpdateProgress(0, geometry, point);
  EXPECT_EQ(geometry, 0);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(Painter().QueuedBatches(), 0u);
  EXPECT_EQ(Brush(), (Vector2{0, 0}));

  filler.UpdateProgress(0.5f, geometry, point);  // 5.5 of 11 m: up the side that continues the first.
  EXPECT_EQ(geometry, 1);
  EXPECT_NEAR(Brush().y, 1.5f, 1e-5f);
  // The frame draws what the first half queued, so the count further down holds only the strokes
  // of the second half.
  Step();

  filler.UpdateProgress(1, geometry, point);
  EXPECT_EQ(geometry, 2);
  EXPECT_EQ(Painter().QueuedBatches(), 2u) << "Two strokes: the corner, and the line apart";
  EXPECT_EQ(Brush(), (Vector2{-2, 2}));

  // A whole geometry is chosen by index, and the brush goes to its start, back from the end of C.
  filler.UpdateGeometryProgress(2);
  EXPECT_EQ(Brush(), (Vector2{-2, -2}));
  EXPECT_EQ(filler.LastGeometryIndex(), 2);
}

}  // namespace
}  // namespace orvessa::games
