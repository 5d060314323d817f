/*
 * Lays out the settings page and the debug page. Each build function adds its controller to the
 * root, makes a page with a back button, and fills the page body card by card, storing the
 * controls in the controller's fields. Those fields are the link between layout and behaviour:
 * apart from the race frame row, no click handler is attached here, and no saved value is read.
 * Cards are added to the body in the order of the calls.
 */
#include "content/games/race/race_frame.h"
#include "content/kit/kit.h"
#include "content/screens/shell_screens.h"
#include "content/screens/therapist/therapist_templates.h"
#include "content/screens/therapist/tour_steps.h"
#include "platform/scene/scene_loader.h"
#include "screens/settings/debug_screen_controller.h"
#include "screens/settings/settings_screen_controller.h"

namespace orvessa::content {
namespace {

/// A card with a heading of its own.
SceneObject& AddSection(Element parent, std::string_view titleKey, std::string name) {
  SceneObject& card = AddCard(parent, {.name = std::move(name), .gap = Theme::kTightGap});
  AddLabel(card, titleKey, Theme::kHeading);
  return card;
}

/// A whole row that can be tapped, with an icon.
Button& AddLinkRow(Element parent, std::string_view titleKey, std::string_view icon, std::string name,
                   Color accent = Theme::kPrimary) {
  // The views are copied into strings because the row's description is filled with strings of its
  // own. The accent is the caller's choice, with the primary colour if none is given.
  const ListRow row = AddListRow(parent, {.title = std::string(titleKey),
                                          .icon = std::string(icon),
                                          .accent = accent,
                                          .chevron = true,
                                          .name = std::move(name)});
  return MakeButton(row.root);
}

// No start value is passed to the three switches, so whatever should show as on has to be set
// through the fields stored here.
void AddAudio(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_sound", "Sound");
  screen.soundToggle = AddSwitch(card, "settings_music");
  screen.sfxToggle = AddSwitch(card, "settings_effects");
  screen.voiceoverToggle = AddSwitch(card, "settings_voiceover");
}

void AddLanguage(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_language", "Language");
  // The result follows the order of the keys: `settings_lang_he` is second, so it is
  // `languages[1]`. If the keys are reordered, the indices below must change with them, or a tap
  // on one language would reach another's field.
  const auto languages = AddSegments(card, {"settings_lang_en", "settings_lang_he", "settings_lang_ar"});
  screen.langEnglishToggle = languages[0];
  screen.langHebrewToggle = languages[1];
  screen.langArabicToggle = languages[2];

  // The caption and both voice segments share a column so that they can be shown or hidden as one,
  // leaving the languages above in place.
  SceneObject& voice = AddColumn(card, {.name = "Voice", .gap = Theme::kTightGap});
  AddLabel(voice, "settings_voice", Theme::kCaption);
  // A group of its own, so its indices start again at 0 and a voice is chosen independently of the
  // language.
  const auto genders = AddSegments(voice, {"settings_voice_male", "settings_voice_female"});
  screen.voiceoverMaleToggle = genders[0];
  screen.voiceoverFemaleToggle = genders[1];
  screen.voiceoverContainer = voice;
}

void AddPerformance(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_performance", "Performance");
  AddLabel(card, "settings_performance_text", Theme::kCaption);
  // Whole steps only, up to 3, so a value such as 2.5 can't be picked. The lower end isn't set
  // here.
  screen.performanceSlider = AddSlider(card, {.max = 3, .wholeNumbers = true, .name = "Performance"});
  SceneObject& ends = AddRow(card);
  // The first caption takes the row's spare width and pushes the second to the far side, so the
  // two stand under the ends of the slider.
  Grow(AddLabel(ends, "settings_performance_low", Theme::kCaption));
  AddLabel(ends, "settings_performance_high", Theme::kCaption);
}

// The buttons for signed-in and signed-out users are all added, and none is hidden here. Choosing
// between them is left to whoever holds the fields.
void AddAccount(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_account", "Account");
  // Held to one line, so a long address doesn't push the buttons down.
  screen.logOutUserEmail = AddLabel(card, "", Theme::kCaption.Lines(1));
  screen.loginBtn = AddButton(card, "user_mgt_login", {.icon = "login"});
  screen.signUpBtn = AddButton(card, "user_mgt_sign_up", {.kind = ButtonKind::Secondary, .icon = "account-plus"});
  screen.logOutBtn = AddButton(card, "user_mgt_logout_btn", {.kind = ButtonKind::Secondary, .icon = "logout"});
  screen.deleteUser = AddButton(card, "settings_delete_account", {.kind = ButtonKind::Quiet, .name = "DeleteAccount"});
  // Coloured after the button is made, through its label: the button stays of the quiet kind and
  // only its text warns.
  LabelOf(*screen.deleteUser).color = Theme::kBad;
}

void AddAdvanced(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_advanced", "Advanced");
  screen.sendCrashToggle = AddSwitch(card, "settings_crash_reports");
  screen.localDataStorageToggle = AddSwitch(card, "settings_local_storage");
  // The container is the very object the toggle sits on, so hiding it hides the toggle as well. It
  // is read from the toggle, which must be assigned first. The pairs below work the same way,
  // while the crash report switch gets no container.
  screen.localDataStorageContainer = screen.localDataStorageToggle->Object();
  screen.enableMultiUserToggle = AddSwitch(card, "settings_multi_person");
  screen.enableMultiUserContainer = screen.enableMultiUserToggle->Object();
  screen.sendDataRecordingsToggle = AddSwitch(card, "settings_data_recordings");
  screen.sendDataRecordingsContainer = screen.sendDataRecordingsToggle->Object();
  screen.enableBiometricAuthToggle = AddSwitch(card, "settings_app_lock");
  screen.biometricAuthContainer = screen.enableBiometricAuthToggle->Object();
  screen.developmentLinkToggle = AddSwitch(card, "settings_development_link");
  screen.developmentLinkContainer = screen.developmentLinkToggle->Object();

  // The divider, heading, labels and buttons go into one column, so that hiding it leaves no stray
  // line at the foot of the card.
  SceneObject& recovery = AddColumn(card, {.name = "RecoveryKey", .gap = Theme::kTightGap});
  AddDivider(recovery);
  AddLabel(recovery, "settings_recovery_key", Theme::kBody.Bold());
  // There is a label for each case, with a key and without, and both are added visible. Showing
  // just one is up to the holder of the fields.
  screen.recoverKeyLabelHasKey = AddLabel(recovery, "", Theme::kCaption);
  screen.recoverKeyLabelNotHasKey = AddLabel(recovery, "", Theme::kCaption);
  screen.createRecoveryKeyBtn =
      AddButton(recovery, "settings_create_recovery_key", {.kind = ButtonKind::Secondary, .icon = "key"});
  screen.recoverKeyBtn = AddButton(recovery, "settings_recover_keys", {.kind = ButtonKind::Secondary, .icon = "key"});
  screen.recoverKeyContainer = recovery;
}

void AddAbout(SceneObject& body, screens::SettingsScreenController& screen) {
  SceneObject& card = AddSection(body, "settings_about", "About");
  screen.appIntroBtn = AddLinkRow(card, "settings_app_intro", "play-circle", "AppIntro");
  // Nothing in this file switches this row on again, so it stays hidden until code that holds the
  // field does so.
  screen.appGamifiedIntroBtn = AddLinkRow(card, "settings_gamified_app_intro", "rocket", "GamifiedAppIntro");
  screen.appGamifiedIntroBtn->Object().SetActive(false);  // Until the role is known.
  screen.contactUsBtn = AddLinkRow(card, "settings_contact", "email-outline", "Contact", Theme::kGood);
  screen.policyBtn = AddLinkRow(card, "settings_privacy", "shield", "Privacy", Theme::kGood);
  screen.termsBtn = AddLinkRow(card, "settings_terms", "file-document", "Terms", Theme::kGood);
  screen.debugBtn = AddLinkRow(card, "settings_developer", "wrench", "Developer", Theme::kSecondary);

  // The footer is added to the page body and not to the card, so it comes below the card. It ends
  // the page only as long as this function is called last.
  SceneObject& footer = AddColumn(body, {.name = "Footer", .gap = 0, .align = Alignment::Center});
  screen.userIdTmp = AddLabel(footer, "", Theme::kCaption.Centered().Lines(1));
  // The id label itself becomes the button, so a tap on the text is the tap to copy. The label has
  // to exist first.
  screen.copyUserIdBtn = MakeButton(*screen.userIdTmp);
  screen.versionTmp = AddLabel(footer, "", Theme::kCaption.Centered().Lines(1));
}

}  // namespace

void BuildSettingsScreen(SceneObject& root) {
  // The controller comes first because the helpers below write into its fields.
  auto& screen = root.Add<screens::SettingsScreenController>();
  const Page page = MakePage(root, {.title = "settings_title", .back = true});
  screen.backBtn = page.header.back;
  AddAudio(page.body, screen);
  AddLanguage(page.body, screen);
  AddAccount(page.body, screen);
  // This card and the tour's get only an object and not the controller, so they can't use its
  // fields.
  BuildTherapistLinkCard(AddUiChild(page.body, "TherapistLink"));
  BuildTourCard(AddUiChild(page.body, "Tour"));
  AddPerformance(page.body, screen);
  AddAdvanced(page.body, screen);
  AddAbout(page.body, screen);
}

void BuildDebugScreen(SceneObject& root) {
  auto& screen = root.Add<screens::DebugScreenController>();
  const Page page = MakePage(root, {.title = "debug_title", .back = true});
  screen.backBtn = page.header.back;

  SceneObject& overlays = AddSection(page.body, "debug_overlays", "Overlays");
  screen.fpsToggle = AddSwitch(overlays, "debug_fps");
  screen.debugMetricsToggle = AddSwitch(overlays, "debug_metrics");

  SceneObject& intros = AddSection(page.body, "debug_intros", "Intros");
  screen.openAppIntroBtn = AddLinkRow(intros, "settings_app_intro", "play-circle", "AppIntro");
  // Sits beside the intro row but fills a field of its own; the row only offers the tap, and the
  // reset isn't done here.
  screen.resetOnBoarding = AddLinkRow(intros, "debug_reset_tour", "backup-restore", "ResetTour");

  SceneObject& account = AddSection(page.body, "debug_account", "QuickAccount");
  screen.emailField = AddField(account, "user_mgt_email", {.content = InputContent::Email, .icon = "email-outline"});
  screen.passwordField =
      AddField(account, "user_mgt_password", {.content = InputContent::Password, .icon = "lock-outline"});
  // Two columns, so the two buttons stand side by side under the fields.
  SceneObject& buttons = AddGrid(account, 2);
  // The text keys are those of the settings page's account card; the object names tell these
  // buttons apart from those.
  screen.signUpBtn = AddButton(buttons, "user_mgt_sign_up", {.kind = ButtonKind::Secondary, .name = "QuickSignUp"});
  screen.loginBtn = AddButton(buttons, "user_mgt_login", {.name = "QuickLogin"});

  SceneObject& reset = AddSection(page.body, "debug_reset", "Reset");
  AddLabel(reset, "debug_reset_text", Theme::kCaption);
  screen.clearAllSettingsBtn = AddButton(reset, "debug_reset_button", {.kind = ButtonKind::Danger, .name = "ClearAll"});

  // The race's own frame, without the app around it; its back button starts the app again.
  SceneObject& outside = AddSection(page.body, "debug_outside", "Outside");
  Button& frame = AddLinkRow(outside, "debug_race_frame", "flag-checkered", "RaceFrame");
  // The handler captures nothing, so it doesn't depend on this page or its controller still being
  // there. What `Add` returns is handed to the button to keep, since a local would be gone when
  // this function returns.
  frame.Keep(frame.onClick.Add([] { SceneLoader::Load(kRaceFrameScene); }));
}

}  // namespace orvessa::content
