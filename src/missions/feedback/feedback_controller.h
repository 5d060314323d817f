#pragma once

#include <vector>

#include "platform/core/process_state.h"
#include "platform/scene/component.h"

namespace orvessa::missions {

class ObjectiveFeedback;

/// Gives its level an empty card stack and queue, which all cards share.
class FeedbackController : public Component {
 public:
  struct CardConfig {
    bool showProgress = false;
    Ref<ObjectiveFeedback> feedback;
  };
  struct Cards {
    std::vector<CardConfig> staticCardConfigStack;         ///< The last one is on screen.
    std::vector<Ref<ObjectiveFeedback>> staticCardQueue;   ///< In order of arrival.
    std::vector<Ref<ObjectiveFeedback>> stoppingGameplay;  ///< The game goes on when the last of these lets go.
  };

  static Cards& Shared() { return ProcessState<Cards>(); }
  /// Empty when the stack is.
  static Ref<ObjectiveFeedback> TopCard() {
    const auto& stack = Shared().staticCardConfigStack;
    return stack.empty() ? nullptr : stack.back().feedback;
  }

 private:
  void OnCreate() override { Shared() = {}; }
};

}  // namespace orvessa::missions
