#include "level/results/player_documents.h"

#include "app/dialogs/dialog_view.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/navigation/navigation_manager.h"
#include "people/patients/patient_data_manager.h"
#include "platform/scene/scene.h"
#include "util/debug_utils.h"

namespace orvessa::level {

cloud::CollectionReference PlayerCollection(std::string_view name) {
  return PlayerCollection(name, people::PlayedPatient().get());
}

cloud::CollectionReference PlayerCollection(std::string_view name, const people::PatientViewModel* patient) {
  const auto collection = people::PlayerSubCollection(patient, name);
  if (!collection) throw MissingReferenceError("No user is signed in");
  return *collection;
}

Task<> ReportOnFailure(Task<> write, std::string what) {
  co_await WhenSettled(write);
  if (const std::exception_ptr error = write.Error()) util::DebugUtils::ReportCaught(what, error);
}

Task<> ReportLostPlayOnFailure(Task<> write, std::string what) {
  co_await WhenSettled(write);
  const std::exception_ptr error = write.Error();
  if (!error) co_return;
  util::DebugUtils::ReportCaught(what, error);
  co_await TellOfLostPlay();
}

Task<> TellOfLostPlay() {
  // A running level hides the app's screens, and with them the place for a dialog, which is then not shown at all. The
  // answer to a play's result comes while its end panel is up, so the notice waits until the player is back.
  co_await Until([] {
    return !app::NavigationManager::CurrentLevel() &&
           (Scene::Find<app::ScreenDialogHost>() || Scene::Find<app::StandaloneDialogController>());
  });
  app::PredefinedDialogs::ShowInfoDialog("hud_result_not_saved_title", "hud_result_not_saved_text");
}

}  // namespace orvessa::level
