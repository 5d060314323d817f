/*
 * Builds the companion app's views from bare scene objects and checks how they behave: the
 * connection form, fades, toggle buttons, error texts and the splash screen. The fixture's root
 * starts inactive, so a test adds components and sets their references first and then activates
 * the root, which wakes them together. Results that take frames, such as fades and scene loads,
 * are checked after stepping the scene.
 */
#include <gtest/gtest.h>

#include "devlink/companion/app_settings.h"
#include "devlink/companion/companion_app_menu_controller.h"
#include "devlink/companion/companion_status_view.h"
#include "devlink/companion/ui_elements.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "support/scene_test.h"

namespace orvessa::devlink {
namespace {

class CompanionViews : public test::SceneTest {
 protected:
  // Makes a field with the parts that the views recolour: a background, the input itself and its
  // placeholder.
  InputFieldElements& Field(const std::string& name) {
    SceneObject& object = root.AddChild(name);
    auto& elements = object.Add<InputFieldElements>();
    elements.background = object.Add<Image>();
    elements.inputField = object.AddChild("Field").Add<InputField>();
    elements.inputField->placeholder = object.AddChild("Placeholder").Add<Text>();
    return elements;
  }

  /// Built inactive, as a scene is, so that every reference is set before the components wake.
  SceneObject& root = Scene::Create("Menu", false);
};

TEST_F(CompanionViews, ConnectsOnlyWithBothFieldsFilledAndKeepsWhatWasTyped) {
  auto& view = root.Add<ConnectionSettingsView>();
  auto& menu = root.Add<CompanionAppMenuController>();
  // The view and the menu share the same two fields, so what is typed through one is seen by the
  // other.
  view.ipAddressInputFieldElements = menu.ipInputField = Field("Host");
  view.portInputFieldElements = menu.portInputField = Field("Port");
  SceneObject& connectObject = root.AddChild("Connect");
  auto& connect = connectObject.Add<ConnectServerButton>();
  connect.button = connectObject.Add<Button>();
  connect.connectionSettingsView = view;
  connect.companionAppMenuController = menu;
  // Both lines must come before the activation, when the setting is applied. The timeout of 30
  // makes the change to never sleeping visible.
  AppSettings::SetEnableScreenSleep(false);
  Device::SetSleepTimeout(30);
  root.SetActive(true);
  EXPECT_EQ(menu.portInputField->inputField->GetText(), "8433") << "filled as it is made, before any frame";
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep) << "the phone films the whole session";
  bool opened = false;
  // A bare scene takes the place of the one that connecting opens, and only notes that it was
  // loaded.
  SceneLoader::Register("CompanionApp", [&opened](SceneObject&) { opened = true; });
  Step();

  // The stored settings fill the form: no host yet, the default port.
  EXPECT_EQ(menu.portInputField->inputField->GetText(), "8433");
  EXPECT_FALSE(connect.button->IsInteractable());
  EXPECT_EQ(menu.portInputField->background->color, ColorViewData::ActiveButtonColor);
  EXPECT_EQ(menu.ipInputField->background->color, ColorViewData::InactiveButtonColor);

  menu.ipInputField->inputField->SetText("10.0.0.5");
  EXPECT_TRUE(connect.button->IsInteractable());
  EXPECT_EQ(menu.ipInputField->inputField->placeholder->color, ColorViewData::ActiveFontColor);
  // Emptying either field disables the button again, even with the other still filled.
  menu.portInputField->inputField->SetText("");
  EXPECT_FALSE(connect.button->IsInteractable());
  EXPECT_EQ(menu.portInputField->background->color, ColorViewData::InactiveButtonColor);

  // Each text is stored by a click: "84a3" is not a number and the port stays 8433, spaces around
  // 9000 are dropped, and a sign is read as part of the number. The -5 comes last because the
  // check on valid settings below relies on it.
  for (const auto& [typed, stored] :
       std::vector<std::pair<std::string, int>>{{"84a3", 8433}, {" 9000 ", 9000}, {"+7", 7}, {"-5", -5}}) {
    menu.portInputField->inputField->SetText(typed);
    connect.button->onClick.Notify();
    EXPECT_EQ(AppSettings::WebSocketServerPort(), stored) << typed;
  }
  EXPECT_EQ(AppSettings::WebSocketServerHost(), "10.0.0.5");
  EXPECT_FALSE(AppSettings::HasValidSettings()) << "a negative port is kept, and makes no address";
  // The scene is loaded in a later frame, not within the click.
  Step(2);
  EXPECT_TRUE(opened);
}

TEST_F(CompanionViews, AFadeEndsOnItsTargetAlphaEvenInOneLongFrame) {
  auto& element = root.Add<UIElements>();
  element.background = root.AddChild("Ground").Add<Image>();
  element.text = root.AddChild("Label").Add<Text>();
  root.SetActive(true);
  // The arguments are start and end for the background, then start and end for the text: here 0 to
  // 0.17 and 0 to 1.
  element.SetUIElements(0, 0.17f, 0, 1);
  // A single frame of 0.25 seconds; a step that overshoots must still stop at the target.
  Step(1, 0.25);
  Step(2);
  EXPECT_FLOAT_EQ(element.background->color.a, 0.17f);
  EXPECT_FLOAT_EQ(element.text->color.a, 1);
  element.SetUIElements(0.17f, 0, 1, 0);
  Step(30);
  // Compared exactly, since even a tiny remaining alpha would not be zero.
  EXPECT_EQ(element.background->color.a, 0) << "no residue";

  root.SetActive(false);
  // A fade asked for while the element is inactive is dropped rather than put off: after waking
  // and 30 frames the alpha is still 0.
  element.SetUIElements(0, 1, 0, 1);
  root.SetActive(true);
  Step(30);
  EXPECT_EQ(element.background->color.a, 0) << "an inactive element does not fade";
}

TEST_F(CompanionViews, AToggleButtonShowsItsState) {
  auto& toggle = root.Add<ButtonElements>();
  toggle.background = root.AddChild("Ground").Add<Image>();
  toggle.icon = root.AddChild("Icon").Add<Image>();
  toggle.button = root.Add<Button>();
  root.SetActive(true);
  // The button starts switched off, so the first click turns it on and the second one off.
  toggle.button->onClick.Notify();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(toggle.icon->color, ColorViewData::ActiveFontColor);
  toggle.button->onClick.Notify();
  EXPECT_EQ(toggle.background->color, ColorViewData::InactiveButtonColor);
}

TEST(CompanionStatus, ExplainsEachFailureInTheUsersWords) {
  // The key is found from the wording of the reason and the flag alone, so these texts and the
  // matching have to change together.
  for (const auto& [reason, atStart, key] : std::vector<std::tuple<std::string, bool, std::string>>{
           {"\"wss://x\" is not a URL", true, "companion_error_address"},
           {"Could not find pc.local: Host not found", false, "companion_error_not_found"},
           {"Could not connect to 10.0.0.5:8433: Connection refused", false, "companion_error_unreachable"},
           {"The server's certificate is not trusted: certificate rejected", false, "companion_error_untrusted"},
           {"The secure handshake failed: wrong version number", false, "companion_error_secure"},
           {"The WebSocket handshake with wss://10.0.0.5:8433/x/ failed: 404", false, "companion_error_not_the_app"},
           {"The stream was reset", false, "companion_error_ended"},
       }) {
    EXPECT_EQ(CompanionStatusView::ErrorKey(reason, atStart), key) << reason;
  }
}

TEST_F(CompanionViews, TheSplashFillsItsBarAndOpensTheSceneThatFollowsItInTheBuild) {
  std::vector<std::string> built;
  for (const char* name : {"Splash", "Menu", "Other"}) {
    // The order of registration gives the build index, so Menu follows Splash. The name is
    // captured by value because the loop variable is gone when the scene is built; the list is
    // captured by reference to collect the names.
    SceneLoader::Register(name, [&built, name](SceneObject& scene) {
      built.emplace_back(name);
      if (std::string_view(name) != "Splash") return;
      SceneObject& bar = scene.AddChild("Bar");
      auto& elements = bar.Add<SliderElements>();
      elements.slider = bar.Add<Slider>();
      bar.Add<SplashScreenView>().sliderElements = elements;
    });
  }
  EXPECT_EQ(SceneLoader::BuildIndexOf("Menu"), SceneLoader::BuildIndexOf("Splash") + 1);
  EXPECT_EQ(SceneLoader::BuildIndexOf("Nowhere"), -1);
  SceneLoader::Load("Splash");
  Step();
  // One frame is not enough to fill the bar, so the next scene has not been built yet.
  EXPECT_EQ(built, std::vector<std::string>{"Splash"});
  RunFor(6);
  // Only the scene directly after the splash is opened; Other is never built.
  EXPECT_EQ(built, (std::vector<std::string>{"Splash", "Menu"}));
  // An index beyond the registered scenes throws instead of being ignored.
  EXPECT_THROW(SceneLoader::Load(99), MissingReferenceError);
}

}  // namespace
}  // namespace orvessa::devlink
