#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A row of a list. All but the title and the row's button are optional.
class SimpleListElementTextUIController : public Component {
 public:
  Ref<Text> titleTmp, infoTmp, dataTmp;
  Ref<Button> listButton, infoPopupButton;
  Ref<SceneObject> infoPopupContainer;

  /// Takes ready texts; an empty `info` or `data` hides its label. A callback replaces the one given before.
  void UpdateLocalization(std::string_view text, std::string_view info, std::string_view data,
                          std::function<void()> buttonCallback);
  /// Shows the info button, which opens a dialog with these two keys.
  void UpdateInfoPopup(std::string infoTitle, std::string infoText);

 private:
  void OnCreate() override;

  Subscription click_, infoClick_;
};

}  // namespace orvessa::screens
