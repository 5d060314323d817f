#pragma once

#include <optional>
#include <vector>

#include "level/ui/collectables/collectables_type_asset_map.h"
#include "platform/ui/graphics/image.h"
#include "util/countdown_controller.h"

namespace orvessa::level {

/// A card that deactivates itself a while after `Show`. Activated in any other way, it stays.
class TimedCard : public Component {
 public:
  float maxTimeOn = 5;  ///< Seconds of game time.

  void Show();

 private:
  void OnFrame() override;

  std::optional<util::CountdownController> countdownController_;
};

/// Tells the item to collect from the item to avoid.
class ItemDiscriminationUICard : public TimedCard {
 public:
  Ref<Image> goodImage, badImage;
  CollectablesAssetMapPtr assetMap;

  /// Shows the first of each list; throws when one is empty.
  void Setup(const std::vector<input::CollectableType>& good, const std::vector<input::CollectableType>& bad);
};

/// The picture of a focus level's task.
class FocusTaskUIController : public TimedCard {
 public:
  Ref<Image> image;

  void Setup(Sprite picture) { image->sprite = std::move(picture); }
};

}  // namespace orvessa::level
