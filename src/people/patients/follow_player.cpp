/*
 * Watches the signed-in user and the played patient, derives the collection that belongs to them,
 * and reports it only when its path differs from the last one reported.
 */
#include "people/patients/follow_player.h"

#include "app/users/user_manager.h"
#include "people/patients/patient_data_manager.h"

namespace orvessa::people {

void FollowPlayerCollection(Component& owner, std::string name,
                            std::function<void(const std::optional<cloud::CollectionReference>&)> follow) {
  // Both observers hold copies of this function but share the remembered path, so a change that
  // both announce is reported once.
  const auto update = [name = std::move(name), follow = std::move(follow),
                       followed = std::make_shared<std::optional<std::string>>()] {
    const auto users = app::UserManager::Instance();
    const auto collection =
        users && users->IsLoggedIn() ? PlayerSubCollection(PlayedPatient().get(), name) : std::nullopt;
    const std::string path = collection ? collection->Path() : "";
    // The remembered path starts unset, which differs even from the empty path for nobody. The
    // first call therefore reports in either case.
    if (std::exchange(*followed, path) != path) follow(collection);
  };
  if (const auto users = app::UserManager::Instance())
    owner.Keep(users->OnUserChanged([update](const auto*) { update(); }));
  if (const auto patients = PatientDataManager::Instance()) {
    owner.Keep(patients->OnPlayingAsPatientChanged([update](const auto&) { update(); }));
  }
  update();
}

}  // namespace orvessa::people
