/*
 * Builds the screens that stand between launch and the app: the terms and privacy agreements, the
 * maintenance notice and the upgrade request. The agreements differ only in controller, options
 * and accept text, so BuildAgreement does the work for both. The other two are poster pages whose
 * picture doubles as a bypass button, and the upgrade screen also carries a hidden sheet about
 * automatic updates.
 */
#include "content/screens/shell_screens.h"
#include "content/screens/sky_page.h"
#include "screens/gates/maintenance_mode_screen_controller.h"
#include "screens/gates/version_upgrade_screen_controller.h"
#include "screens/gates/welcome_screens.h"
#include "screens/widgets/tmp_text_file_loader.h"

namespace orvessa::content {
namespace {

// Takes the base screen, so that either agreement can pass its own controller. The sheet page goes
// onto the object that already holds the controller.
void BuildAgreement(screens::AgreementScreen& screen, const SkyPageOptions& options, std::string_view acceptKey) {
  const SheetPage page = MakeSheetPage(screen.Object(), options);
  page.list.content.Get<VerticalLayoutGroup>().spacing = 18;
  screen.infoScrollbar = page.list.view.verticalScrollbar;
  Text& text = AddLabel(page.list.content, "", Theme::kBody.In(Theme::kSecondary).Plain());
  // The loader sits on the label's own object, and the screen is given the same label, so both
  // work on one text.
  auto& loader = text.Object().Add<screens::TMPTextFileLoader>();
  loader.duplicateTMPForParagraphs = true;
  loader.headingColor = Theme::kInk;
  screen.termsAndPolicyInfo = text;

  // Under the text rather than over it, so that it hides no line; it leaves once the end has been reached.
  SceneObject& hint = AddRow(page.footer, {.name = "ScrollHint", .align = Alignment::Center});
  SceneObject& pill =
      AddRow(hint, {.name = "Pill", .gap = Theme::kTightGap, .padding = Insets{28, 36, 14, 14}, .color = Theme::kInk});
  pill.Get<Image>().cornerRadius = Image::kRound;
  pill.Add<Button>();
  AddIcon(pill, "arrow-down", kMint, 48);
  AddLabel(pill, "welcome_scroll_hint", Theme::kCaption.Bold().In(Theme::kSurface)).wrap = false;
  // The reference is to the full row and not to the pill inside it, so hiding the hint frees the
  // row's space in the footer as well.
  screen.scrollHint = hint;

  AddDivider(page.footer);
  screen.termsAndPrivacyPolicyToggle = AddCheckbox(page.footer, acceptKey);
  screen.continueBtn = AddButton(page.footer, "welcome_continue");
  // Continue starts disabled, and nothing in this function enables it; that is left to the screen,
  // which holds the toggle and the scrollbar too.
  screen.continueBtn->SetInteractable(false);
}

/// Only a developer gets past a gate, so the way is not advertised: it is the picture itself.
Button& MakeBypass(const PosterPage& page) {
  // The art lies inside the picture, so the button goes on the parent and covers the whole of it.
  SceneObject& picture = *page.art.Parent();
  picture.name = "Bypass";
  return picture.Add<Button>();
}

void BuildAutoUpdateOverlay(SceneObject& root) {
  auto& overlay = root.Add<screens::AutoUpdateScreenController>();
  const SheetFrame sheet = MakeSheetFrame(root, "screen_version_auto_update");
  overlay.closeBtn = sheet.close;

  // The store's page, as a picture: nothing in it can be tapped.
  SceneObject& picture = AddCard(sheet.list.content, {.name = "Instruction", .gap = 0, .color = Theme::kBackground});
  picture.Add<CanvasGroup>().blocksRaycasts = false;
  AddIcon(AddListRow(picture, {.title = "Orvessa", .icon = "human-handsup"}).trailing, "dots-vertical");
  AddDivider(picture);
  // Shown ticked, as the setting should look once the user has turned it on in the store.
  AddCheckbox(picture, "screen_version_auto_update_option").SetOn(true);
  overlay.androidImgInstruction = picture;

  overlay.info = AddLabel(sheet.list.content, "");
  overlay.button = AddButton(sheet.footer, "screen_version_open_store");
  // The sheet is built along with the upgrade screen but stays hidden until it is switched on.
  root.SetActive(false);
}

}  // namespace

void BuildTermsScreen(SceneObject& root) {
  // The controller is added first and passed on as its base type, from which BuildAgreement finds
  // the object to fill.
  BuildAgreement(root.Add<screens::WelcomeScreenTermsController>(),
                 {.title = "welcome_terms_title", .subtitle = "welcome_terms_subtitle", .icon = "file-document-box"},
                 "welcome_terms_accept");
}

void BuildPrivacyScreen(SceneObject& root) {
  BuildAgreement(root.Add<screens::WelcomeScreenPrivacyController>(),
                 {.title = "welcome_privacy_title",
                  .subtitle = "welcome_privacy_subtitle",
                  .icon = "security",
                  .planet = Theme::kStar,
                  .pose = {.leftArm = 40, .rightArm = 100, .lean = 6}},
                 "welcome_privacy_accept");
}

void BuildMaintenanceScreen(SceneObject& root) {
  auto& screen = root.Add<screens::MaintenanceModeScreenController>();
  const PosterPage page = MakePosterPage(root, {.title = "screen_maintenance_title",
                                                .subtitle = "screen_maintenance_text",
                                                .icon = "wrench",
                                                .planet = Theme::kStar,
                                                .pose = {.leftArm = 55, .rightArm = 110, .lean = -8}});
  // Tags in the text are shown as written and not read as formatting. This label is also the
  // screen's body, so the same holds for any message set through it.
  page.text.richText = false;
  screen.body = page.text;
  screen.bypassBtn = MakeBypass(page);
  screen.quitBtn = AddButton(page.footer, "shell_quit", {.kind = ButtonKind::Surface});
}

void BuildUpgradeScreen(SceneObject& root) {
  auto& screen = root.Add<screens::VersionUpgradeScreenController>();
  const PosterPage page = MakePosterPage(root, {.title = "screen_version_title",
                                                .subtitle = "screen_version_text",
                                                .icon = "cloud-download",
                                                .pose = {.leftArm = 125, .rightArm = 125, .lean = 5}});
  screen.upgradeTMP = page.text;
  screen.bypassBtn = MakeBypass(page);
  // The footer fills in the order of the calls: upgrading comes first as the filled button,
  // followed by automatic updates and quitting.
  screen.upgradeBtn = AddButton(page.footer, "screen_version_upgrade", {.kind = ButtonKind::Surface});
  screen.autoUpdateBtn = AddSkyButton(page.footer, "screen_version_auto_update");
  screen.quitBtn = AddSkyButton(page.footer, "shell_quit");

  // Added after the page, so that the sheet lies over it when shown.
  SceneObject& overlay = AddUiChild(root, "AutoUpdate");
  BuildAutoUpdateOverlay(overlay);
  Cover(overlay);
  // The controller exists only once BuildAutoUpdateOverlay has run, so this lookup has to come
  // after that call.
  screen.autoUpdateScreenOverlay = overlay.Get<screens::AutoUpdateScreenController>();
}

}  // namespace orvessa::content
