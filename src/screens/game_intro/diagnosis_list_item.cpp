/*
 * Shows a diagnosis with a toggle that reports its id and state, and a button that opens its
 * explanation.
 */
#include "screens/game_intro/diagnosis_list_item.h"

#include "app/dialogs/predefined_dialogs.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {

void DiagnosisListItem::OnCreate() {
  Keep(infoBtn->onClick.Add([this] { OnInfoPressed(); }));
}

void DiagnosisListItem::UpdateUI(const catalog::Diagnosis& diagnosis, bool isToggled,
                                 std::function<void(const std::string&, bool)> onToggle) {
  info_ = diagnosis.info;
  ShowReadyText(*title, info_.title.ToString());
  infoContainer->SetActive(!info_.info.ToString().empty());
  // The new subscription is in place before SetOn runs, so the initial state is not reported to an
  // earlier callback. The id is copied, so the diagnosis need not outlive this call.
  toggled_ = toggle->onValueChanged.Add([id = diagnosis.id, onToggle](bool isOn) { onToggle(id, isOn); });
  toggle->SetOn(isToggled);
}

void DiagnosisListItem::OnInfoPressed() {
  app::PredefinedDialogs::ShowInfoDialog(info_.title.ToString(), info_.info.ToString());
}

}  // namespace orvessa::screens
