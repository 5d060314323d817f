#pragma once

#include "missions/core/requirement_category.h"
#include "platform/scene/component.h"

namespace orvessa::missions {

/// A rule that holds from a mission's start to its end. It starts, and is updated, before any objective.
class MissionModifier : public Component {
 public:
  using Category = RequirementCategoryNames;
  static constexpr Category kCategory = Category::None;

  bool disabled = false;  ///< A disabled modifier gets no calls.

  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnEnd() {}
};

}  // namespace orvessa::missions
