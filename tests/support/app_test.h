#pragma once

#include "app/access/app_access_manager.h"
#include "app/app_data/app_data_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/startup/load_app_controllers.h"
#include "app/users/user_manager.h"
#include "platform/cloud/analytics.h"
#include "support/backend_test.h"

namespace orvessa::test {

/// An app that has been through start-up against the real backend: the anonymous user "u1" is logged in with the role
/// "User", and all managers of the app module run. Add the managers of other modules with `AddManager<T>()`.
class AppTest : public BackendTest {
 protected:
  enum class Start { Now, Later };

  /// With Later, prepare the device or the backend and then call StartApp.
  explicit AppTest(Start start = Start::Now) {
    if (start == Start::Now) StartApp();
  }

  /// The launcher's four steps, then the managers. Once more after a logout, it signs a new user in. A fixture with
  /// managers of its own overrides it; the constructor calls only this one.
  virtual void StartApp() {
    if (!app::DialogManager::HasInstance()) AddManager<app::DialogManager>();
    Await(app::FirebaseManager::Setup());
    Await(app::UserManager::Setup());
    Await(app::AppDataManager::Setup());
    Await(app::AppPreferences::Setup());
    if (!app::AppAccessManager::HasInstance()) Instantiate(app::AddAppServices, {.name = "AppControllers"});
    Settle();
  }
  /// A new process on the same device and backend.
  void RestartApp() {
    RestartProcess();
    StartApp();
  }

  template <class T>
  static T& AddManager() {
    return Scene::Create(TypeName(typeid(T))).Add<T>();
  }

  static app::UserManager& Users() { return *app::UserManager::Instance(); }
  /// "UserData/u1".
  static std::string UserPath() { return "UserData/" + app::FirebaseManager::UserId(); }

  // These change documents as the operator would, and return once the app has heard.

  void SetUserFields(cloud::Map fields) {
    server->Merge(UserPath(), std::move(fields));
    Settle();
  }
  void BecomeTherapist() { SetUserFields({{"userType", "Physician"}, {"accessRole", "Therapist"}}); }
  void BecomeDeveloper() { SetUserFields({{"accessRole", "Developer"}}); }
  /// Replaces one list of the user's role: `SetRoleList("gameModeAL", {"climbing"})`.
  void SetRoleList(const std::string& list, const std::vector<std::string>& entries) {
    server->Merge("AppAccess/" + Users().CurrentUser()->Role(), {{list, cloud::ToValue(entries)}});
    Settle();
  }

  /// The names of all analytics events so far, oldest first.
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const cloud::Map& event : cloud::Analytics::Instance().Events()) names.push_back(event.at("event").AsString());
    return names;
  }
  /// The properties of each event of this name.
  static std::vector<cloud::Map> Events(std::string_view name) {
    std::vector<cloud::Map> found;
    for (const cloud::Map& event : cloud::Analytics::Instance().Events()) {
      if (event.at("event").AsString() == name) found.push_back(event.at("properties").AsMap());
    }
    return found;
  }
  /// The user's stored audit records of this type, in no particular order.
  std::vector<cloud::Map> AuditLogs(std::string_view type) const {
    std::vector<cloud::Map> found;
    for (const auto& [path, record] : server->Dump(UserPath() + "/AuditLogs")) {
      if (record.AsMap().at("type").AsString() == type) found.push_back(record.AsMap());
    }
    return found;
  }
};

}  // namespace orvessa::test
