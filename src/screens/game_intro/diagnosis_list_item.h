#pragma once

#include <functional>

#include "catalog/metadata/metadata_db.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A diagnosis that can be ticked, with its explanation.
class DiagnosisListItem final : public Component {
 public:
  Ref<Text> title;
  Ref<Button> infoBtn;
  Ref<SceneObject> infoContainer;
  Ref<Toggle> toggle;

  /// `onToggle` replaces the one given before, and also hears of a change that `isToggled` makes.
  void UpdateUI(const catalog::Diagnosis& diagnosis, bool isToggled,
                std::function<void(const std::string& id, bool isOn)> onToggle);
  void OnInfoPressed();

 private:
  void OnCreate() override;

  catalog::InfoText info_;
  Subscription toggled_;
};

}  // namespace orvessa::screens
