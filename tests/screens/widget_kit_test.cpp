/*
 * Checks small layout, follower, input and activation helpers, each alone on a canvas or a bare
 * scene object. A test adds the component, sets its fields or rectangles and runs a short time,
 * since several of the helpers adjust themselves during a frame and not when a field is set. The
 * expected positions can be worked out by hand from the sizes given.
 */
#include "platform/ui/canvas.h"
#include "screens/widgets/control_companions.h"
#include "screens/widgets/priority_selector.h"
#include "screens/widgets/radial_layout.h"
#include "screens/widgets/rect_followers.h"
#include "screens/widgets/text_widgets.h"
#include "support/scene_test.h"
#include "support/touch.h"
#include "util/scene/activation.h"
#include "util/scene/mesh_renderer_order.h"
#include "util/scene/rotators.h"

namespace orvessa::screens {
namespace {

class WidgetKitTest : public test::SceneTest {
 protected:
  SceneObject& root = AddUiChild(Scene::Create("Canvas").Add<Canvas>().Object(), "Widget");

  template <class T>
  T& AddPart() {
    return AddUiChild(root, "Part").Add<T>();
  }
  // The centre is measured from the rectangle's anchor, and the size is the full width and height,
  // so half of it lies on either side.
  RectTransform& AddRect(Vector2 centre, Vector2 size) {
    return RectOf(AddUiChild(root, "Rect")).SetSizeDelta(size).SetAnchoredPosition(centre);
  }
};

TEST_F(WidgetKitTest, ARadialLayoutSpreadsItsActiveChildrenAndSnapsToTheNearest) {
  auto& layout = root.Add<RadialLayout>();
  layout.radius = 10;
  layout.slice = 180;
  // The second child is inactive and takes no place. The five others share 180 degrees in steps of
  // 45, from the top clockwise, so children 0, 3 and 5 stand at 0, 90 and 180 degrees.
  for (int i = 0; i < 6; ++i) root.AddChild("Item").SetActive(i != 1);
  layout.Layout();
  EXPECT_NEAR(root.Child(0).LocalPosition().y, 10, 1e-4);
  EXPECT_NEAR(root.Child(3).LocalPosition().x, 10, 1e-4);
  EXPECT_NEAR(root.Child(5).LocalPosition().y, -10, 1e-4);

  // The index counts active children only: the item at 90 degrees is child 3 but index 2. The
  // border between it and the item at 135 lies at 112.5, so 100 gives index 2 and 120 gives index
  // 3.
  for (const auto& [degrees, index] : {std::pair{100.0f, 2}, {120.0f, 3}}) {
    root.SetLocalEulerAngles({0, 0, degrees});
    EXPECT_EQ(layout.GetSelectedIndex(), index);
  }
  layout.Snap(0.2f);
  // Runs a little longer than the snap takes, so the angle read is the final one.
  RunFor(0.3f);
  EXPECT_NEAR(root.LocalEulerAngles().z, 135, 0.01);
}

TEST_F(WidgetKitTest, AFrameCoversItsRectanglesWhateverTheCanvasScale) {
  RectTransform &frame = AddRect({}, {}), &first = AddRect({-100, 0}, {100, 40}),
                &second = AddRect({200, 100}, {100, 40});
  root.Add<MultipleRectCoverPosition>().SetRects(frame, {first, second}, true);
  RunFor(0.1f);
  // The first rectangle spans -150 to -50 across and the second 150 to 250, so the frame is 400
  // wide with its centre at 50. In height they span -20 to 120, which gives 140.
  EXPECT_NEAR(frame.Width(), 400, 0.01);
  EXPECT_NEAR(frame.Height(), 140, 0.01);
  EXPECT_NEAR(frame.AnchoredPosition().x, 50, 0.01);
  // A destroyed rectangle drops out, and the frame shrinks to the 100 units of the one that is
  // left.
  second.Object().DestroyNow();
  RunFor(0.1f);
  EXPECT_NEAR(frame.Width(), 100, 0.01);
}

TEST_F(WidgetKitTest, AFollowerKeepsToTheSideOfItsSourceThatHasRoom) {
  auto& follower = root.Add<ObjectPositioningController>();
  follower.sourceRect = AddRect({}, {100, 40});
  follower.targetRect = AddRect({}, {50, 20});
  // Half the source, half the target and a gap of 10 make 20 + 10 + 10 = 40 between the centres.
  // The target goes below a source near the top and above one near the bottom.
  for (const auto& [source, target] : {std::pair{Vector2{30, 200}, Vector2{30, 160}}, {{-5, -200}, {-5, -160}}}) {
    follower.sourceRect->SetAnchoredPosition(source);
    RunFor(0.1f);
    EXPECT_NEAR((follower.targetRect->AnchoredPosition() - target).Length(), 0, 0.01);
  }
}

TEST_F(WidgetKitTest, ACappedWidthFollowsAParentThatIsSizedAfterIt) {
  for (const auto& [parentWidth, width] : {std::pair{400.0f, 400.0f}, {900.0f, 564.0f}}) {
    RectTransform& parent = AddRect({}, {});
    const auto& helper = AddUiChild(parent.Object(), "Capped").Add<ResponsiveScreenHelper>();
    // The parent gets its width only after the helper exists, so the helper has to pick up the
    // later size. 400 passes unchanged, and 900 is held at 564.
    parent.SetSizeDelta({parentWidth, 10});
    RunFor(0.1f);
    EXPECT_EQ(RectOf(helper).Width(), width);
  }
}

TEST_F(WidgetKitTest, ARotatorSwaysFromItsFirstRotationAndLoops) {
  SceneObject& prop = Scene::Create("Prop").SetLocalEulerAngles({0, 30, 0});
  auto& rotator = prop.Add<util::LocalRotator>();
  rotator.Curve = Curve::Linear({{0, 0}, {1, 1}});
  rotator.LoopLength = 2;
  // After 1 second of a 2 second loop the curve stands at 0.5 and adds 7.5 degrees to the first
  // 30. After 2.5 seconds in all it is a quarter into the second loop and adds 3.75.
  for (const auto& [seconds, degrees] : {std::pair{1.0f, 37.5f}, {1.5f, 33.75f}}) {
    RunFor(seconds);
    EXPECT_NEAR(prop.LocalEulerAngles().y, degrees, 0.3);
  }
}

TEST_F(WidgetKitTest, OnlyATapOnALinkOpensIt) {
  Text& text = AddRect({}, {600, 100}).Object().Add<Text>();
  // Centred so that a tap in the middle of the rectangle lands on the letters of the link.
  text.alignment = Alignment::Center;
  text.raycastTarget = true;
  text.Object().Add<TMPLinkClickHandler>();
  for (const auto& [content, opened] : {std::pair{"plain", 0}, {"<link=https://example.org>linked</link>", 1}}) {
    text.SetText(content);
    RunFor(0.1f);
    test::Tap(text);
    EXPECT_EQ(log.Count("Opening https://example.org"), opened);
  }
}

TEST_F(WidgetKitTest, APriorityStopsAtItsEndsButCyclesRound) {
  root.SetActive(false);
  auto& selector = root.Add<PrioritySelector>();
  selector.label = AddPart<Text>();
  for (auto* button : {&selector.prevBtn, &selector.nextBtn, &selector.cycleBtn}) *button = AddPart<Button>();
  for (auto* arrow : {&selector.prevImg, &selector.nextImg}) *arrow = AddPart<Image>();
  selector.offLabel = selector.lowLabel = selector.midLabel = selector.highLabel = "settings_on";
  root.SetActive(true);
  std::vector<Priority> heard;
  const auto listener = selector.OnPriorityChanged.Add([&](Priority priority) { heard.push_back(priority); });

  // Not heard, as the list below starts with High. From Mid, next gives High, the second next has
  // nowhere to go, cycling wraps round to Off, and previous stops there: two changes from four
  // presses.
  selector.SetPriority(Priority::Mid);
  for (const auto& button : {selector.nextBtn, selector.nextBtn, selector.cycleBtn, selector.prevBtn})
    button->onClick.Notify();
  EXPECT_EQ(heard, (std::vector{Priority::High, Priority::Off}));
  EXPECT_FALSE(selector.prevBtn->IsInteractable());
}

TEST_F(WidgetKitTest, WaitingForAnObjectEndsAtItsNextActivation) {
  int calls = 0;
  // The object is already active, and that does not count: the callback waits for the next time it
  // is switched on.
  util::WaitForObjectEnabled::WaitForObject(root, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  // Switched on twice, but the callback runs for the first time only, and the waiting component
  // then removes itself.
  for (const bool active : {false, true, false, true}) root.SetActive(active);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(root.Find<util::WaitForObjectEnabled>());
}

}  // namespace
}  // namespace orvessa::screens
