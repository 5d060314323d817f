#pragma once

#include <string>
#include <string_view>

#include "people/patients/patient_view_model.h"
#include "platform/cloud/documents.h"

/// Where a play's documents go, and what happens when they cannot be written.
namespace orvessa::level {

/// The collection of that name under the played patient, else under the user. Throws while nobody is signed in.
cloud::CollectionReference PlayerCollection(std::string_view name);
/// The same under this patient, else under the user.
cloud::CollectionReference PlayerCollection(std::string_view name, const people::PatientViewModel* patient);

/// Lets a write run on by itself; its failure goes to the log and the crash reporter, and play continues.
Task<> ReportOnFailure(Task<> write, std::string what);
/// The same for the write of a play's result, whose failure the player is also told of: the play is lost.
Task<> ReportLostPlayOnFailure(Task<> write, std::string what);
/// Tells the player that a play's result could not be stored, once no level covers the screens that show dialogs.
Task<> TellOfLostPlay();

}  // namespace orvessa::level
