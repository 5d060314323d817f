/*
 * Builds the choice, slider and switch rows on a bare page and checks how their controls exchange
 * values with the stored parameters. Changes come in two ways: Store announces a parameter as the
 * configuration controller would, and taps or slider moves stand for the user. Record collects
 * what the controls raise, so a test can tell a silent update from a reported one.
 */
#include "content/hud/setting_rows.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "content/kit/kit.h"
#include "level/ui/settings/setting_controls.h"
#include "level/ui/settings/slider_value_controller.h"
#include "support/scene_test.h"
#include "support/touch.h"

namespace orvessa::level {
namespace {

using ::testing::ElementsAre;

class SettingRowsTest : public test::SceneTest {
 protected:
  template <class Control>
  Control& Add(void (*build)(SceneObject&)) {
    return Instantiate(build, &list).template Get<Control>();
  }
  void Record(Notification<const std::string&>& event) {
    // The subscriptions are kept in a member declared after raised, so they are destroyed before
    // the vector that their callbacks write to.
    listeners.push_back(event.Add([this](const std::string& value) { raised.push_back(value); }));
  }
  static void Store(const std::string& key, const std::string& value) {
    catalog::ExperienceConfigurationController::OnParamValueChanged().Notify(key, value);
  }

  SceneObject& list = content::MakePage(AddUiChild(content::MakeCanvas(Scene::Create("Canvas")).Object(), "Page")).body;
  std::vector<std::string> raised;
  std::vector<Subscription> listeners;
};

TEST_F(SettingRowsTest, BoundControlsFollowTheirKeyWithoutEcho) {
  auto& choice = Add<MultiToggleController>(content::BuildChoiceRow);
  auto& slider = Add<SliderSettingsController>(content::BuildSliderRow);
  auto& onOff = Add<OnOffToggleSettingsController>(content::BuildSwitchRow);
  choice.UpdateToggles({{"hud_lap", "1"}, {"hud_go", "2"}});
  choice.SetValue("1");
  slider.UpdateValues({{"", "1"}, {"", "8"}});
  // The later move to 9 raises "8", so the ends set by the first call are still in force after
  // this list of three.
  slider.UpdateValues({{"", "0"}, {"", "1"}, {"", "1"}});
  Record(choice.OnToggleValueChangedEvent);
  Record(slider.OnSliderValueChangedEvent);
  Record(onOff.OnToggleValueChangedEvent);
  choice.BindViewForChanges("speed");
  slider.BindViewForChanges("speed");
  onOff.BindViewForChanges("shield");

  Store("speed", "2");
  EXPECT_THAT((std::vector{choice.GetValue(), slider.GetValue(), onOff.GetValue()}), ElementsAre("2", "2", "1"));
  Store("shield", "true");
  // "true" does not count as on. The tap further down switches the control on and raises "1",
  // which is the value it uses for that state.
  EXPECT_FALSE(onOff.onOffToggle->IsOn());
  EXPECT_TRUE(raised.empty());

  // The stored "2" had moved the choice to its second toggle, so tapping the first is a real
  // change and is reported.
  test::Tap(*choice.togglesContainer->Toggles().at(0));
  slider.slider->slider->SetValue(9);
  test::Tap(*onOff.onOffToggle);
  EXPECT_THAT(raised, ElementsAre("1", "8", "1"));
}

TEST_F(SettingRowsTest, ChoicesCanBeReplacedEvenAfterAnEmptyList) {
  auto& choice = Add<MultiToggleController>(content::BuildChoiceRow);
  Record(choice.OnToggleValueChangedEvent);
  choice.UpdateToggles({{"hud_lap", "a"}, {"hud_go", "b"}, {"hud_done", "c"}});
  choice.UpdateToggles({});
  EXPECT_TRUE(choice.Object().FindAllInChildren<Toggle>().empty());

  choice.UpdateToggles({{"hud_lap", "x"}, {"hud_go", "y"}});
  // Two taps give exactly two events: the toggle that goes off when its neighbour is chosen
  // reports nothing, nor does replacing the list.
  for (const auto& toggle : choice.togglesContainer->Toggles()) test::Tap(*toggle);
  EXPECT_THAT(raised, ElementsAre("x", "y"));
  choice.SetValue("unknown");
  // A value without a toggle is still kept and returned, while no toggle is left active.
  EXPECT_EQ(choice.GetValue(), "unknown");
  EXPECT_FALSE(choice.togglesContainer->ActiveToggle());
}

}  // namespace
}  // namespace orvessa::level
