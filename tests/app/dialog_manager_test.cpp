/*
 * Checks which dialog is in front, when the layer beneath dialogs closes, and how camera
 * permission requests escalate. Dialogs are fakes whose buttons the tests press, and the newest
 * one stands for what the user sees. The permission tests add a scripted phone that counts
 * questions and visits to the settings, and collect each answer given to the caller. Time is
 * advanced by hand, so an answer that should come late can be told from one that comes at once.
 */
#include "app/device/app_host.h"
#include "app/device/camera_permission_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/preferences/app_preferences.h"
#include "support/fake_dialogs.h"
#include "support/scene_test.h"

namespace orvessa::app {
namespace {

using test::FakeDialog;

struct StandaloneHost : Component, StandaloneDialogController {
  // The dialog is built beneath this component's own object, so it shares that object's lifetime.
  Ref<DialogView> ShowDialog(const Template& dialog) override {
    return Instantiate(dialog, &Object()).Get<DialogView>();
  }
};

class DialogTest : public test::SceneTest {
 protected:
  DialogTest() { Scene::Create("Dialogs").Add<DialogManager>().standaloneDialogController = test::BuildFakeDialog; }
};

TEST_F(DialogTest, WithoutAHostAConfirmationCountsAsCancelled) {
  std::string answers;
  PredefinedDialogs::ShowInfoDialog("t", "b", [&] { answers += "seen "; });
  PredefinedDialogs::ShowConfirmDialog("t", "b", [&] { answers += "yes "; }, [&] { answers += "no "; });
  // Nobody saw either dialog. The information's callback therefore stays silent, while the
  // confirmation must still answer, or its caller would wait for good.
  EXPECT_EQ(answers, "no ");
  EXPECT_EQ(log.Count("DialogManager: Dialog could not be opened."), 2);
}

TEST_F(DialogTest, ScreenDialogsCloseFirstAndTheirLayerGoesWithTheLast) {
  Scene::Create("Launcher").Add<StandaloneHost>();
  const Ref<DialogView> standalone = DialogManager::Open({.title = "standalone"});
  EXPECT_FALSE(FakeDialog::Newest()->request.positiveAction);

  auto& screens = Scene::Create("Screens").Add<test::FakeDialogHost>();
  DialogManager::Open({.title = "first"});
  bool wasOpenDuringAction = false;
  // The action notes whether its own dialog is still the newest, which shows that a button's
  // action runs before the dialog closes.
  PredefinedDialogs::ShowOtherErrorDialog(
      [&] { wasOpenDuringAction = FakeDialog::Newest()->request.title == "error_other_title"; });
  FakeDialog::Newest()->Confirm();
  EXPECT_TRUE(wasOpenDuringAction);
  // "first" is still open, so the layer has to stay. It goes with the next close, and after that
  // the older standalone dialog is in front.
  EXPECT_EQ(screens.layerClosings, 0);

  DialogManager::Close();
  EXPECT_EQ(screens.layerClosings, 1);
  EXPECT_EQ(FakeDialog::Newest()->request.title, "standalone");
  DialogManager::Close();
  // The destroyed view is gone after a step, and the reference then tests as false.
  Step();
  EXPECT_FALSE(standalone);
}

TEST_F(DialogTest, ADialogOpenedByAButtonStaysUpInAReusedViewAndFreesTheLayerInTheEnd) {
  auto& screens = Scene::Create("Screens").Add<test::FakeDialogHost>();
  // All dialogs now share one view. The button's action opens "answer" in the view whose
  // "question" is just closing, so the close that follows must not take the new content with it.
  screens.reusesOpenDialog = true;
  DialogManager::Open({.title = "replaced"});
  PredefinedDialogs::ShowConfirmDialog("question", "b", [] { PredefinedDialogs::ShowInfoDialog("answer", "b"); });
  FakeDialog::Newest()->Confirm();
  EXPECT_EQ(FakeDialog::Newest()->request.title, "answer");
  FakeDialog::Newest()->Confirm();
  // Three dialogs were opened in the one view, yet the layer closes once: replaced dialogs must
  // not stay in the count.
  EXPECT_EQ(screens.layerClosings, 1);
}

TEST_F(DialogTest, ADialogLostWithItsSceneDoesNotHoldTheNextLayerOpen) {
  Scene::Create("Screens").Add<test::FakeDialogHost>();
  DialogManager::Open({.title = "lost"});
  // The dialog disappears here without being closed. If it still counted as open, closing "next"
  // would not look like closing the last one and the layer would stay.
  Scene::Clear();
  auto& screens = Scene::Create("Screens").Add<test::FakeDialogHost>();
  DialogManager::CloseDialog(DialogManager::Open({.title = "next"}));
  EXPECT_EQ(screens.layerClosings, 1);
}

// A host with a scripted answer. It answers within the call, and sets the grant before the
// callback runs so that the callback already finds the new state.
struct Phone : AppHost {
  PermissionAnswer answer = PermissionAnswer::Denied;
  bool granted = false, android = true;
  int questions = 0, settingsPages = 0;

  bool HasCameraPermission() const override { return granted; }
  bool IsAndroid() const override { return android; }
  void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) override {
    ++questions;
    granted = answer == PermissionAnswer::Granted;
    onAnswer(answer);
  }
  void OpenAppSettings() override { ++settingsPages; }
};

class CameraPermissionTest : public DialogTest {
 protected:
  CameraPermissionTest() {
    // The host goes in before the manager is created. The phone exists by then, although it is
    // declared further down, because member initialisers run before the constructor's body.
    AppHost::Install(phone);
    Scene::Create("Screens").Add<test::FakeDialogHost>().Object().Add<CameraPermissionManager>();
  }
  void Ask() {
    CameraPermissionManager::GetInstance()->RunIfCameraPermissionGranted(
        [this](bool granted) { outcomes.push_back(granted); });
  }

  std::shared_ptr<Phone> phone = std::make_shared<Phone>();
  std::vector<bool> outcomes;
};

TEST_F(CameraPermissionTest, RefusalsEscalateToAnExplanationAndThenToTheSettings) {
  // Game time stands still, so the answer that arrives between 0.05 and 0.15 seconds is timed by
  // real time.
  Time::SetScale(0);
  Ask();
  EXPECT_FALSE(FakeDialog::Newest());
  RunFor(0.05);
  EXPECT_TRUE(outcomes.empty());
  RunFor(0.1);
  EXPECT_EQ(outcomes, std::vector{false});

  Ask();
  FakeDialog::Newest()->Decline();
  // Declining the explanation puts no question to the system, and the next request explains again
  // instead of moving on to the settings.
  EXPECT_EQ(phone->questions, 1);
  Ask();
  EXPECT_EQ(FakeDialog::Newest()->request.positiveLabel, "key_dialog_camera_permission_allow");
  FakeDialog::Newest()->Confirm();
  EXPECT_EQ(AppPreferences::AppCameraPermissionWasShown(), 2);

  Ask();
  // The third question comes with the request itself, before any button is pressed. It is refused
  // too, and the dialog then leads to the settings.
  EXPECT_EQ(phone->questions, 3);
  FakeDialog::Newest()->Confirm();
  EXPECT_EQ(phone->settingsPages, 1);
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(CameraPermissionTest, ARefusalForGoodSkipsTheExplanationAndAGrantAnswersAtOnce) {
  phone->answer = PermissionAnswer::DeniedForGood;
  Ask();
  Ask();
  EXPECT_EQ(FakeDialog::Newest()->request.positiveLabel, "key_dialog_camera_permission_open_settings");

  phone->granted = true;
  Ask();
  // No time has run in this test, so the delayed refusal of the first request is not in the list.
  // The grant answers at once and also removes the open dialog.
  EXPECT_EQ(outcomes, std::vector{true});
  EXPECT_FALSE(FakeDialog::Newest());
}

TEST_F(CameraPermissionTest, OutsideAndroidTheSecondRequestGoesStraightToTheSettings) {
  phone->android = false;
  Ask();
  RunFor(0.2);
  EXPECT_EQ(outcomes, std::vector{false});
  Ask();
  EXPECT_EQ(phone->questions, 2) << "the question is put with the dialog";
  EXPECT_EQ(FakeDialog::Newest()->request.positiveLabel, "key_dialog_camera_permission_open_settings");
  RunFor(0.2);
  // The caller gets its refusal after the usual delay, even while the dialog is still open.
  EXPECT_EQ(outcomes, (std::vector{false, false}));
  FakeDialog::Newest()->Decline();
  EXPECT_EQ(AppPreferences::AppCameraPermissionWasShown(), 1);
  EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(CameraPermissionTest, ADesktopStartsTheLevelAtOnceHoweverOftenItWasAsked) {
  // A desktop has no leave to give: the access to the camera's device file is the engine's to tell on the camera
  // picture, so no question, explanation or settings page stands between a tap and the level, nor does anything quit.
  AppHost::Install(std::make_shared<AppHost>());
  // The counts reach past those at which a phone would explain or send the user to the settings.
  for (const int asked : {0, 1, 2, 5}) {
    SCOPED_TRACE(asked);
    AppPreferences::SetAppCameraPermissionWasShown(asked);
    outcomes.clear();
    Ask();
    EXPECT_EQ(outcomes, std::vector{true});
    EXPECT_FALSE(FakeDialog::Newest());
    // Longer than the delay of a refusal, so a second, late answer would show up in the list.
    RunFor(0.2);
    EXPECT_EQ(outcomes, std::vector{true});
    EXPECT_EQ(AppPreferences::AppCameraPermissionWasShown(), asked);
    EXPECT_FALSE(Application::IsQuitting());
  }
}

}  // namespace
}  // namespace orvessa::app
