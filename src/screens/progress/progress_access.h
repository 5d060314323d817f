#pragma once

#include <vector>

#include "app/access/app_access.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// Shows each progress page's tab only while the user's role has the page's feature flag, and the tab of the whole
/// progress area while any of them shows.
class ProgressAccess final : public Component {
 public:
  struct Page {
    Ref<SceneObject> tab;
    app::FeatureFlag flag = app::FeatureFlag::None;
  };

  std::vector<Page> pages;
  Ref<SceneObject> area;  ///< Optional.

 private:
  void OnCreate() override;
  void Refresh();
};

}  // namespace orvessa::screens
