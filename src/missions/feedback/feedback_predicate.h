#pragma once

#include "platform/scene/component.h"

namespace orvessa::missions {

/// Can veto a feedback card, or call for one that has `showOnPredicate`.
class FeedbackPredicate : public Component {
 public:
  virtual bool IsFeedbackEnabled() = 0;
};

}  // namespace orvessa::missions
