#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Lets a patient's own account join their therapist by the referral code that the therapist gave them. Shown to
/// anyone but a therapist; once joined, it says so.
class TherapistLinkController final : public Component {
 public:
  Ref<Button> enterCodeBtn;
  Ref<SceneObject> linkedInfo;  ///< Shown once the account has a therapist.

  /// Asks for the code, and sends it.
  void OnEnterCodeClicked();
  Task<> Redeem(std::string code);

 private:
  void OnCreate() override;
  void Refresh();

  bool busy_ = false;
};

}  // namespace orvessa::screens
