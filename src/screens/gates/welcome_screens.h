#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A text that must be scrolled to its end and accepted before the user can go on.
class AgreementScreen : public Component {
 public:
  Ref<Toggle> termsAndPrivacyPolicyToggle;
  Ref<Button> continueBtn;
  Ref<Text> termsAndPolicyInfo;
  Ref<Scrollbar> infoScrollbar;
  Ref<SceneObject> scrollHint;  ///< Optional; shown until the end was reached. Its button takes the text there.

 protected:
  struct Agreement {
    const char *patientText, *therapistText;  ///< Text resources.
    const char *scrolledEvent, *approvedEvent, *continueEvent;
  };

  explicit AgreementScreen(const Agreement& agreement) : agreement_(agreement) {}

 private:
  virtual void OnContinuePressed() = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnInfoScrollbarScroll(float position);
  void OnToggleClicked(bool value);

  Agreement agreement_;
};

class WelcomeScreenTermsController final : public AgreementScreen {
 public:
  WelcomeScreenTermsController();

  /// Kept with the account, so the terms are accepted once for all its devices.
  static bool NeedToShowWelcomeTermsScreen();
  static void SetNeedToShowWelcomeTermsScreen(bool need);

 private:
  void OnContinuePressed() override;
};

/// Goes on to the sign-up screen when the role offers accounts and the user has none.
class WelcomeScreenPrivacyController final : public AgreementScreen {
 public:
  WelcomeScreenPrivacyController();

  static bool NeedToShowWelcomePrivacyScreen();
  static void SetNeedToShowWelcomePrivacyScreen(bool need);

 private:
  void OnContinuePressed() override;
};

}  // namespace orvessa::screens
