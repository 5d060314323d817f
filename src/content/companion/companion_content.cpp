/*
 * Builds the four scenes of the companion: splash, menu, link and QR pairing. The builders lay out
 * widgets and hand them to devlink components, which hold the behaviour; a component's fields are
 * filled in while its scene is built. From the menu, the scan row opens the pairing scene, whose
 * reader is given the link scene as its target, and the back buttons of both return to the menu.
 * The helpers at the top give the pages one dark look.
 */
#include "content/companion/companion_content.h"

#include "content/kit/kit.h"
#include "devlink/companion/app_settings.h"
#include "devlink/companion/companion_app_menu_controller.h"
#include "devlink/companion/companion_status_view.h"
#include "devlink/companion/qr_reader.h"
#include "devlink/companion/ui_elements.h"
#include "devlink/companion/web_socket_client_controller.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::content {
namespace {

using devlink::ColorViewData;

// The two ends of the page's background: dusk is its main colour, night its bottom one.
constexpr Color kNight = Color::Hex(0x141A33);
constexpr Color kDusk = Color::Hex(0x2A3370);
constexpr LabelStyle kLight = Theme::kBody.In(ColorViewData::ActiveFontColor);
constexpr LabelStyle kLightTitle = Theme::kTitle.In(ColorViewData::ActiveFontColor);
constexpr LabelStyle kDim = Theme::kCaption.In(ColorViewData::ActiveFontColor.WithAlpha(0.7f));

/// A dark page: the companion is held up in front of a person, away from the screen's glare.
Page MakeCompanionPage(SceneObject& root, std::string_view title) {
  // The canvas is a child of the root, which leaves the root itself free for the scene's
  // controllers.
  SceneObject& canvas = root.AddChild("Canvas");
  MakeCanvas(canvas);
  const Page page = MakePage(AddUiChild(canvas, "Screen"), {.title = std::string(title), .scrolls = false});
  page.background.color = kDusk;
  page.background.bottomColor = kNight;
  page.header.title.color = ColorViewData::ActiveFontColor;
  return page;
}

/// A translucent row that the UI elements colour and fade.
SceneObject& AddGlassRow(Element parent, std::string name) {
  // Giving the row a colour is what provides the Image that the next line fetches. Callers fetch
  // the same Image as the background of their elements.
  SceneObject& row = AddRow(
      parent,
      {.name = std::move(name), .padding = Insets::Symmetric(40, 24), .color = ColorViewData::InactiveButtonColor});
  row.Get<Image>().cornerRadius = Theme::kRadius;
  return row;
}

devlink::InputFieldElements& AddGlassField(Element parent, std::string_view placeholder, InputContent content,
                                           std::string name) {
  // The name is used twice, so it is copied for the row here and moved into the field afterwards;
  // the other way round the row would be named from a moved-from string.
  SceneObject& row = AddGlassRow(parent, name + "Row");
  InputField& field = AddField(row, placeholder, {.content = content, .name = std::move(name)});
  Grow(field);
  // The field's own ground is made clear so that the glass of the row shows through. Find is used
  // because a field may come without an Image, and the label is checked for the same reason.
  if (const auto ground = field.Object().Find<Image>()) ground->color = Color::Clear();
  if (field.label) field.label->color = ColorViewData::ActiveFontColor;
  // The elements sit on the row, not on the field, so that their background is the whole row.
  auto& elements = row.Add<devlink::InputFieldElements>();
  elements.inputField = field;
  elements.background = row.Get<Image>();
  return elements;
}

void BuildSplash(SceneObject& root) {
  const Page page = MakeCompanionPage(root, "");
  // The column grows to fill the body, and the spacers above, between and below its contents share
  // out the free height.
  SceneObject& middle = AddColumn(page.body, {.align = Alignment::Center});
  Grow(middle);
  AddSpacer(middle);
  AddIconTile(middle, "cellphone-link", Theme::kPrimary, 220);
  AddLabel(middle, "companion_title", kLightTitle.Centered());
  AddLabel(middle, "companion_tagline", kDim.Centered());
  AddSpacer(middle);
  SceneObject& bar = AddColumn(middle, {.name = "Loading"});
  FixSize(bar, 640, 0);
  Slider& slider = AddSlider(bar);
  // The slider displays progress, so it must not react to touch.
  slider.SetInteractable(false);
  auto& elements = bar.Add<devlink::SliderElements>();
  elements.slider = slider;
  elements.text = AddLabel(bar, "companion_loading", kDim.Centered());
  AddSpacer(middle);
  // The splash view sits on the root and reaches the slider and its text through the elements on
  // the bar.
  auto& splash = root.Add<devlink::SplashScreenView>();
  splash.sliderElements = elements;
}

void BuildMenu(SceneObject& root) {
  const Page page = MakeCompanionPage(root, "companion_title");
  // Both controllers are created before the widgets they refer to; their fields are filled further
  // down, once the form exists.
  auto& menu = root.Add<devlink::CompanionAppMenuController>();
  auto& view = root.Add<devlink::ConnectionSettingsView>();

  AddLabel(page.body, "companion_intro", kLight);
  SceneObject& scan = AddGlassRow(page.body, "ScanRow");
  Button& scanButton = MakeButton(scan);
  scanButton.Object().name = "Scan";
  AddIcon(scan, "qrcode-scan", ColorViewData::ActiveFontColor);
  Grow(AddLabel(scan, "companion_scan", kLight));
  // The button keeps what onClick.Add returns, which ties the handler to the button it serves.
  scanButton.Keep(scanButton.onClick.Add([] { SceneLoader::Load(devlink::CompanionAppMenuController::kQrScene); }));

  // The colour is fully transparent, yet it has to be given: the form needs an Image for its
  // rounded corners and as the background of its elements.
  SceneObject& form =
      AddColumn(page.body,
                {.name = "Form", .padding = Insets::All(24), .color = ColorViewData::InactiveButtonColor.WithAlpha(0)});
  form.Get<Image>().cornerRadius = Theme::kRadius;
  auto& formElements = form.Add<devlink::UIElements>();
  formElements.background = form.Get<Image>();

  SceneObject& settingsRow = AddGlassRow(form, "Settings");
  auto& settings = settingsRow.Add<devlink::ButtonElementsWithHint>();
  settings.button = MakeButton(settingsRow);
  settings.icon = AddIcon(settingsRow, "tune", ColorViewData::ActiveFontColor);
  settings.text = AddLabel(settingsRow, "companion_settings", kLight);
  Grow(settings.text->Object());
  settings.background = settingsRow.Get<Image>();
  // The hint is added to the page body after the form, so it stands below the form rather than
  // inside the row it explains. It starts hidden.
  settings.hint = AddLabel(page.body, "companion_settings_hint", kDim).Object();
  settings.hint->SetActive(false);

  // A host may hold letters and dots, so its field takes standard text, whereas a port is a whole
  // number.
  auto& host = AddGlassField(form, "companion_host", InputContent::Standard, "Host");
  auto& port = AddGlassField(form, "companion_port", InputContent::Integer, "Port");
  SceneObject& cameraRow = AddGlassRow(form, "FrontCamera");
  auto& camera = cameraRow.Add<devlink::ButtonElements>();
  camera.button = MakeButton(cameraRow);
  camera.icon = AddIcon(cameraRow, "camera-front", ColorViewData::ActiveFontColor);
  camera.text = AddLabel(cameraRow, "companion_front_camera", kLight);
  Grow(camera.text->Object());
  camera.background = cameraRow.Get<Image>();

  // The view and the menu controller are given the same host, port and camera elements, so what
  // the view shows is what the controller reads. A new setting has to be passed to both.
  view.formUIElement = formElements;
  view.connectionSettingsButtonElements = settings;
  view.ipAddressInputFieldElements = host;
  view.portInputFieldElements = port;
  view.frontCameraToggleElements = camera;
  menu.ipInputField = host;
  menu.portInputField = port;
  menu.frontCameraToggle = camera;

  Button& connectButton = AddButton(page.footer, "companion_connect", {.name = "Connect"});
  // The connect button carries its own component, which needs the controller and the view; this
  // comes last because both are wired by then.
  auto& connect = connectButton.Object().Add<devlink::ConnectServerButton>();
  connect.button = connectButton;
  connect.companionAppMenuController = menu;
  connect.connectionSettingsView = view;
}

void BuildLink(SceneObject& root) {
  const Page page = MakeCompanionPage(root, "companion_title");
  // The client and the camera live on objects of their own, and the settings component on the root
  // is the link between them.
  auto& client = root.AddChild("Client").Add<devlink::WebSocketClientController>();
  auto& camera = root.AddChild("Camera").Add<engine::TavrinCameraFrameProvider>();
  auto& settings = root.Add<devlink::AppSettings>();
  settings.webSocketClientController = client;
  settings.cameraFrameProvider = camera;

  SceneObject& middle = AddColumn(page.body, {.align = Alignment::Center});
  Grow(middle);
  AddSpacer(middle);
  // The status view gets the same client as the settings, so both refer to one connection. The
  // light, title and detail are the parts it is given to show that connection's state.
  auto& status = root.Add<devlink::CompanionStatusView>();
  status.client = client;
  status.light = AddShape(middle, "Light", Color::Hex(0xFFB020), {96, 96}, Image::kRound);
  status.title = AddLabel(middle, "", kLightTitle.Centered());
  // The label's object is named separately from its text, which gives it a fixed name whatever it
  // displays.
  status.title->Object().name = "Status";
  status.detail = AddLabel(middle, "", kDim.Centered());
  AddLabel(middle, "companion_stand", kLight.Centered());
  AddSpacer(middle);
  Button& back = AddButton(page.footer, "companion_back", {.kind = ButtonKind::Overlay, .name = "Back"});
  back.Keep(back.onClick.Add([] { SceneLoader::Load(kCompanionMenuScene); }));
}

void BuildPairing(SceneObject& root) {
  const Page page = MakeCompanionPage(root, "companion_scan");
  auto& reader = root.Add<devlink::QrReader>();
  // The reader gets its target as a scene name, which must be one registered below.
  reader.sceneName = devlink::CompanionAppMenuController::kAppScene;
  AddLabel(page.body, "companion_scan_hint", kLight.Centered());
  SceneObject& frame = AddStack(page.body, {.name = "Viewfinder", .align = Alignment::Center, .mirrorable = false});
  Grow(frame);
  // The picture starts without an image; the reader receives the widget for its camera frames.
  // Contain keeps a frame's proportions: 1920 by 1080 is shown about 900 by 506, with the rest of
  // the square left free.
  Image& picture = AddPicture(frame, {}, {900, 900});
  picture.fit = ImageFit::Contain;
  picture.color = Color::White();
  reader.cameraImage = picture;
  Button& back = AddButton(page.footer, "companion_back", {.kind = ButtonKind::Overlay, .name = "Back"});
  back.Keep(back.onClick.Add([] { SceneLoader::Load(kCompanionMenuScene); }));
}

}  // namespace

void RegisterCompanionScenes() {
  // The builders are passed as functions and are not run here. Names are turned into strings
  // explicitly because a string_view does not convert by itself.
  SceneLoader::Register(std::string(kCompanionSplashScene), BuildSplash);
  SceneLoader::Register(std::string(kCompanionMenuScene), BuildMenu);
  SceneLoader::Register(std::string(devlink::CompanionAppMenuController::kAppScene), BuildLink);
  SceneLoader::Register(std::string(devlink::CompanionAppMenuController::kQrScene), BuildPairing);
}

}  // namespace orvessa::content
