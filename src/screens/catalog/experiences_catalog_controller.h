#pragma once

#include <vector>

#include "app/singleton.h"
#include "platform/scene/templates.h"

namespace orvessa::screens {

class UserProgressionUIController;

/// The home: the progression card, and the games that the user may play. It is rebuilt whenever the user or their
/// access changes.
class ExperiencesCatalogController final : public app::TemporarySingleton<ExperiencesCatalogController> {
 public:
  Ref<SceneObject> experiencesList;
  Template catalogPrefab;                       ///< An ExperienceCategoryController.
  std::vector<Ref<SceneObject>> staticContent;  ///< The children of the list that a rebuild keeps.
  Ref<SceneObject> inactiveUserPanel, userProgressionPanel;

  void PopulateList();
  Ref<UserProgressionUIController> GetUserProgressionUIController() const;

 private:
  void DoOnAwake() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa::screens
