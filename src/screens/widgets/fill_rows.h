#pragma once

#include "util/scene/transform_extensions.h"

namespace orvessa::screens {

/// Shows one child of `parent` for each item, copying the first where children are missing, and hides the rest.
/// `fill` gets the child's Row component and the item.
template <class Row, class Items, class Fill>
void FillRows(SceneObject& parent, const Items& items, Fill fill) {
  util::TransformExtensions::HideChildren(parent);
  int position = 0;
  for (const auto& item : items) {
    SceneObject& row = *util::TransformExtensions::GetOrInstantiateChildAtPosition(parent, position++);
    row.SetActive(true);
    fill(row.Get<Row>(), item);
  }
}

}  // namespace orvessa::screens
