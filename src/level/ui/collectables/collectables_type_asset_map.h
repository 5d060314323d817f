#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "input/character/collectable_type.h"
#include "platform/scene/templates.h"
#include "platform/ui/graphics/sprite.h"

namespace orvessa::level {

/// The icon and the score popup of each kind of collectable.
struct CollectablesTypeAssetMap {
  struct Item {
    input::CollectableType type = input::CollectableType::Shape;
    Sprite image;
    Template collectionScoreEffect;
  };

  std::vector<Item> items;

  /// Both are empty for a kind that is not listed.
  Sprite GetImage(input::CollectableType type) const {
    const auto found = std::ranges::find(items, type, &Item::type);
    return found == items.end() ? Sprite{} : found->image;
  }
  Template GetEffect(input::CollectableType type) const {
    const auto found = std::ranges::find(items, type, &Item::type);
    return found == items.end() ? Template{} : found->collectionScoreEffect;
  }
};

using CollectablesAssetMapPtr = std::shared_ptr<const CollectablesTypeAssetMap>;

}  // namespace orvessa::level
