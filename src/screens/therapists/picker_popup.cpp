/*
 * Done hands on the result while the popup still exists, then closes it; Cancel only closes it.
 */
#include "screens/therapists/picker_popup.h"

namespace orvessa::screens {

void PickerPopup::OnCreate() {
  if (doneBtn)
    Keep(doneBtn->onClick.Add([this] {
      OnDone();
      Close();
    }));
  if (cancelBtn) Keep(cancelBtn->onClick.Add([this] { Close(); }));
}

void PickerPopup::Close() {
  // A popup that is already gone is left alone, so OnClosing does not run for it again.
  if (!IsAlive()) return;
  OnClosing();
  Object().Destroy();
}

}  // namespace orvessa::screens
