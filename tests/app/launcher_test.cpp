/*
 * Runs the start of the app from the launcher scene to the main scene, with a backend that is
 * reachable, offline or failing at a chosen request. The fixture registers both scenes, loads one
 * and lets three seconds pass; the tests then look at the scene reached, the user, the error text
 * and the reports. Whatever a test needs on the server or in the transport has to be set up before
 * that boot.
 */
#include "app/startup/launcher.h"

#include "catalog/localization/localization_manager.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/graphics/text.h"
#include "support/app_test.h"
#include "support/fake_dialogs.h"

namespace orvessa::app {
namespace {

/// Fails the requests that hold a text.
struct Saboteur : cloud::Transport {
  Saboteur(std::shared_ptr<cloud::Transport> inner, std::string text)
      : inner(std::move(inner)), text(std::move(text)) {}
  std::string Send(const std::string& request) override {
    // The error is thrown before the request is passed on, so the server does not see it. The
    // whole request is searched, and any mention of the text is enough.
    if (Contains(request, text)) throw cloud::Error(cloud::ErrorCode::Internal, "boom");
    return inner->Send(request);
  }
  std::shared_ptr<cloud::Transport> inner;
  std::string text;
};

class LauncherTest : public test::AppTest {
 protected:
  // The app is not started here, because the launcher under test has to do that itself.
  LauncherTest() : AppTest(Start::Later) {}

  void Boot(const char* firstScene = kLauncherScene) {
    // The builders run at each load of their scene, so a second launch gets a new launcher and a
    // new error text.
    SceneLoader::Register(kLauncherScene, [](SceneObject& root) {
      root.AddChild("Dialogs").Add<DialogManager>().standaloneDialogController = test::BuildFakeDialog;
      auto& launcher = root.AddChild("Launcher").Add<Launcher>();
      launcher.errorText = launcher.Object().AddChild("Error").Add<Text>();
      launcher.dialogContainer = launcher.Object();
    });
    SceneLoader::Register(kMainScene, [this](SceneObject& root) {
      root.AddChild("Loader").Add<LoadAppControllers>().AppControllerPrefab = [this](SceneObject& bundle) {
        // Counts how often the app's services are built. The lambda refers to the fixture, which
        // must outlive the loaded scene.
        ++bundles;
        AddAppServices(bundle);
      };
    });
    SceneLoader::Load(firstScene);
    RunFor(3);
  }
  void FailRequestsFor(std::string text) const {
    // The new client keeps the data folder and the server and differs in its transport alone, so
    // whatever the device has stored still applies.
    cloud::Client::InstallDefault(
        {Device::DataFolder(), std::make_shared<Saboteur>(server.NewTransport(), std::move(text))});
  }
  static std::string ErrorText() { return Scene::Find<Launcher>()->errorText->GetText(); }

  int bundles = 0;
};

TEST_F(LauncherTest, AColdMainSceneGoesThroughTheLauncherAndARestartKeepsTheManagers) {
  Boot(kMainScene);
  EXPECT_EQ(SceneLoader::CurrentName(), kMainScene);
  EXPECT_EQ(Users().CurrentUser()->id, "u1");

  Await(Users().Logout());
  SceneLoader::Load("Launcher");
  RunFor(3);
  EXPECT_EQ(SceneLoader::CurrentName(), kMainScene);
  EXPECT_EQ(Users().CurrentUser()->id, "u2");
  EXPECT_TRUE(AppAccessManager::HasAppAccess());
  // The main scene was loaded again after the logout, but the services of the first launch were
  // kept. A second bundle would double every manager.
  EXPECT_EQ(bundles, 1);
}

TEST_F(LauncherTest, AKnownDeviceStartsOfflineInTheUsersLanguage) {
  Boot();
  server->Merge(AppPreferences::SettingsDocumentPath(), {{AppPreferences::KeyAppLanguage, "Hebrew"}});
  // The language was changed on the server alone, so the device has to receive it before the
  // process restarts and the connection goes.
  Settle();
  RestartProcess();
  SetOffline(true);
  // Shows that the restart reset the language. Otherwise the last check could pass on a leftover
  // from the first run.
  EXPECT_FALSE(catalog::LocalizationManager::IsHebrew());
  Boot();
  EXPECT_EQ(SceneLoader::CurrentName(), kMainScene);
  EXPECT_TRUE(catalog::LocalizationManager::IsHebrew());
}

TEST_F(LauncherTest, AFirstStartOfflineShowsOnlyTheDialogWhoseButtonQuits) {
  SetOffline(true);
  Boot();
  EXPECT_EQ(ErrorText(), "");
  EXPECT_EQ(FirebaseManager::State(), FirebaseManager::Status::InSetup);
  // Being offline is an expected state: the setup stays open, and neither an error text nor a
  // crash report is made of it.
  EXPECT_THAT(cloud::CrashReporter::Reports(), testing::IsEmpty());
  EXPECT_EQ(test::FakeDialog::Newest()->request.title, "dialog_requires_internet_connection_title");
  test::FakeDialog::Newest()->Confirm();
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(LauncherTest, AUserDocumentThatCannotBeReadCountsAsNoConnection) {
  // Signing in first creates "u1", so the launcher meets an existing user whose status it cannot
  // read.
  Await(Client().Auth().SignInAnonymously());
  server->Merge("UserData/u1", {{"status", "Asleep"}});
  Boot();
  EXPECT_EQ(log.TakeErrors("Asleep"), 1);
  EXPECT_EQ(ErrorText(), "");
  EXPECT_EQ(Scene::FindAll<test::FakeDialog>().size(), 1u);
}

TEST_F(LauncherTest, AFailedStepIsShownReportedAndAudited) {
  FailRequestsFor(AppDataManager::AppDataDocumentId);
  Boot();
  EXPECT_EQ(SceneLoader::CurrentName(), kLauncherScene);
  // The text names the user, so the sign-in was already done when the step failed, and it carries
  // the inner message in brackets.
  EXPECT_EQ(ErrorText(), "Error (003 - u1): One or more errors occurred. (boom)");
  EXPECT_THAT(cloud::CrashReporter::RecentLog(), testing::Contains("Launcher: Load AppDataManager failed"));
  EXPECT_EQ(cloud::CrashReporter::Reports().size(), 1u);

  // Requests without the failing text still go through, which lets the audit record of the failure
  // arrive.
  const std::vector<cloud::Map> records = AuditLogs("load_app_data");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("status"), "Failed");
  EXPECT_EQ(records[0].at("operationStatus"), "OneOff");
  EXPECT_EQ(records[0].at("data").AsMap().at("inner"), "boom");
}

}  // namespace
}  // namespace orvessa::app
