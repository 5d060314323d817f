#pragma once

#include "platform/scene/component.h"

namespace orvessa::screens {

/// Shows its objects, such as the patients tab, only to a therapist whose role has a patient list.
class TherapistOnly final : public Component {
 public:
  std::vector<Ref<SceneObject>> objects;

 private:
  void OnCreate() override;
  void Refresh();
};

}  // namespace orvessa::screens
