#pragma once

#include <functional>
#include <map>

#include "level/ui/feedback/event_log_configuration.h"
#include "platform/animation/animator/animator.h"
#include "platform/scene/templates.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/layout/layout_group.h"
#include "player/core/event_feedback.h"

namespace orvessa::level {

/// One message of the log: it slides in, stays and leaves.
class EventLogItem : public Component {
 public:
  static constexpr float Height = 80;
  static constexpr char animatorParamIn[] = "In";

  Ref<Animator> animator;
  Ref<Image> iconImage;
  Ref<Text> textUI;
  Ref<LinearLayoutGroup> layoutGroup;

  /// `text` is a localization key, `time` the seconds to stay.
  void Initialize(std::string_view text, const Sprite& icon, float time, std::function<void(EventLogItem&)> onEnded);

 private:
  Routine Show(float time, std::function<void(EventLogItem&)> onEnded);
};

/// Shows the level's player events as short messages that stack upward.
class GameEventsLogs : public Component, public player::IEventFeedback {
 public:
  Template prefab;  ///< Has an EventLogItem at its root.
  float displayDuration = 3;
  float distance = 5;  ///< Between two messages.
  EventLogConfiguration configuration;
  Ref<SceneObject> container;

  void SetEventsForLevel(const std::vector<player::AvailableEvent>& availableEvents) override;
  void Play(player::AvailableEvent availableEvent) override;
  void OnUpdate() override {}

  float GameInitDisplayDuration() const { return displayDuration * 1.5f; }
  /// An empty name shows nothing.
  void AddEventLog(std::string_view name, const Sprite& icon, float duration);

 private:
  void OnEventLogEnded(EventLogItem& item);

  std::map<player::AvailableEvent, GamePlayEvent> gamePlayEventToMessage_;
  int currentlyActive_ = 0;
  float lastYPosition_ = 0;
};

}  // namespace orvessa::level
