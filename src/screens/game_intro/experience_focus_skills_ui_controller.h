#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/data/game_experience.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "screens/popups/popup_item.h"

namespace orvessa::screens {

/// A metric id, or none for no focus.
using Focus = std::optional<std::string>;

/// Shows a game's focus metric, and lets the user choose another.
class ExperienceFocusSkillsUIController final : public Component {
 public:
  static constexpr char ID_NO_FOCUS[] = "_no_focus";

  Ref<SceneObject> noFocusMetricPlaceholder;
  Ref<Text> selectedFocusMetric;
  Ref<Button> button;

  /// Gives the selected focus. The chooser hides itself for a mode, and for a game without focus metrics.
  Focus Initialize(const catalog::GameExperience& gameExperience, std::function<void(Focus)> onFocusUpdate);
  /// None also when the stored value is no known metric.
  Focus GetSelectedFocus() const;
  std::string GetSelectedFocusLabel() const { return GetSelectedFocus().value_or(ID_NO_FOCUS); }
  /// "No focus", and then the game's metrics by their titles.
  std::vector<PopupItem> GetOptions() const;

  /// Opens the picker.
  void SetFocus();
  void OnFocusSetCompleted(const std::string& focus);
  void SetNoFocus();
  /// A mode follows its game's focus, and keeps none of its own.
  void FixFocusSetOnModeBug();

 private:
  void OnCreate() override;
  void UpdateSelectedMetricUI(const std::string& focus);

  const catalog::GameExperience* currentGame_ = nullptr;
  std::function<void(Focus)> onFocusUpdate_;
};

}  // namespace orvessa::screens
