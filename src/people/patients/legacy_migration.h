#pragma once

// Older versions kept a therapist's patients in the preferences, as JSON text with the names in clear.

#include "people/patients/patient_data_manager.h"

namespace orvessa::people {

bool HasLegacyPatients();
/// Whether this device can encrypt and decrypt the signed-in therapist's vaults.
bool HasEncryptionKeys();

/// Moves the list to the backend, between two audit records. A copy of it stays on this device, and so do the patients
/// who could not be uploaded, for the next start.
Task<> UploadLegacyPatients(Ref<PatientDataManager> manager);

}  // namespace orvessa::people
