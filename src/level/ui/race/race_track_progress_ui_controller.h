#pragma once

#include <unordered_map>

#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::player {
class IPlayerController;
}

namespace orvessa::level {

/// An upright strip on which each racer's icon climbs with its share of the race.
class RaceTrackProgressUIController : public Component {
 public:
  Template localPlayerIcon, remotePlayerIcon;
  Ref<RectTransform> iconsContainer;

  void RegisterPlayer(player::IPlayerController& racer);

 private:
  void OnFrame() override;

  std::unordered_map<Ref<player::IPlayerController>, Ref<RectTransform>> icons_;
};

}  // namespace orvessa::level
