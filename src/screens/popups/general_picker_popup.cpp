/*
 * Fills a list with one row per item, marks the selected one and reports the tapped id. ShowPicker
 * stores the callback and fills the rows anew; OnItemClick calls it and then closes the popup
 * through the screen stack. The close button takes the same way out without an answer.
 */
#include "screens/popups/general_picker_popup.h"

#include "platform/core/strings.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/ui.h"
#include "screens/popups/simple_list_element_text_ui_controller.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/fill_rows.h"
#include "screens/widgets/ready_text.h"
#include "util/ui/scroll_rect_extensions.h"

namespace orvessa::screens {
namespace {

constexpr float kScrollSeconds = 1;

}  // namespace

void GeneralPickerPopup::OnCreate() {
  Keep(closeButton->onClick.Add([this] { ClosePopup(); }));
}

void GeneralPickerPopup::ShowPicker(std::string_view title, const std::vector<PopupItem>& itemList,
                                    std::string_view selectedItemId,
                                    std::function<void(const std::string&)> onSelectionCallback) {
  onSelectionCallback_ = std::move(onSelectionCallback);
  ShowReadyText(*titleText, title);
  Ref<SceneObject> selectedRow;
  FillRows<SimpleListElementTextUIController>(
      *contentTransform, itemList, [&](SimpleListElementTextUIController& row, const PopupItem& item) {
        // The id is copied into the handler, which can run after the item list is gone.
        row.UpdateLocalization(item.value, "", "", [this, id = item.id] { OnItemClick(id); });
        if (!IsBlank(item.infoTitle) && !IsBlank(item.infoText)) row.UpdateInfoPopup(item.infoTitle, item.infoText);
        row.Object().FindInChildren<Toggle>(Inactive::Include)->SetOn(item.id == selectedItemId);
        if (item.id == selectedItemId) selectedRow = row.Object();
      });
  Object().SetActive(true);
  if (!scrollRect || !selectedRow) return;
  // New rows have no final positions before the layout is rebuilt, and the scroll needs them.
  Ui::RebuildLayout(Object());
  util::ScrollRectExtensions::ScrollToItem(*scrollRect, RectOf(*selectedRow), kScrollSeconds, Ease::OutQuad);
}

void GeneralPickerPopup::OnItemClick(const std::string& itemId) {
  // The callback is copied first, because it may open the picker again or end this popup; hence
  // also the check before closing.
  if (const auto callback = onSelectionCallback_) callback(itemId);
  if (IsAlive()) ClosePopup();
}

void GeneralPickerPopup::ClosePopup() { StackOf(*this).CloseGeneralPickerPopup(false); }

}  // namespace orvessa::screens
