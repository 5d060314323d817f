#pragma once

#include "people/patients/patient_view_model.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Names the patient whom the therapist plays as, or the guest session, and ends it. Visible only during one.
class PlayingAsOverlay final : public Component {
 public:
  Ref<Button> stopSessionBtn;
  Ref<Text> label;
  Ref<SceneObject> panel;  ///< What shows and hides, which may be the overlay's own object.

  void StopPlaying();
  void OnPlayingAsPatientChanged(const people::PatientPtr& patient);
  void OnPlayingAsGuestChanged(bool playAsGuest);

 private:
  void OnCreate() override;
  void StopGuestSession();
  Task<> StopPatientSession();
  void SetVisible(bool visible);
};

}  // namespace orvessa::screens
