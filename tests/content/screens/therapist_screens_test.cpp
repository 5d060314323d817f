/*
 * Plays the therapist's side of the app end to end: patients are added and edited in their form,
 * plans are built in pickers and saved, and the guided tour runs on top, while the test backend is
 * read directly to see what was stored. The fixture becomes a therapist, waits for the encryption
 * keys and opens the last tab, so a test starts at the patient list. Adding a patient leaves that
 * patient's detail screen open, which is where many tests go on. Settle stands between an action
 * that reaches the backend and the checks on its result.
 */
#include "app/crypto/crypto_manager.h"
#include "app/preferences/app_preferences.h"
#include "catalog/localization/localization_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "platform/device/device.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/onboarding/onboarding.h"
#include "screens/plans/games_picker_popup.h"
#include "screens/plans/plan_picker_popup.h"
#include "screens/plans/skills_picker_popup.h"
#include "screens/plans/therapy_plan_controller.h"
#include "screens/plans/therapy_plan_details_controller.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/therapists/patient_detail_controller.h"
#include "screens/therapists/patient_list.h"
#include "screens/therapists/playing_as_overlay.h"
#include "screens/therapists/therapist_link.h"
#include "screens/widgets/tab_bar.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using people::PatientDataManager, people::TrainingPlanManager;
using testing::ElementsAre;

class TherapistScreensTest : public test::ScreensTest {
 protected:
  TherapistScreensTest() {
    LaunchToMainScreen();
    BecomeTherapist();
    // The keys have to exist before a patient is added, since part of each patient is stored
    // encrypted.
    EXPECT_TRUE(RunUntil([] { return app::CryptoManager::Instance()->HasKeys(); }));
    Press(*Scene::Find<MainScreenController>()->tabBarController->tabs.back().button);
  }

  // Fires the click handler directly, without a pointer, but only for a button that a user could
  // press. A failed ASSERT here leaves this helper alone, not the calling test, which then runs on
  // without the click. The 0.3 seconds that pass afterwards matter to tests that look at an
  // animation or at a request still under way.
  static void Press(Button& button) {
    ASSERT_TRUE(button.IsInteractable() && button.Object().IsActive()) << button.Object().name;
    button.onClick.Notify();
    RunFor(0.3);
  }
  static PatientListController& List() { return *Scene::Find<PatientListController>(); }
  // Inactive objects are included, so the detail screen is found even while it is hidden behind
  // the list.
  static PatientDetailController& Detail() { return *Scene::Find<PatientDetailController>(Inactive::Include); }
  static void Fill(const Ref<PatientInputField>& field, std::string_view text) {
    field->inputField->SetText(text);
    RunFor(0.1);
  }
  // Gives the names in the order of the list's children, leaving out entries that are switched off
  // themselves.
  static std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& entry : List().listContainer->Children()) {
      if (entry->IsActiveSelf()) names.push_back(entry->Get<PatientListEntryController>().nameField->GetText());
    }
    return names;
  }
  /// Ada Lee, born 1990, with two diagnoses that the database does not know.
  void AddAda() { AddNamed("Ada", "Lee"); }
  // Fills the form from the list screen and ends on the new patient's detail screen, so a caller
  // that wants to add another must go back first. The year is entered last and twice: with
  // everything else filled in, 1899 keeps the button disabled and 1990 enables it, so the year
  // alone decides. The diagnoses skip their picker and go straight to its completion handler.
  void AddNamed(std::string_view first, std::string_view last) {
    Press(*List().addPatientButton);
    Fill(Detail().firstNameInputField, first);
    Fill(Detail().lastNameInputField, last);
    Fill(Detail().birthDateInputField, "1899");
    Detail().OnDiagnosisSelectionDone({"a", "b"});
    RunFor(0.1);
    EXPECT_FALSE(Detail().doneNewPatient->IsInteractable());
    Fill(Detail().birthDateInputField, "1990");
    EXPECT_TRUE(Detail().doneNewPatient->IsInteractable());
    Press(*Detail().doneNewPatient);
    Settle();
  }
  static cloud::Map Patients(const test::TestBackend& backend) { return backend->Dump(UserPath() + "/PatientData"); }
  /// What a save changes, but for the vault, which is encrypted afresh each time.
  static cloud::Map Details(const test::TestBackend& backend) {
    cloud::Map patients;
    for (const auto& [path, fields] : Patients(backend)) {
      cloud::Map details = fields.AsMap();
      details.erase("vault");
      patients[path] = std::move(details);
    }
    return patients;
  }
};

TEST_F(TherapistScreensTest, ANewPatientIsStoredEncryptedAndListedByName) {
  AddAda();
  const cloud::Map stored = Patients(server);
  ASSERT_EQ(stored.size(), 1u);
  const cloud::Map& patient = stored.begin()->second.AsMap();
  // The list of diagnoses is stored as a map whose keys are the positions, counted from 0.
  EXPECT_EQ(cloud::ToJson(patient.at("diagnosis")), R"({"0":"a","1":"b"})");
  // Only a year was typed; it is stored as the first of January of that year, in UTC.
  EXPECT_EQ(patient.at("birthdate"), DateTime::FromUtc({1990, 1, 1}));
  EXPECT_EQ(patient.at("status"), "Unlinked");
  EXPECT_TRUE(patient.at("vault").TryGet<cloud::Map>());
  // Searches everything the backend holds, not just the patient, for the first name in plain text.
  EXPECT_FALSE(Contains(cloud::ToJson(server->Dump()), "Ada"));
  EXPECT_EQ(Detail().screenTitle->GetText(), "Ada Lee");
  EXPECT_EQ(Detail().diagnosisSummaryTMP->GetText(), "a, b");

  Press(*Detail().backBtn);
  EXPECT_THAT(ListedNames(), ElementsAre("Ada Lee"));
}

TEST_F(TherapistScreensTest, TheListOrdersNamesAsReadersDoNotByTheirBytes) {
  // Sorting by bytes would give Zoe, ada, Émile, as "Z" is 0x5A, "a" is 0x61 and "É" starts with
  // 0xC3. Sorting by last name would give that same order, so the expected result also shows that
  // the first name counts first.
  for (const auto& [first, last] : {std::pair("Zoe", "Adler"), {"Émile", "Roux"}, {"ada", "Byron"}}) {
    AddNamed(first, last);
    Press(*Detail().backBtn);
  }
  EXPECT_THAT(ListedNames(), ElementsAre("ada Byron", "Émile Roux", "Zoe Adler"));
}

TEST_F(TherapistScreensTest, APatientsProgressTabsShowAsTheRoleAllows) {
  AddAda();
  // Reads the tabs afresh on each call, so the same open screen can be checked after each change
  // of the role.
  const auto shown = [] {
    std::vector<std::string> names;
    for (const TabBarController::Tab& tab : Detail().tabsComponent->tabs)
      if (tab.button->Object().IsActiveSelf()) names.push_back(tab.panel->Object().name);
    return names;
  };
  EXPECT_THAT(shown(), ElementsAre("Details", "Statistics", "Activity", "Insights"));
  // The tabs follow at once, without reopening the screen. Details stays whatever the list holds,
  // and the single entry StatisticsScreen below brings both Statistics and Activity.
  SetRoleList("featureFlagAL", {"InsightScreen"});
  EXPECT_THAT(shown(), ElementsAre("Details", "Insights"));
  SetRoleList("featureFlagAL", {"StatisticsScreen"});
  EXPECT_THAT(shown(), ElementsAre("Details", "Statistics", "Activity"));
}

TEST_F(TherapistScreensTest, CancelAndAFailedSaveLeaveTheListedPatientAsItWas) {
  AddAda();
  const cloud::Map before = Details(server);
  // The very object on screen is held here, so that a failed save which had already written into
  // it would show.
  const people::PatientPtr listed = Detail().Patient();

  // A cancelled edit, whose choices must not come back with the next save.
  Press(*Detail().editBtn);
  Detail().genderPicker->OnSelectionCompleted("Male");
  Detail().OnDiagnosisSelectionDone({"c"});
  Fill(Detail().firstNameInputField, "Eve");
  Press(*Detail().cancelBtn);
  EXPECT_EQ(Detail().firstNameInputField->Text(), "Ada");
  EXPECT_EQ(Detail().genderPicker->GetSelectedValue(), "None");
  // Saves without entering anything. Had the cancelled gender or diagnosis been kept aside, this
  // save would send it, and the stored details would differ from those taken before.
  Press(*Detail().editBtn);
  Press(*Detail().doneBtn);
  Settle();
  EXPECT_EQ(Details(server), before);

  // A save that the backend never gets changes neither the patient on screen nor the list.
  SetOffline(true);
  Press(*Detail().editBtn);
  Fill(Detail().lastNameInputField, "Lovelace");
  Press(*Detail().doneBtn);
  Settle();
  EXPECT_EQ(listed->lastName, "Lee");
  // A failed save of an edit is logged with this text too, not only a failed creation.
  EXPECT_EQ(log.TakeErrors("Failed to create patient"), 1);
  log.TakeErrors("");
  SetOffline(false);
}

TEST_F(TherapistScreensTest, AnEntryWhoseDeletionFailedCanBeUsedAgain) {
  AddAda();
  Press(*Detail().backBtn);
  // The same entry is used for both attempts, as the point is that the failed one does not leave
  // it blocked.
  auto& entry = List().listContainer->Children().front()->Get<PatientListEntryController>();
  SetOffline(true);
  Press(*entry.menuButton);
  Press(*entry.deactivateButton);
  EXPECT_TRUE(Shows("Ada Lee and all of their plans and results will be deleted for good."));
  Press(Screen<BaseDialogController>()->PositiveButton());
  Settle();
  EXPECT_EQ(log.TakeErrors("Failed to delete"), 1);
  log.TakeErrors("");
  EXPECT_TRUE(entry.Interactable());
  // The patient is still stored after the refusal.
  EXPECT_EQ(Patients(server).size(), 1u);

  SetOffline(false);
  Press(*entry.menuButton);
  Press(*entry.deactivateButton);
  Press(Screen<BaseDialogController>()->PositiveButton());
  Settle();
  EXPECT_TRUE(Patients(server).empty());
  EXPECT_TRUE(ListedNames().empty());
}

TEST_F(TherapistScreensTest, AnEntryThatGoesWhileItsDeletionWaitsHearsTheAnswerSafely) {
  AddAda();
  Press(*Detail().backBtn);
  auto& entry = List().listContainer->Children().front()->Get<PatientListEntryController>();
  SetOffline(true);
  Press(*entry.menuButton);
  Press(*entry.deactivateButton);
  // The click is fired without Press, because Press lets 0.3 seconds pass and the answer could
  // arrive before the entry is destroyed.
  Screen<BaseDialogController>()->PositiveButton().onClick.Notify();
  // The list is rebuilt while the answer is on its way; the refusal then reaches an entry that is gone.
  ASSERT_EQ(log.TakeErrors("Failed to delete"), 0);
  // Destroys the object within the call, so the reference to the entry is dead from here on and
  // must not be used again.
  entry.Object().DestroyNow();
  Settle();
  // The failure is still reported, once, although the entry that asked for the deletion no longer
  // exists.
  EXPECT_EQ(log.TakeErrors("Failed to delete"), 1);
  log.TakeErrors("");
  EXPECT_EQ(Patients(server).size(), 1u);
  SetOffline(false);
}

TEST_F(TherapistScreensTest, APlanIsMadeFromSkillsSavedAndEditedOnACopy) {
  AddAda();
  const people::PatientPtr patient = Detail().Patient();
  // A null plan opens the editor on a new one, which starts with the default title and slider
  // values checked below.
  Stack().OpenTherapyPlanDetails(patient, nullptr, false);
  RunFor(0.5);
  auto& editor = *Screen<TherapyPlanDetailsController>();
  EXPECT_EQ(editor.WorkingPlan()->title, "Training Plan");
  EXPECT_EQ(editor.daysSlider->Value(), 7);
  EXPECT_EQ(editor.durationSlider->Value(), 15);
  EXPECT_EQ(editor.minDifficultySlider->Value(), 1);
  // There is nothing to save until the plan has games, and those come from the skills chosen next.
  EXPECT_FALSE(editor.saveBtn->IsInteractable());

  editor.OpenSkills();
  RunFor(0.3);
  auto& skills = *Scene::Find<SkillsPickerPopup>();
  EXPECT_FALSE(skills.doneBtn->IsInteractable());
  Ref<SkillListItem> first = skills.skills->Children().front()->Get<SkillListItem>();
  // Giving one skill a priority is enough to enable the popup's button, which Press requires.
  first->priority->OnPrioritySelected(Priority::High);
  Press(*skills.doneBtn);
  ASSERT_FALSE(editor.WorkingPlan()->games.empty());
  EXPECT_FALSE(editor.WorkingPlan()->levels.empty());
  // Lets the editor take in the new games and enable its save button before Press checks it.
  RunFor(0.1);
  Press(*editor.saveBtn);
  Settle();
  EXPECT_FALSE(Screen<TherapyPlanDetailsController>());
  const people::TrainingPlanPtr active = patient->DefaultTraining();
  ASSERT_TRUE(active);

  // A parameter changed in the games picker and then cancelled stays out of the plan.
  Stack().OpenTherapyPlanDetails(patient, active, false);
  RunFor(0.5);
  auto& again = *Screen<TherapyPlanDetailsController>();
  // A copy by value, so it keeps the games as they were and can be compared with both the editor's
  // plan and the active one.
  const auto settings = again.WorkingPlan()->games;
  again.OpenGames();
  RunFor(0.3);
  auto& games = *Scene::Find<GamesPickerPopup>();
  const Ref<GameListItem> game = games.gamesTransform->Children().front()->Get<GameListItem>();
  const std::string gameId = game->Game()->id;
  const auto& gameSettings = settings.at(gameId).settings;
  ASSERT_FALSE(gameSettings.empty());
  // Takes the first parameter that offers more than one choice and selects its last one.
  // Parameters with a single choice are passed over, since they could not be changed.
  for (const Ref<SceneObject>& control : game->gameParams->Children()) {
    if (const auto choice = control->Find<level::MultiToggleController>(); choice && choice->Toggles().size() > 1) {
      choice->SetValue(choice->Toggles().back().value);
      break;
    }
  }
  Press(*games.cancelBtn);
  // The cancelled change may appear neither in the editor's working plan nor in the patient's
  // active plan, which are separate objects.
  EXPECT_EQ(again.WorkingPlan()->games, settings);
  EXPECT_FALSE(again.PlanContentChanged());
  EXPECT_EQ(active->games, settings);

  // Changes to the active plan are confirmed, and make a new plan; the old one is archived.
  again.minDifficultySlider->SetValue(3);
  Press(*again.saveBtn);
  Press(Screen<BaseDialogController>()->PositiveButton());
  Settle();
  // The pointer taken earlier still refers to the old plan, while DefaultTraining() now gives the
  // new one with difficulty 3. Both are stored, hence two documents.
  EXPECT_TRUE(active->IsArchived());
  EXPECT_EQ(patient->DefaultTraining()->minDifficulty, 3);
  EXPECT_EQ(server->Dump(UserPath() + "/PatientData/" + patient->GetRefId() + "/TrainingPlans").size(), 2u);
}

TEST_F(TherapistScreensTest, DeletingANeverSavedPlanOnlyCloses) {
  AddAda();
  Stack().OpenTherapyPlanDetails(Detail().Patient(), nullptr, false);
  RunFor(0.5);
  // Calls the handler directly. As the plan was never stored there is nothing to confirm, so the
  // editor closes and no dialog opens.
  Screen<TherapyPlanDetailsController>()->OnDeleteClicked();
  RunFor(0.5);
  EXPECT_FALSE(Screen<TherapyPlanDetailsController>());
  EXPECT_FALSE(Screen<BaseDialogController>());
}

TEST_F(TherapistScreensTest, ThePlansScreenEndsTheActivePlanOnlyOnceStoredAndStartsANewOneFromAnEarlierOne) {
  AddAda();
  // A patient whom the backend never made: it refuses to end their plan, which stays, as does the way to end it.
  const auto ghost = std::make_shared<people::PatientViewModel>(people::PatientViewModel{.refId = "ghost"});
  server->Put(UserPath() + "/PatientData/ghost/TrainingPlans/kept",
              cloud::ToFields(people::TrainingPlan{.title = "Kept"}));
  Stack().OpenTherapyPlan(ghost, false);
  Settle();
  auto& refused = *Screen<TherapyPlanController>();
  // Checked with ASSERT, since the button pressed next is there only for an active plan.
  ASSERT_TRUE(refused.IsThereActivePlan());
  Press(*refused.unassignBtn);
  Settle();
  EXPECT_EQ(log.TakeErrors("Failed to unassign plan"), 1);
  EXPECT_TRUE(refused.IsThereActivePlan());
  EXPECT_TRUE(refused.unassignBtn->IsInteractable());
  EXPECT_EQ(refused.plans->Children().size(), 1u);
  Stack().CloseTherapyPlan(false);
  Settle();

  // The detail screen underneath still shows Ada, whose plans are opened next by the button a
  // therapist would use.
  const people::PatientPtr patient = Detail().Patient();
  Press(*Detail().therapyPlanOverviewBtn);
  Settle();
  auto& plans = *Screen<TherapyPlanController>();
  // Reads the rows anew on each call, so it follows the screen as plans come and go.
  const auto rows = [&] {
    std::vector<std::string> titles;
    for (const Ref<SceneObject>& row : plans.plans->Children()) {
      titles.push_back(row->Get<PlanListItem>().title->GetText());
    }
    return titles;
  };
  EXPECT_EQ(plans.screenTitle->GetText(), "Ada Lee");
  EXPECT_FALSE(plans.IsThereActivePlan());
  EXPECT_TRUE(plans.activePlanPlaceHolderTmp->IsActiveSelf());
  EXPECT_FALSE(plans.unassignBtn->Object().IsActiveSelf());
  EXPECT_FALSE(plans.earlierPlansBtn->Object().IsActiveSelf());
  EXPECT_TRUE(rows().empty());

  // A plan saved elsewhere, such as in the editor above this screen, shows at once.
  Await(TrainingPlanManager::Instance()->AddTrainingPlan(
      patient, std::make_shared<people::TrainingPlan>(people::TrainingPlan{.title = "Balance"})));
  // Only a moment passes and the screen is not reopened, so the new row must come from the screen
  // following the patient's plans.
  RunFor(0.1);
  EXPECT_THAT(rows(), ElementsAre("Balance"));
  EXPECT_FALSE(plans.activePlanPlaceHolderTmp->IsActiveSelf());

  Press(*plans.unassignBtn);
  Settle();
  EXPECT_FALSE(plans.IsThereActivePlan());
  EXPECT_FALSE(patient->DefaultTraining());
  EXPECT_TRUE(rows().empty());
  // The ended plan is not lost: it leaves the rows of active plans and becomes the one earlier
  // plan.
  ASSERT_EQ(plans.EarlierPlans().size(), 1u);

  // An earlier plan is the start of a new one, and stays archived itself.
  Press(*plans.earlierPlansBtn);
  auto& picker = *Scene::Find<PlanPickerPopup>();
  ASSERT_EQ(picker.plans->Children().size(), 1u);
  auto& earlier = picker.plans->Children().front()->Get<PlanListItem>();
  EXPECT_EQ(earlier.title->GetText(), "Balance");
  Press(*earlier.listButton);
  // Choosing a plan closes the picker and opens the editor.
  EXPECT_FALSE(Scene::Find<PlanPickerPopup>());
  auto& editor = *Screen<TherapyPlanDetailsController>();
  EXPECT_EQ(editor.WorkingPlan()->title, "Balance");
  // The title is taken over but the plan counts as new, so the delete below discards a plan that
  // was never stored.
  EXPECT_TRUE(editor.IsNewPlan());
  editor.OnDeleteClicked();
  RunFor(0.5);
  EXPECT_TRUE(plans.EarlierPlans().front()->IsArchived());
  const cloud::Map stored = server->Dump(UserPath() + "/PatientData/" + patient->GetRefId() + "/TrainingPlans");
  // Still one document: the archived plan was neither removed nor brought back, and the discarded
  // one left no trace.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.begin()->second.AsMap().at("status"), "Archived");
}

TEST_F(TherapistScreensTest, TheBannerShowsTheFirstNameAsItIsStored) {
  // The banner is hidden until someone plays as a patient, so the search has to include inactive
  // objects.
  const auto& banner = *Scene::Find<PlayingAsOverlay>(Inactive::Include);
  const struct {
    // An empty first name gives an empty label and does not fall back to the last name. Tags in a
    // name are kept as plain characters of the text.
    std::string first, last, shown;
  } cases[] = {{"Ada", "Lee", "Ada"}, {"", "Lee", ""}, {"<b>Zoe</b>", "", "<b>Zoe</b>"}};
  for (const auto& [first, last, shown] : cases) {
    auto patient = std::make_shared<people::PatientViewModel>();
    patient->firstName = first;
    patient->lastName = last;
    patient->refId = "bbf2dead374654cbb32a";
    Await(PatientDataManager::Instance()->PlayAsPatient(patient));
    RunFor(0.1);
    EXPECT_TRUE(banner.panel->IsActiveSelf());
    EXPECT_EQ(banner.label->GetText(), shown);
    // Null ends playing as a patient and hides the panel, so each case starts from a hidden
    // banner.
    Await(PatientDataManager::Instance()->PlayAsPatient(nullptr));
    RunFor(0.1);
    EXPECT_FALSE(banner.panel->IsActiveSelf());
  }
}

TEST_F(TherapistScreensTest, ThePatientsOwnAccountJoinsByTheCodeAndNobodyElseWithIt) {
  AddAda();
  // All three are read before the logout, since UserPath() and the detail screen follow the
  // account that is logged in.
  const std::string code = Detail().Patient()->referralCode;
  const std::string patient = UserPath() + "/PatientData/" + Detail().Patient()->GetRefId();
  const std::string therapist = UserPath();
  Await(Users().Logout());
  RestartProcess();
  LaunchToMainScreen();
  // Makes sure that another account is in use; otherwise the therapist would be joining their own
  // patient.
  ASSERT_NE(UserPath(), therapist);

  Stack().OpenSettings(false);
  RunFor(0.5);
  TherapistLinkController& link = *Scene::Find<TherapistLinkController>();
  // Needs the button for entering a code to be usable, so any earlier message must be closed
  // first.
  const auto enter = [&](std::string_view typed) {
    Press(*link.enterCodeBtn);
    BaseDialogController& dialog = *Screen<BaseDialogController>();
    dialog.inputTmp->SetText(typed);
    RunFor(0.1);
    Press(dialog.PositiveButton());
    Settle();
  };
  enter("BCDFGHJKMPQRTVWX");
  EXPECT_TRUE(Shows(catalog::LocalizationManager::GetLocalizedStringForKey("therapist_link_unknown_code")));
  // An unknown code leaves the patient untouched.
  EXPECT_EQ(server.Field(patient, "status"), "Unlinked");
  Press(Screen<BaseDialogController>()->PositiveButton());

  // The code is accepted in lower case too.
  enter(ToLower(code));
  EXPECT_EQ(server.Field(patient, "status"), "Active");
  // The link is kept on both sides: the patient's record becomes active, and the patient's own
  // account names the therapist by refId.
  EXPECT_EQ(server.Field(UserPath(), "referrerId"), server.Field(therapist, "refId"));
  EXPECT_TRUE(link.linkedInfo->IsActive());
  EXPECT_FALSE(link.enterCodeBtn->Object().IsActive());
  EXPECT_FALSE(log.Has(code));
}

TEST_F(TherapistScreensTest, TheTourEndsAtOnceForATherapistWhosePatientHasAPlanAndNeverShowsToAPatient) {
  const auto& tour = *OnBoardingManager::Instance();
  EXPECT_TRUE(tour.visuals->IsActiveSelf());
  EXPECT_FALSE(OnBoardingManager::IsOnBoardingCompleted());
  AddAda();
  // The plan must be stored before the restart, because the tour is judged anew from what the next
  // launch finds.
  Await(TrainingPlanManager::Instance()->AddTrainingPlan(
      Detail().Patient(), std::make_shared<people::TrainingPlan>(people::TrainingPlan{.title = "Plan"})));
  RestartProcess();
  LaunchToMainScreen();
  Settle();
  EXPECT_TRUE(OnBoardingManager::IsOnBoardingCompleted());
  EXPECT_FALSE(OnBoardingManager::Instance()->visuals->IsActiveSelf());

  // Another account on this device: a patient's.
  Await(Users().Logout());
  RestartProcess();
  LaunchToMainScreen();
  // Puts a step back to not done, so that the tour cannot stay hidden merely because this step was
  // already completed on the device.
  app::AppPreferences::SetBool(OnBoardingManager::GetPreferencesKeyForUseCase(UseCase::HomeAllSet), false);
  Settle();
  EXPECT_FALSE(OnBoardingManager::IsAllowed());
  EXPECT_FALSE(OnBoardingManager::Instance()->visuals->IsActiveSelf());
  EXPECT_EQ(OnBoardingManager::Instance()->currentOnBoardingUseCase, UseCase::None);
}

TEST_F(TherapistScreensTest, EachStepFadesInOverTheDimmingAndSkippingShrinksTheTourAway) {
  auto& tour = *OnBoardingManager::Instance();
  SceneObject& bubble = tour.dynamicTextBubble->Object();
  SceneObject& skip = tour.skipOnBoardingBtn->Object();
  const CanvasGroup& dim = *tour.tutorialFadeImage->group;
  // Long enough for the first step to finish its entrance; the values checked next are those of a
  // tour at rest.
  RunFor(1.5);
  ASSERT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsAddNew);
  EXPECT_FALSE(tour.IsAnimating());
  EXPECT_FLOAT_EQ(dim.alpha, 0.8f);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(skip.LocalScale().x, 1);

  // The next step: the old bubble shrinks and the dimming clears before the new one comes.
  Press(*List().addPatientButton);
  // Press lets just 0.3 seconds pass, too short for the change of steps to end, so these checks
  // catch it under way.
  EXPECT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsFillDetails);
  EXPECT_TRUE(tour.IsAnimating());
  EXPECT_LT(dim.alpha, 0.8f);
  RunFor(1.5);
  EXPECT_FALSE(tour.IsAnimating());
  EXPECT_FLOAT_EQ(dim.alpha, 0.8f);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1);

  tour.Skip();
  RunFor(0.1);
  // After 0.1 seconds the button is between full size and nothing, and the tour still counts as
  // showing. By 0.4 seconds both are over and the visuals are switched off.
  EXPECT_TRUE(tour.IsShowing());
  EXPECT_GT(skip.LocalScale().x, 0);
  EXPECT_LT(skip.LocalScale().x, 1);
  RunFor(0.3);
  EXPECT_FALSE(tour.IsShowing());
  EXPECT_FALSE(tour.visuals->IsActiveSelf());
  EXPECT_FLOAT_EQ(skip.LocalScale().x, 0);
}

TEST_F(TherapistScreensTest, TheBubblesArrowStandsOverWhatItPointsAtAndTheBubbleOnScreen) {
  auto& tour = *OnBoardingManager::Instance();
  RunFor(1.5);
  const auto& tabs = Scene::Find<MainScreenController>()->tabBarController->tabs;
  auto& step = Scene::Create("Step").Add<OnBoardingUseCaseController>();
  // The first and the last tab lie at opposite ends of the bar, where a bubble centred over its
  // target is most likely to run off the screen.
  for (const auto& tab : {tabs.front(), tabs.back()}) {
    step.gameObjectToPoint = RectOf(tab.button->Object());
    tour.dynamicTextBubble->UpdateUI(step);
    RunFor(0.1);
    const Ref<SceneObject> strip = tour.dynamicTextBubble->arrowDown;  // The tabs are at the bottom.
    ASSERT_TRUE(strip->IsActive());
    // The strip holds the arrow as its first child; it is the arrow, not the strip, that must
    // stand over the tab.
    const Rect arrow = RectOf(*strip->Children().front()).ScreenRect();
    const Rect element = step.gameObjectToPoint->ScreenRect();
    // The centres may differ by up to 2 units, which leaves room for rounding in the layout.
    EXPECT_NEAR(arrow.Center().x, element.Center().x, 2);
    const Rect bubble = tour.dynamicTextBubble->bubble->ScreenRect();
    EXPECT_GE(bubble.x, 0);
    EXPECT_LE(bubble.x + bubble.width, Device::ScreenSize().x);
  }
}

TEST_F(TherapistScreensTest, ACompletedStepThatIsNotCurrentWaitsAndTheSettingsRestartTheTour) {
  auto& tour = *OnBoardingManager::Instance();
  RunFor(0.5);
  ASSERT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsAddNew);
  // Completes a step out of turn: it is recorded as done, but the tour stays at its current step.
  OnBoardingManager::MarkUseCaseAsCompleted(UseCase::PatientsTherapy);
  EXPECT_TRUE(OnBoardingManager::IsUseCaseCompleted(UseCase::PatientsTherapy));
  EXPECT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsAddNew);

  // A screen whose first step is done does not pass on to its second when it shows.
  SceneObject& screen = Scene::Create("Screen");
  // Switched off while it is built, so that the sequence has both its steps before it wakes.
  screen.SetActive(false);
  auto& sequence = screen.Add<OnBoardingSequence>();
  for (const UseCase id : {UseCase::PatientsTherapy, UseCase::PatientsTherapyDuration}) {
    auto& step = screen.AddChild(std::string(EnumName(id))).Add<OnBoardingUseCaseController>();
    step.onBoardingUseCaseIdentifier = id;
    sequence.useCases.push_back(step);
  }
  screen.SetActive(true);
  RunFor(0.5);
  EXPECT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsAddNew);
  // The sequence still stands at its first step although that one is done, and the tour has not
  // moved to the second.
  EXPECT_EQ(sequence.GetCurrentUseCase()->onBoardingUseCaseIdentifier, UseCase::PatientsTherapy);
  // Removes the made-up screen and gives it time to go, so that its steps play no part in the
  // restart below.
  screen.Destroy();
  RunFor(0.1);

  tour.Skip();
  // Skipping completes the whole tour, not just the current step.
  EXPECT_TRUE(OnBoardingManager::IsOnBoardingCompleted());
  EXPECT_EQ(tour.currentOnBoardingUseCase, UseCase::None);
  Stack().OpenSettings(false);
  RunFor(0.5);
  Scene::Find<OnBoardingRestartController>()->restartBtn->onClick.Notify();
  RunFor(0.5);
  EXPECT_FALSE(OnBoardingManager::IsOnBoardingCompleted());
  // The restart clears what was completed, so the tour begins again at the step it showed at the
  // start of the test.
  EXPECT_EQ(tour.currentOnBoardingUseCase, UseCase::PatientsAddNew);
  EXPECT_EQ(std::ranges::count(EventNames(), "settings-start-onboarding"), 1);
}

}  // namespace
}  // namespace orvessa::screens
