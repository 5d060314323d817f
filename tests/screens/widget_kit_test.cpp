#include "platform/ui/canvas.h"
#include "screens/widgets/control_companions.h"
#include "screens/widgets/priority_selector.h"
#include "screens/widgets/radial_layout.h"
#include "screens/widgets/rect_followers.h"
#include "screens/widgets/text_widgets.h"
#include "support/scene_test.h"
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
  RectTransform& AddRect(Vector2 centre, Vector2 size) {
    return RectOf(AddUiChild(root, "Rect")).SetSizeDelta(size).SetAnchoredPosition(centre);
  }
};

TEST_F(WidgetKitTest, ARadialLayoutSpreadsItsActiveChildrenAndSnapsToTheNearest) {
  auto& layout = root.Add<RadialLayout>();
  layout.radius = 10;
  layout.slice = 180;
  for (int i = 0; i < 6; ++i) root.AddChild("Item").SetActive(i != 1);
  layout.Layout();
  EXPECT_NEAR(root.Child(0).LocalPosition().y, 10, 1e-4);
  EXPECT_NEAR(root.Child(3).LocalPosition().x, 10, 1e-4);
  EXPECT_NEAR(root.Child(5).LocalPosition().y, -10, 1e-4);

  for (const auto& [degrees, index] : {std::pair{100.0f, 2}, {120.0f, 3}}) {
    root.SetLocalEulerAngles({0, 0, degrees});
    EXPECT_EQ(layout.GetSelectedIndex(), index);
  }
  layout.Snap(0.2f);
  RunFor(0.3f);
  EXPECT_NEAR(root.LocalEulerAngles().z, 135, 0.01);
}

TEST_F(WidgetKitTest, AFrameCoversItsRectanglesWhateverTheCanvasScale) {
  RectTransform &frame = AddRect({}, {}), &first = AddRect({-100, 0}, {100, 40}),
                &second = AddRect({200, 100}, {100, 40});
  root.Add<MultipleRectCoverPosition>().SetRects(frame, {first, second}, true);
  RunFor(0.1f);
  EXPECT_NEAR(frame.Width(), 400, 0.01);
  EXPECT_NEAR(frame.Height(), 140, 0.01);
  EXPECT_NEAR(frame.AnchoredPosition().x, 50, 0.01);
  second.Object().DestroyNow();
  RunFor(0.1f);
  EXPECT_NEAR(frame.Width(), 100, 0.01);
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

  selector.SetPriority(Priority::Mid);
  for (const auto& button : {selector.nextBtn, selector.nextBtn, selector.cycleBtn, selector.prevBtn})
    button->onClick.Notify();
  EXPECT_EQ(heard, (std::vector{Priority::High, Priority::Off}));
  EXPECT_FALSE(selector.prevBtn->IsInteractable());
}

TEST_F(WidgetKitTest, WaitingForAnObjectEndsAtItsNextActivation) {
  int calls = 0;
  util::WaitForObjectEnabled::WaitForObject(root, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  for (const bool active : {false, true, false, true}) root.SetActive(active);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(root.Find<util::WaitForObjectEnabled>());
}

}  // namespace
}  // namespace orvessa::screens
