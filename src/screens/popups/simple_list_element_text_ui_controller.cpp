/*
 * Fills one list row with its texts and click handlers, and tolerates rows that lack the optional
 * labels or info button.
 */
#include "screens/popups/simple_list_element_text_ui_controller.h"

#include "app/dialogs/predefined_dialogs.h"
#include "catalog/localization/localization_manager.h"

namespace orvessa::screens {
namespace {

// A missing label is skipped, and an empty text hides its label, so a refilled row shows nothing
// of its last item there.
void ShowOptional(Ref<Text> label, std::string_view text) {
  if (!label) return;
  label->Object().SetActive(!text.empty());
  catalog::LocalizationManager::LocalizeTMPWithValue(label, text);
}

}  // namespace

// An info handler already in place keeps the info container visible; otherwise it starts hidden.
void SimpleListElementTextUIController::OnCreate() {
  // A row may be filled while it is still inactive.
  if (infoPopupContainer) infoPopupContainer->SetActive(static_cast<bool>(infoClick_));
}

void SimpleListElementTextUIController::UpdateLocalization(std::string_view text, std::string_view info,
                                                           std::string_view data,
                                                           std::function<void()> buttonCallback) {
  catalog::LocalizationManager::LocalizeTMPWithValue(titleTmp, text);
  ShowOptional(infoTmp, info);
  ShowOptional(dataTmp, data);
  // Without a callback the earlier handler stays.
  if (buttonCallback) click_ = listButton->onClick.Add(std::move(buttonCallback));
}

void SimpleListElementTextUIController::UpdateInfoPopup(std::string infoTitle, std::string infoText) {
  if (!infoPopupButton || !infoPopupContainer) return;
  infoPopupContainer->SetActive(true);
  infoClick_ = infoPopupButton->onClick.Add(
      [infoTitle, infoText] { app::PredefinedDialogs::ShowInfoDialog(infoTitle, infoText); });
}

}  // namespace orvessa::screens
