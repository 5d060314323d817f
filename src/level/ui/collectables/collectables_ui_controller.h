#pragma once

#include <vector>

#include "level/ui/collectables/collectables_type_asset_map.h"
#include "platform/core/ordered_map.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa {
class Animator;
}
namespace orvessa::player {
class IPlayerController;
}

namespace orvessa::level {

/// One kind's icon and count, ticked when the count is exactly the target.
class CollectableTargetUI : public Component {
 public:
  CollectablesAssetMapPtr assetMap;
  Ref<Text> label;
  Ref<Image> image;
  Ref<Animator> checkmarkAnimator;
  input::CollectableType type = input::CollectableType::Shape;
  int targetAmount = 0;

  void Setup(input::CollectableType kind, int target, bool showTargetAmount);
  void SetValue(int value, bool showTargetAmount);
};

/// The row of what there is to collect.
class CollectablesUIController : public Component {
 public:
  Ref<player::IPlayerController> player;
  Template entryPrefab, separatorPrefab;
  Ref<RectTransform> container;
  bool showTargetAmount = true;

  void Clear();
  /// An entry for each kind and its target, with separators between them.
  void AddItems(const OrderedMap<input::CollectableType, int>& map);

 private:
  void OnFrame() override;

  std::vector<Ref<CollectableTargetUI>> entries_;
  std::vector<Ref<SceneObject>> separators_;
};

}  // namespace orvessa::level
