/*
 * Checks the widgets around the screens: the tab bar, a two-state button, a sliding popup, the
 * blurred veil and a looping fade. The fixture keeps the widget's root inactive, so each test can
 * add parts and set fields before the components start. Behaviour over time is driven with RunFor,
 * which moves the test's time on between two readings.
 */
#include "platform/render/cameras/camera_brain.h"
#include "screens/popups/animated_popup_controller.h"
#include "screens/popups/blur_background_controller.h"
#include "screens/widgets/animate_fade.h"
#include "screens/widgets/tab_bar.h"
#include "screens/widgets/toggle_button_controller.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

class ShellWidgetsTest : public test::SceneTest {
 protected:
  Canvas& canvas = Scene::Create("Canvas").Add<Canvas>();
  // Declared after the canvas because it is built from it; members are initialised in the order of
  // declaration.
  SceneObject& root = AddUiChild(canvas.Object(), "Widget");

  ShellWidgetsTest() { root.SetActive(false); }
};

TEST_F(ShellWidgetsTest, AHiddenTabGivesWayButAHiddenScreenKeepsItsTab) {
  auto& bar = root.Add<TabBarController>();
  for (int i = 0; i < 3; ++i)
    bar.tabs.push_back({AddUiChild(root, "Tab").Add<TabBarButton>(), AddUiChild(root, "Panel").Add<TabBarPanel>()});
  // One character for each tab, "x" where its panel is selected, so "..x" also proves that the
  // other two are closed.
  const auto shown = [&] {
    std::string panels;
    for (const auto& tab : bar.tabs) panels += tab.panel->IsSelected() ? 'x' : '.';
    return panels;
  };
  root.SetActive(true);
  EXPECT_EQ(shown(), "x..");
  bar.tabs[2].button->onClick.Notify();
  // Hiding the whole bar also makes its buttons inactive, but that must not count as hiding a tab:
  // the third stays selected. Hiding one button by itself does count.
  root.SetActive(false);
  root.SetActive(true);
  bar.tabs[0].button->Object().SetActive(false);
  EXPECT_EQ(shown(), "..x");
  bar.tabs[2].button->Object().SetActive(false);
  EXPECT_EQ(shown(), ".x.");
  // With every button gone no panel shows, and the first that comes back opens its tab.
  bar.tabs[1].button->Object().SetActive(false);
  EXPECT_EQ(shown(), "...");
  bar.tabs[2].button->Object().SetActive(true);
  EXPECT_EQ(shown(), "..x");
  bar.tabs[1].button->Object().SetActive(true);
  // A returning button opens its tab only when none is open; here the third keeps its place.
  EXPECT_EQ(shown(), "..x");
}

TEST_F(ShellWidgetsTest, ATabHiddenFromTheStartNeverOpens) {
  auto& bar = root.Add<TabBarController>();
  for (int i = 0; i < 2; ++i)
    bar.tabs.push_back({AddUiChild(root, "Tab").Add<TabBarButton>(), AddUiChild(root, "Panel").Add<TabBarPanel>()});
  // Hidden before the bar starts, so the choice of the first tab has to pass over it.
  bar.tabs[0].button->Object().SetActive(false);
  root.SetActive(true);
  EXPECT_FALSE(bar.tabs[0].panel->IsSelected());
  EXPECT_TRUE(bar.tabs[1].panel->IsSelected());
}

TEST_F(ShellWidgetsTest, ATwoStateButtonTellsOnlyOfChanges) {
  auto& button = root.Add<ToggleButtonController>();
  button.buttonBackground = root.Add<Image>();
  button.offColor = Color::Black();
  std::vector<bool> heard;
  const Subscription listener = button.onValueChanged.Add([&](bool on) { heard.push_back(on); });
  root.SetActive(true);
  // The button starts on, so true changes nothing, the first false is a change, and the second
  // false repeats it. One entry is heard.
  for (bool on : {true, false, false}) button.SetOn(on);
  EXPECT_THAT(heard, ::testing::ElementsAre(false));
  EXPECT_EQ(button.buttonBackground->color, Color::Black());
}

TEST_F(ShellWidgetsTest, ASlidingPopupReturnsToItsFirstPlaceAndDimness) {
  auto& popup = root.Add<AnimatedPopupController>();
  popup.blackBg = AddUiChild(root, "Backdrop").Add<Image>();
  popup.blackBg->SetAlpha(0.6f);
  popup.panel = RectOf(AddUiChild(root, "Panel")).SetSizeDelta({100, 400}).SetAnchoredPosition({0, 30});
  // The second round would show any drift if the popup took its resting place or the backdrop's
  // alpha from a half-finished slide.
  for (int round = 0; round < 2; ++round) {
    popup.Show();
    // The slide starts one panel height below the resting place: 30 - 400 = -370.
    EXPECT_FLOAT_EQ(popup.panel->AnchoredPosition().y, -370);
    RunFor(0.6);
    // Showing a popup that is already open leaves it at rest and does not start the slide again.
    popup.Show();
    EXPECT_FLOAT_EQ(popup.panel->AnchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(popup.blackBg->Alpha(), 0.6f);
    popup.Hide();
    RunFor(0.5);
    EXPECT_FALSE(root.IsActive());
  }
}

TEST_F(ShellWidgetsTest, TheVeilDropsOnlyOverACamera) {
  auto& blur = root.Add<BlurBackgroundController>();
  blur.canvas = canvas;
  blur.image = root.Add<Image>();
  root.SetActive(true);
  // The first pass runs without a camera and the scale stays 0. The camera is added at the end of
  // the pass, so the second one reaches 1.
  for (float scale : {0.0f, 1.0f}) {
    blur.ShowBlurBackground();
    RunFor(0.7);
    EXPECT_EQ(root.LocalScale().x, scale);
    AddMainCamera(Scene::Create("World"));
  }
  blur.HideBlurBackground(false);
  EXPECT_FALSE(root.IsActive());
}

TEST_F(ShellWidgetsTest, AFadeLoopsUntilItIsDisabled) {
  const Image& image = root.Add<Image>();
  root.Add<AnimateFade>();
  root.SetActive(true);
  // The times add up, so the readings fall at 1.5, 4 and 6 seconds. The return to 0.9 shows that
  // the fade runs on after one way down.
  for (const auto& [seconds, alpha] : {std::pair{1.5, 0.9}, {2.5, 0.1}, {2.0, 0.9}}) {
    RunFor(seconds);
    EXPECT_NEAR(image.Alpha(), alpha, 0.05);
  }
  root.SetActive(false);
  RunFor(1);
  // A second after disabling, the alpha is still the last one reached.
  EXPECT_NEAR(image.Alpha(), 0.9, 0.05);
}

}  // namespace
}  // namespace orvessa::screens
