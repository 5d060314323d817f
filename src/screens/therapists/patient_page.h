#pragma once

#include "people/patients/patient_view_model.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// A page among the patient detail's tabs that shows one patient's data, such as their progress. The detail hands it
/// every patient that it shows, archived and inactive ones too.
class PatientPage : public Component {
 public:
  /// Null: no patient, and nothing to load.
  virtual void SetPatient(people::PatientPtr patient) = 0;
};

}  // namespace orvessa::screens
