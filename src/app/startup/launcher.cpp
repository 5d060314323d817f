#include "app/startup/launcher.h"

#include "app/app_data/app_data_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/performance/performance_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_audit_log.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/errors.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/graphics/text.h"
#include "util/debug_utils.h"

namespace orvessa::app {
namespace {

template <class Manager>
Task<> SetUp() {
  co_await Manager::Setup();
}

}  // namespace

struct Launcher::Step {
  int number;
  const char* name;
  Task<> (*run)();
  const char* auditType;  ///< Null while there is no user to write a record for.
  bool showsConnectionDialog;
};

void Launcher::OnCreate() { PerformanceManager::StartApp(); }

void Launcher::OnFirstFrame() { StartRoutine(StartUp()); }

Ref<DialogView> Launcher::ShowDialog(const Template& dialog) {
  return Instantiate(dialog, &*dialogContainer).FindInChildren<DialogView>();
}

Routine Launcher::StartUp() {
  static constexpr Step kSteps[] = {
      {1, "Firebase", SetUp<FirebaseManager>, nullptr, true},
      {2, "UserManager", SetUp<UserManager>, "load_user_manager", true},
      {3, "AppDataManager", SetUp<AppDataManager>, "load_app_data", false},
      {4, "AppPreferences", SetUp<AppPreferences>, "load_app_preferences", false},
  };

  co_await RealSeconds(0.05);
  co_await Until(DialogManager::HasInstance);
  SceneLoad mainScene = SceneLoader::LoadHeld(kMainScene);

  for (const Step& step : kSteps) {
    const Task<> task = step.run();
    co_await WhenSettled(task);
    if (const std::exception_ptr failure = task.Error()) {
      if (busyIndicator) busyIndicator->SetActive(false);
      if (!step.showsConnectionDialog || !IsErrorOf<NoInternetConnectionException>(failure))
        ReportFailure(step, failure);
      co_return;
    }
  }
  // The language may have been read before the user's cloud preferences were there.
  catalog::LocalizationManager::ReloadLanguage();

  const Ref<UserManager> users = UserManager::Instance();
  co_await Until([users] { return users->IsLoggedIn() || users->RequiresUserCreation(); });
  mainScene.AllowActivation();
}

void Launcher::ReportFailure(const Step& step, const std::exception_ptr& failure) {
  const std::string message = FaultText(failure);
  const std::string& userId = FirebaseManager::UserId();
  const std::string logLine = fmt::format("Launcher: Load {} failed", step.name);

  errorText->SetText(fmt::format("Error ({:03} - {}): {}", step.number, userId.empty() ? "-" : userId, message));
  if (!step.auditType) {
    util::DebugUtils::ReportCaught(logLine, failure);
  } else {
    // A step that has a user to write a record for leaves that record in place of a console line.
    util::DebugUtils::LogCrashlytics(logLine, failure);
    // An exception carries no stack; the step is all that is known of where it came from.
    UserAuditLog::InitSaveOneOffLog(
        step.auditType, AuditLogStatus::Failed, message,
        {{"stacktrace", fmt::format("{}::Setup", step.name)}, {"inner", ErrorMessage(failure)}});
  }
}

}  // namespace orvessa::app
