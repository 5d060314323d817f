#include "level/results/player_documents.h"

#include "app/dialogs/predefined_dialogs.h"
#include "people/patients/patient_data_manager.h"
#include "util/debug_utils.h"

namespace orvessa::level {

cloud::CollectionReference PlayerCollection(std::string_view name) {
  const auto collection = people::PlayerSubCollection(people::PlayedPatient().get(), name);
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
  app::PredefinedDialogs::ShowInfoDialog("hud_result_not_saved_title", "hud_result_not_saved_text");
}

}  // namespace orvessa::level
