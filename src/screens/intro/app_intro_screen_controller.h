#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/pager.h"

namespace orvessa::screens {

/// One page of the introduction.
class AppIntroScreen final : public Component {
 public:
  enum class ScreenType { All, Therapist, Patient };

  ScreenType screenType = ScreenType::All;
};

/// A few pages to swipe through, shown once after the terms to users whose role enables them.
class AppIntroScreenController final : public Component {
 public:
  Ref<Button> nextBtn;  ///< Ends the introduction, on any page.
  Ref<Pager> pagesView;
  Ref<SceneObject> screensTransform;

  static bool NeedToShowAppIntroScreen();
  static void SetNeedToShowAppIntroScreen(bool need);

  /// Removes the pages that are meant for other users; the first always stays.
  void UpdateIntroScreens();
  static bool IsScreenPresentable(const AppIntroScreen& screen);
  void OnPanelCentered(int current);
  void OnNextClicked();

 private:
  void OnCreate() override;
  void AnimatePanel(int index);
};

}  // namespace orvessa::screens
