#pragma once

#include <functional>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/graphics/text.h"
#include "screens/popups/popup_item.h"

namespace orvessa::screens {

/// A screen of the stack that offers a list of choices, and closes when one is tapped.
class GeneralPickerPopup final : public Component {
 public:
  /// Its first child is the pattern of all rows: a SimpleListElementTextUIController with a Toggle below it.
  Ref<SceneObject> contentTransform;
  Ref<Text> titleText;
  Ref<Button> closeButton;
  Ref<ScrollView> scrollRect;  ///< Optional.

  void ShowPicker(std::string_view title, const std::vector<PopupItem>& itemList, std::string_view selectedItemId,
                  std::function<void(const std::string&)> onSelectionCallback);
  void OnItemClick(const std::string& itemId);
  void ClosePopup();

 private:
  void OnCreate() override;

  std::function<void(const std::string&)> onSelectionCallback_;
};

}  // namespace orvessa::screens
