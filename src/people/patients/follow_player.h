#pragma once

#include "people/patients/patient_view_model.h"

namespace orvessa {
class Component;
}

namespace orvessa::people {

/// For a manager of the player's own documents. Calls `follow` with the named collection of whoever plays (the played
/// patient, else the loaded user) or with none when nobody does: at once, and whenever that changes. It stops when the
/// owner is destroyed. The user manager and the patient manager must exist by now.
void FollowPlayerCollection(Component& owner, std::string name,
                            std::function<void(const std::optional<cloud::CollectionReference>&)> follow);

}  // namespace orvessa::people
