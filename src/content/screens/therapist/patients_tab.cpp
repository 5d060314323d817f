/*
 * Builds the therapist's patients tab: a list of patients and, beside it under the same root, the
 * detail of one patient, hidden until it is wanted. The builders create objects and store them in
 * the fields of the screen controllers, which decide later what to show; little is decided here
 * beyond what starts hidden. The detail is filled section by section into its first tab, the data
 * pages follow as further tabs, and the guided tour comes last because it reads fields the
 * sections have set. The banner for playing as a patient and the card for linking a therapist are
 * built on roots of their own.
 */
#include "content/kit/kit.h"
#include "content/screens/catalog/catalog_templates.h"
#include "content/screens/progress/progress_templates.h"
#include "content/screens/therapist/therapist_templates.h"
#include "content/screens/therapist/tour_steps.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/popups/loaders.h"
#include "screens/progress/progress_access.h"
#include "screens/therapists/diagnostic_picker_popup.h"
#include "screens/therapists/patient_detail_controller.h"
#include "screens/therapists/patient_list.h"
#include "screens/therapists/playing_as_overlay.h"
#include "screens/therapists/therapist_link.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::content {
namespace {

using screens::PatientDetailController;
using screens::TourTouches;
using enum screens::UseCase;

constexpr Color kActive = Theme::kGood;
constexpr Color kUnlinked = Theme::kPrimary;
constexpr Color kInactive = Theme::kSecondary;

// An empty titleKey gives a card without a heading, as AddActions uses it.
SceneObject& AddSection(Element parent, std::string_view titleKey, std::string name) {
  SceneObject& card = AddCard(parent, {.name = std::move(name), .gap = Theme::kTightGap});
  if (!titleKey.empty()) AddLabel(card, titleKey, Theme::kHeading);
  return card;
}

/// A labelled text field with what is wrong with it beneath.
screens::PatientInputField& AddFormField(Element parent, std::string_view labelKey, std::string_view errorKey,
                                         std::string name, bool year = false) {
  // The group's name is put together before the field takes name by move in the next statement but
  // one, so this order has to stay. "FirstName" gives a column "FirstNameGroup" around a field
  // "FirstName". AddDetailTour counts on this nesting when it climbs from a field to the form.
  SceneObject& column = AddColumn(parent, {.name = name + "Group", .gap = 8});
  AddLabel(column, labelKey, Theme::kCaption);
  InputField& input =
      AddField(column, "", {.content = year ? InputContent::Integer : InputContent::Standard, .name = std::move(name)});
  // Four characters hold a year such as 1987; the other fields keep the default limit.
  if (year) input.characterLimit = 4;
  auto& field = input.Object().Add<screens::PatientInputField>();
  field.inputField = input;
  // Only the chosen arm runs, so the object gets one validator, not both. The first arm is wrapped
  // in a Ref of the base type because the two arms need a common type.
  field.validator = year ? Ref<util::TMPValidator>(input.Object().Add<util::TMPDateFormatValidator>())
                         : input.Object().Add<util::TMPValidator>();
  field.baseColor = Theme::kInk;
  field.errorColor = Theme::kBad;
  Text& hint = AddLabel(column, errorKey, Theme::kCaption.In(Theme::kBad));
  // Hidden from the start, so an untouched form shows no errors. The field gets the hint's object,
  // not its text, as the words are fixed by errorKey and only the visibility changes.
  hint.Object().SetActive(false);
  field.errorHint = hint.Object();
  return field;
}

/// A row that opens a choice, showing what is chosen.
screens::PatientListPickerComponent& AddPickerRow(Element parent, std::string_view titleKey, std::string_view icon,
                                                  std::string name) {
  // The subtitle is a single space because its Text becomes the picker's summary below, and
  // nothing has been chosen yet.
  const ListRow row = AddListRow(parent, {.title = std::string(titleKey),
                                          .subtitle = " ",
                                          .icon = std::string(icon),
                                          .chevron = true,
                                          .name = std::move(name)});
  auto& picker = row.root.Add<screens::PatientListPickerComponent>();
  picker.listBtn = MakeButton(row.root);
  picker.summaryTMP = row.subtitle;
  return picker;
}

// The whole card is the select button. The play and menu buttons lie on top of it with actions of
// their own, and the status menu is a second row of the same card, so opening it makes the card
// taller.
void BuildPatientEntry(SceneObject& root) {
  auto& entry = MakeCard(root, {.name = "Patient", .gap = Theme::kTightGap}).Add<screens::PatientListEntryController>();
  entry.selectButton = MakeButton(root);
  SceneObject& row = AddRow(root, {.name = "Row"});
  AddIconTile(row, "account", Theme::kPrimary);
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 4});
  Grow(texts);
  // The label is created empty and its object named afterwards, since AddLabel is given no name.
  // The controller writes the patient's name into it.
  entry.nameField = AddLabel(texts, "", Theme::kHeading.Plain().Lines(1));
  entry.nameField->Object().name = "Name";
  entry.statusField = AddLabel(texts, "", Theme::kCaption.Bold());
  entry.unlinkedColor = kUnlinked;
  entry.activeColor = kActive;
  entry.inactiveColor = kInactive;
  entry.playAsButton = AddIconButton(row, "play-circle-outline", ButtonKind::Quiet, "PlayAs");
  entry.menuButton = AddIconButton(row, "dots-vertical", ButtonKind::Quiet, "Menu");

  SceneObject& menu = AddRow(root, {.name = "StatusMenu", .padding = Insets{0, 0, Theme::kTightGap, 0}});
  // The spacer takes the free width and pushes the status button to the far end, under the menu
  // button that belongs to it.
  AddSpacer(menu);
  entry.deactivateButton = AddButton(menu, "", {.kind = ButtonKind::Danger, .name = "ChangeStatus"});
  entry.deactivateButtonText = LabelOf(*entry.deactivateButton);
  entry.statusPopup = menu;
  // Hidden only after the button and its label have been handed to the entry, which keeps the row
  // itself as statusPopup to open it.
  menu.SetActive(false);
}

// The add button sits in the footer, outside the scrolling body, so it stays in reach however long
// the list grows.
void BuildPatientList(SceneObject& root, screens::PatientListController& list) {
  const Page page = MakePage(root, {.title = "patients_title"});
  list.addPatientButton = AddButton(page.footer, "patients_add", {.icon = "account-plus", .name = "AddPatient"});

  SceneObject& filters = AddRow(page.body, {.name = "Filters", .gap = Theme::kTightGap});
  list.activeFilterToggle = AddCheckbox(filters, "patients_filter_active");
  list.unlinkedFilterToggle = AddCheckbox(filters, "patients_filter_unlinked");
  list.inactiveFilterToggle = AddCheckbox(filters, "patients_filter_inactive");
  // All three filters start switched on, so no status is left out at first. They are set silently
  // so that building the list does not count as the user changing a filter. The equal Grow splits
  // the row's width between them.
  for (const Ref<Toggle>& filter : {list.activeFilterToggle, list.unlinkedFilterToggle, list.inactiveFilterToggle}) {
    filter->SetOnSilently(true);
    Grow(*filter);
  }
  SceneObject& empty = AddCard(page.body, {.name = "NoPatients"});
  AddHero(empty, "account-multiple-outline", "patients_empty_title", "patients_empty_text");
  // The notice is not hidden here; whether it shows depends on the patients, which only the
  // controller knows.
  list.emptyListNotice = empty;
  list.listContainer = AddColumn(page.body, {.name = "Patients"});
  // The template is the function itself, so no sample row is built here, unlike in
  // BuildDiagnosisPicker.
  list.patientEntryPrefab = BuildPatientEntry;

  // The step reads addPatientButton, so the tour has to come after the footer has been filled.
  auto& tour = AddTourSequence(root);
  AddTourStep(tour, {.id = PatientsAddNew,
                     .key = "tour_patients_add_new",
                     .point = RectOf(*list.addPatientButton),
                     .action = list.addPatientButton});
}

// Used as a template: AddForm stores this function in the detail controller, and nothing of the
// popup exists until it is called with a root.
void BuildDiagnosisPicker(SceneObject& root) {
  auto& picker = root.Add<screens::DiagnosticPickerPopup>();
  root.Add<screens::DisableOnBoardingIfNeeded>();
  const SheetFrame sheet = MakeSheetFrame(root, "patient_diagnosis_picker_title");
  Cover(root);
  picker.cancelBtn = sheet.close;
  SceneObject& rows = AddColumn(sheet.list.content, {.name = "Diagnoses", .gap = 0});
  // One sample row is built into the container and switched off at once. The container therefore
  // starts with one inactive child, which matters to code that counts or walks its children.
  BuildDiagnosisRow(AddUiChild(rows, "Diagnosis"));
  rows.Children().front()->SetActive(false);
  picker.diagnosisTransform = rows;
  picker.doneBtn = AddButton(sheet.footer, "dialog_button_done", {.name = "DiagnosesDone"});
}

// Referral and id share one header object, so the controller can show or hide both at once through
// infoHeader, or each card through its own container field.
void AddIdentity(SceneObject& body, PatientDetailController& detail) {
  SceneObject& header = AddColumn(body, {.name = "Identity", .gap = Theme::kGap});
  detail.infoHeader = header;

  SceneObject& referral = AddSection(header, "patient_referral_title", "Referral");
  AddLabel(referral, "patient_referral_text", Theme::kCaption);
  // The field takes the button's object, not the Button, unlike copyReferralBtn below.
  detail.referralCodeGenerator =
      AddButton(referral, "patient_referral_show",
                {.kind = ButtonKind::Secondary, .icon = "key-variant", .name = "ShowReferralCode"})
          .Object();
  SceneObject& code = AddRow(referral, {.name = "Code"});
  detail.referralCodeField = AddLabel(code, "", Theme::kTitle.Plain().In(Theme::kPrimary));
  detail.referralCodeField->Object().name = "ReferralCode";
  Grow(*detail.referralCodeField);
  detail.copyReferralBtn = AddIconButton(code, "content-copy", ButtonKind::Secondary, "CopyReferralCode");
  // Three levels can be switched separately: the button that asks for the code, the row with the
  // code and its copy button, and the whole card. Hiding the row leaves the title and the
  // explanation in place.
  detail.referralCodeAction = code;
  detail.referralCodeContainer = referral;

  SceneObject& id = AddSection(header, "patient_id_title", "PatientId");
  SceneObject& idRow = AddRow(id, {.name = "IdRow"});
  detail.patientId = AddLabel(idRow, "", Theme::kBody.Plain().In(Theme::kSecondary).Lines(1));
  Grow(*detail.patientId);
  detail.copyIdBtn = AddIconButton(idRow, "content-copy", ButtonKind::Secondary, "CopyId");
  detail.patientIdContainer = id;
}

void AddForm(SceneObject& body, PatientDetailController& detail) {
  SceneObject& form = AddSection(body, "patient_details_title", "Form");
  detail.firstNameInputField = AddFormField(form, "patient_first_name", "patient_first_name_missing", "FirstName");
  detail.lastNameInputField = AddFormField(form, "patient_last_name", "patient_last_name_missing", "LastName");
  // The last argument makes this a year field: whole numbers, four characters and the date
  // validator.
  detail.birthDateInputField =
      AddFormField(form, "patient_year_of_birth", "patient_year_of_birth_invalid", "YearOfBirth", true);

  const ListRow diagnoses = AddListRow(form, {.title = "patient_diagnosis_title",
                                              .subtitle = " ",
                                              .icon = "stethoscope",
                                              .chevron = true,
                                              .name = "Diagnoses"});
  detail.diagnosisSelectorBtn = MakeButton(diagnoses.root);
  detail.diagnosisSummaryTMP = diagnoses.subtitle;
  // The two placeholders go into the parent of the subtitle, so they stand in the same place under
  // the title as the summary. None of the three is hidden here; the controller has to pick the one
  // that fits, or they would show together.
  SceneObject& texts = *diagnoses.subtitle.Object().Parent();
  detail.diagnosisPlaceHolder = AddLabel(texts, "patient_diagnosis_choose", Theme::kCaption).Object();
  detail.diagnosisPlaceHolderNotSelected = AddLabel(texts, "patient_diagnosis_none", Theme::kCaption).Object();
  detail.diagnosticPickerPopupPrefab = BuildDiagnosisPicker;

  detail.dominantHandPicker = AddPickerRow(form, "patient_dominant_hand_title", "hand-pointing-right", "Hand");
  detail.genderPicker = AddPickerRow(form, "patient_gender_title", "account-outline", "Gender");
}

// Both info texts, for creating and for editing a patient, are built, since the same detail page
// serves both cases and the controller chooses between them.
void AddStudy(SceneObject& body, PatientDetailController& detail) {
  SceneObject& study = AddSection(body, "patient_study_title", "Study");
  detail.studyCaseContainer = study;
  detail.studyPatientToggle = AddSwitch(study, "patient_study_toggle");
  detail.studyInfoContainerCreatePatient = AddLabel(study, "patient_study_info_create", Theme::kCaption).Object();
  detail.studyInfoContainerEditPatient = AddLabel(study, "patient_study_info_edit", Theme::kCaption).Object();
  SceneObject& fields = AddColumn(study, {.name = "StudyFields", .gap = Theme::kTightGap});
  detail.studyIdPicker = AddPickerRow(fields, "patient_study_id", "flask-outline", "StudyId");
  detail.participantIdInputField =
      AddFormField(fields, "patient_participant_id", "patient_participant_id_missing", "ParticipantId");
  // Only the column of fields is listed, not the card, so the switch that reveals the fields stays
  // on the screen when they are hidden.
  detail.studyCaseGameObjectsToShow = {fields};
  // The card as a whole starts hidden, and the fields inside stay active. Showing the card alone
  // would therefore show the fields as well, whatever the switch says.
  study.SetActive(false);
}

void AddActions(SceneObject& body, PatientDetailController& detail) {
  SceneObject& card = AddSection(body, "", "Actions");
  // Text, play and stop buttons share one container, so the whole offer can disappear together
  // while the buttons can still be exchanged one for the other.
  SceneObject& play = AddColumn(card, {.name = "PlayAs", .gap = Theme::kTightGap});
  AddLabel(play, "patient_play_as_text", Theme::kCaption);
  detail.playAsBtn = AddButton(play, "patient_play_as", {.icon = "play", .name = "PlayAsPatient"});
  detail.stopPlayingAsBtn = AddButton(play, "patient_stop_playing_as",
                                      {.kind = ButtonKind::Secondary, .icon = "stop", .name = "StopPlayingAs"});
  detail.playAsContainer = play;
  // Wraps a button in a column of its own, stores the button through the reference and returns the
  // column, so both can be assigned in one call. The container's name is built before name is
  // moved into the button: "Delete" gives "DeleteContainer" around "Delete".
  const auto addContainer = [&](std::string_view key, ButtonKind kind, const char* icon, std::string name,
                                Ref<Button>& button) {
    SceneObject& container = AddColumn(card, {.name = name + "Container", .gap = 0});
    button = AddButton(container, key, {.kind = kind, .icon = icon, .name = std::move(name)});
    return Ref<SceneObject>(container);
  };
  // Deactivate and activate are both built and both active here; the controller shows the one that
  // fits the patient's status.
  detail.deactivateBtnContainer = addContainer("app_patient_deactivate_btn_label", ButtonKind::Quiet, "account-minus",
                                               "Deactivate", detail.deactivateBtn);
  detail.activateBtnContainer = addContainer("app_patient_activate_btn_label", ButtonKind::Secondary, "account-check",
                                             "Activate", detail.activateBtn);
  detail.deleteBtnContainer =
      addContainer("app_patient_delete_btn_label", ButtonKind::Danger, "delete", "Delete", detail.deleteBtn);
}

void AddTherapyPlan(SceneObject& body, PatientDetailController& detail) {
  // AddCard is called directly instead of AddSection, because the heading shares its row with the
  // info button.
  SceneObject& card = AddCard(body, {.name = "TherapyPlan", .gap = Theme::kTightGap});
  SceneObject& heading = AddRow(card, {.name = "Heading"});
  Grow(AddLabel(heading, "therapy_plan_section_title", Theme::kHeading));
  detail.therapyPlanInfoBtn = AddIconButton(heading, "information-outline", ButtonKind::Quiet, "TherapyPlanInfo");
  detail.activePlanTmp = AddLabel(card, "", Theme::kBody.Plain());
  detail.activePlanTmp->Object().name = "ActivePlan";
  // The plan's name, the text for no plan and the spinner are three separate objects for three
  // states. None is hidden on its own here; the card that holds them is, until the controller
  // opens it.
  detail.activePlanPlaceHolderTmp = AddLabel(card, "therapy_plan_none", Theme::kCaption).Object();
  detail.therapyPlanLoading = AddSpinner(card).Object();
  detail.therapyPlanBtn = AddButton(card, "therapy_plan_open", {.icon = "clipboard-text", .name = "TherapyPlanOpen"});
  detail.therapyPlanUnassignBtn =
      AddButton(card, "therapy_plan_unassign", {.kind = ButtonKind::Quiet, .name = "TherapyPlanUnassign"});
  detail.therapyPlanOverviewBtn = AddButton(card, "therapy_plan_overview_open",
                                            {.kind = ButtonKind::Quiet, .icon = "history", .name = "TherapyPlans"});
  detail.therapyPlanContainer = card;
  card.SetActive(false);
}

// Every target is read from the controller's fields and dereferenced at once, so all sections and
// the save button have to be built before this runs.
void AddDetailTour(SceneObject& root, const PatientDetailController& detail) {
  auto& tour = AddTourSequence(root);
  // Two steps up from the field: "FirstName" lies in "FirstNameGroup", which lies in the card
  // "Form". The tour points at the first field but highlights the whole form. One more wrapper in
  // AddFormField would make this end at the wrong object.
  const Ref<RectTransform> form = RectOf(*detail.firstNameInputField->Object().Parent()->Parent());
  AddTourStep(tour, {.id = PatientsFillDetails,
                     .key = "tour_patients_fill_details",
                     .point = RectOf(*detail.firstNameInputField),
                     .highlight = {form},
                     .managed = true});
  AddTourStep(tour, {.id = PatientsFillDetailsReady,
                     .key = "tour_patients_fill_details_ready",
                     .point = RectOf(*detail.doneNewPatient),
                     .action = detail.doneNewPatient});
  // This step only explains, so it accepts no touches, and it follows the step of the save button.
  AddTourStep(tour, {.id = PatientsReferral,
                     .key = "tour_patients_referral",
                     .point = RectOf(*detail.referralCodeContainer),
                     .touches = TourTouches::None,
                     .after = {PatientsFillDetailsReady}});
  AddTourStep(tour, {.id = PatientsTherapy,
                     .key = "tour_patients_therapy",
                     .point = RectOf(*detail.therapyPlanBtn),
                     .action = detail.therapyPlanBtn});
  // Back from the plan's editor.
  AddTourStep(tour, {.id = PatientsTherapyInfo,
                     .key = "tour_patients_therapy_info",
                     .point = RectOf(*detail.therapyPlanContainer),
                     .touches = TourTouches::None,
                     .after = {PatientsTherapySave}});
  // PatientsTherapySave belongs to the tour of the plan editor, not to this sequence. The steps
  // that name it in after connect the two screens, so renaming or dropping that step there affects
  // this tour too.
  AddTourStep(tour, {.id = PatientsTherapyInfoUnassign,
                     .key = "tour_patients_therapy_unassign",
                     .point = RectOf(*detail.therapyPlanUnassignBtn),
                     .touches = TourTouches::None,
                     .after = {PatientsTherapySave}});
  AddTourStep(tour, {.id = PatientsTherapyPlayAs,
                     .key = "tour_patients_play_as",
                     .point = RectOf(*detail.playAsBtn),
                     .action = detail.playAsBtn,
                     .after = {PatientsTherapySave}});
}

/// A tab of the patient detail, with its button on the bar; gives the column of its panel.
SceneObject& AddDetailTab(screens::TabBarController& tabs, SceneObject& bar, SceneObject& body, std::string_view key,
                          std::string name) {
  // The name is used here before it is moved into the panel below: "Details" gives a face
  // "DetailsTab" on the bar and a panel "Details" in the body.
  SceneObject& face = AddColumn(bar, {.name = name + "Tab", .gap = 0, .align = Alignment::Center});
  // Every face grows alike, so the tabs divide the bar's width among themselves.
  Grow(face);
  LayoutOf(face).minHeight = Theme::kTouchSize;
  auto& button = face.Add<screens::TabBarButton>();
  button.appAccentColor = Theme::kPrimary;
  button.tabLabelTMP = AddLabel(face, key, Theme::kBody.Bold());
  SceneObject& panel = AddColumn(body, {.name = std::move(name), .gap = Theme::kGap});
  // Button and panel are stored as a pair in the order of the calls, which is also their order on
  // the bar. The caller may read the new pair through tabs.back() right after this.
  tabs.tabs.push_back({button, panel.Add<screens::TabBarPanel>()});
  return panel;
}

// No title is passed to the page; the controller gets the title's text instead, as the words
// depend on the patient and the mode. Edit, cancel and done are all built active, and it is for
// the controller to choose among them.
void BuildPatientDetail(SceneObject& root, PatientDetailController& detail) {
  const Page page = MakePage(root, {.back = true});
  detail.backBtn = page.header.back;
  detail.screenTitle = page.header.title;
  detail.editBtn = AddIconButton(page.header.actions, "pencil", ButtonKind::Quiet, "Edit");
  detail.cancelBtn = AddIconButton(page.header.actions, "close", ButtonKind::Quiet, "Cancel");
  detail.doneBtn = AddIconButton(page.header.actions, "check", ButtonKind::Primary, "Done");
  detail.loadingSpinner = AddSpinner(page.header.actions).Object();

  // The details are the first tab; pages of the patient's data follow it.
  auto& tabs = root.Add<screens::TabBarController>();  // On the root, which stays active while the bar hides.
  SceneObject& bar = AddRow(page.body, {.name = "Tabs", .gap = 0, .color = Theme::kSurface});
  detail.tabsComponent = tabs;
  detail.tabBar = bar;
  // The sections appear on the tab in the order of these calls. Each writes different fields of
  // the controller, so they can be rearranged as long as all come before AddDetailTour.
  SceneObject& details = AddDetailTab(tabs, bar, page.body, "patient_tab_details", "Details");
  AddIdentity(details, detail);
  AddForm(details, detail);
  AddStudy(details, detail);
  AddTherapyPlan(details, detail);
  AddActions(details, detail);
  auto& access = root.Add<screens::ProgressAccess>();
  for (const ProgressPage& entry : ProgressPages()) {
    SceneObject& panel = AddDetailTab(tabs, bar, page.body, entry.tabKey, entry.name);
    // back() is the tab that the line above has just added, so nothing may add another tab in
    // between. Only the button's object is tied to the flag; the panel is not listed.
    access.pages.push_back({tabs.tabs.back().button->Object(), entry.flag});
    entry.build(panel, level::ScreenDataType::Patient, false);
    // The PatientPage is put on the panel by entry.build, so this has to follow it. The details
    // tab has no entry here, which shifts the numbers by one: detail.pages[0] belongs to
    // tabs.tabs[1].
    detail.pages.push_back(panel.Get<screens::PatientPage>());
  }

  // Button and spinner share a stack, so the spinner lies over the button instead of beside it.
  SceneObject& save = AddStack(page.footer, {.name = "SaveNew"});
  detail.doneNewPatient = AddButton(save, "patient_save_new", {.icon = "check", .name = "SavePatient"});
  SceneObject& spinner = AddSpinner(save, Theme::kSurface).Object();
  // The stack would otherwise size and place the spinner like the button. Ignoring the layout and
  // setting both anchors to 0.5 pins it to the middle at its own size.
  spinner.Add<LayoutElement>().ignoreLayout = true;
  RectOf(spinner).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  detail.loadingNewPatientSpinner = spinner;
  AddDetailTour(root, detail);
}

}  // namespace

// List and detail are siblings under the tab's root, each with a controller on its own object, and
// the screen's controller knows both. Each controller is stored first and then passed on, so the
// builders fill the same instance the screen uses.
void BuildPatientsTab(SceneObject& root, screens::MainScreenController& mainScreen) {
  auto& screen = root.Add<screens::PatientScreenUiController>();
  screen.mainScreenController = mainScreen;
  SceneObject& list = AddUiChild(root, "PatientList");
  screen.listController = list.Add<screens::PatientListController>();
  BuildPatientList(list, *screen.listController);
  SceneObject& detail = AddUiChild(root, "PatientDetail");
  screen.detailController = detail.Add<PatientDetailController>();
  BuildPatientDetail(detail, *screen.detailController);
  // The list stays active, so it is what the tab shows first. The detail is switched off only when
  // it is complete.
  detail.SetActive(false);
}

void BuildPlayingAsBanner(SceneObject& root) {
  // The banner shows and hides its own object, which takes no room while hidden.
  auto& overlay = MakeColumn(root, {.gap = 0}).Add<screens::PlayingAsOverlay>();
  SceneObject& banner = AddBanner(root, {.name = "PlayingAsBanner"});
  SceneObject& row = AddRow(banner, {.name = "Row"});
  AddIcon(row, "account-switch", Theme::kSurface);
  overlay.label = AddLabel(row, "", Theme::kHeading.In(Theme::kSurface).Plain().Lines(2));
  overlay.label->Object().name = "PlayingAsLabel";
  // The label takes the width that the icon and the stop button leave, and a long name can wrap
  // onto a second line.
  Grow(*overlay.label);
  overlay.stopSessionBtn =
      AddButton(row, "playing_as_stop", {.kind = ButtonKind::Surface, .icon = "stop", .name = "StopPlayingAs"});
  overlay.panel = root;
}

// The root is the card, and the controller sits on it. The button for entering a code and the row
// that confirms the link are both built active; the controller gets each in its own field to
// switch between them.
void BuildTherapistLinkCard(SceneObject& root) {
  auto& link =
      MakeCard(root, {.name = "TherapistLink", .gap = Theme::kTightGap}).Add<screens::TherapistLinkController>();
  AddLabel(root, "therapist_link_title", Theme::kHeading);
  AddLabel(root, "therapist_link_text", Theme::kCaption);
  link.enterCodeBtn = AddButton(root, "therapist_link_enter",
                                {.kind = ButtonKind::Secondary, .icon = "key-variant", .name = "EnterTherapistCode"});
  SceneObject& linked = AddRow(root, {.name = "Linked"});
  AddIcon(linked, "account-check", Theme::kGood);
  Grow(AddLabel(linked, "therapist_link_linked", Theme::kBody));
  link.linkedInfo = linked;
}

}  // namespace orvessa::content
