/*
 * Shows a banner while the user plays as a patient or as a guest, and ends that session from its
 * button. The panel follows the change events of the patient and user managers, and a patient
 * session takes precedence over a guest one. A guest session stops at once, a patient session only
 * after a confirmation.
 */
#include "screens/therapists/playing_as_overlay.h"

#include "app/analytics/analytics_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "people/patients/patient_data_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;

bool IsPlayingAsPatient() {
  const auto patients = people::PatientDataManager::Instance();
  return patients && patients->IsPlayingAsPatient();
}

}  // namespace

void PlayingAsOverlay::OnCreate() {
  if (const auto patients = people::PatientDataManager::Instance()) {
    Keep(patients->OnPlayingAsPatientChanged(
        [this](const people::PatientPtr& patient) { OnPlayingAsPatientChanged(patient); }));
  }
  if (const auto users = app::UserManager::Instance()) {
    Keep(users->OnPlayingAsGuestChanged([this](bool guest) { OnPlayingAsGuestChanged(guest); }));
  }
  if (stopSessionBtn) Keep(stopSessionBtn->onClick.Add([this] { StopPlaying(); }));
}

void PlayingAsOverlay::SetVisible(bool visible) {
  if (panel) panel->SetActive(visible);
}

void PlayingAsOverlay::OnPlayingAsPatientChanged(const people::PatientPtr& patient) {
  SetVisible(patient != nullptr);
  // The first name as it is stored: the banner's icon says what it means.
  if (patient && label) ShowReadyText(*label, patient->firstName);
}

void PlayingAsOverlay::OnPlayingAsGuestChanged(bool playAsGuest) {
  // A guest event during a patient session must not hide the banner or replace the patient's name
  // on it.
  if (IsPlayingAsPatient()) return;
  SetVisible(playAsGuest);
  if (playAsGuest && label) LocalizationManager::LocalizeTMP(label, "frame_play_as_guest_end_session_label");
}

void PlayingAsOverlay::StopPlaying() {
  if (!IsPlayingAsPatient()) {
    app::AnalyticsManager::TrackEvent("stop-guest-session");
    return StopGuestSession();
  }
  app::PredefinedDialogs::ShowConfirmDialog(
      "playing_as_quit_confirmation_title", "playing_as_quit_confirmation_body",
      [self = Ref(this)] {
        // The dialog can outlast the overlay, so the Ref is tested before the session is ended.
        if (self) self->StopPatientSession();
      },
      nullptr, "playing_as_quit_confirmation_button", "dialog_button_cancel", true, true);
}

void PlayingAsOverlay::StopGuestSession() {
  // Hidden here directly, so the banner goes even when there is no user manager to report the
  // change.
  SetVisible(false);
  if (const auto users = app::UserManager::Instance()) users->PlayAsGuest(false);
}

Task<> PlayingAsOverlay::StopPatientSession() {
  SetVisible(false);
  try {
    // A null patient means playing as nobody, which ends the session. The event is tracked after
    // the wait, so a failed attempt is logged but not counted as an ended session.
    co_await people::PatientDataManager::Instance()->PlayAsPatient(nullptr);
    app::AnalyticsManager::TrackEvent("patient-end-session");
  } catch (const std::exception&) {
    Log::Exception("PlayingAsOverlay: Could not end the session");
  }
}

}  // namespace orvessa::screens
