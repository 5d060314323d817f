/*
 * Turns player events into timed messages. The level's events are first mapped to their configured
 * texts, a played event is looked up there, and its message calls back when its time is over so
 * that the log can remove it. The log's count of live messages and its last height decide where
 * the next one goes.
 */
#include "level/ui/feedback/game_events_logs.h"

#include "catalog/localization/localization_manager.h"

namespace orvessa::level {

void EventLogItem::Initialize(std::string_view text, const Sprite& icon, float time,
                              std::function<void(EventLogItem&)> onEnded) {
  constexpr float kRoomForIcon = 40;
  if (!text.empty()) catalog::LocalizationManager::LocalizeTMP(textUI, text);
  iconImage->sprite = icon;
  iconImage->Object().SetActive(static_cast<bool>(icon));
  // Adds to the padding already there, so a message must be initialized only once.
  if (icon) layoutGroup->padding.left += kRoomForIcon;
  StartRoutine(Show(time, std::move(onEnded)));
}

Routine EventLogItem::Show(float time, std::function<void(EventLogItem&)> onEnded) {
  animator->SetBool(animatorParamIn, true);
  co_await Seconds(time);
  animator->SetBool(animatorParamIn, false);
  co_await Seconds(1);
  if (onEnded) onEnded(*this);
}

void GameEventsLogs::SetEventsForLevel(const std::vector<player::AvailableEvent>& availableEvents) {
  for (const player::AvailableEvent event : availableEvents) {
    const auto index = static_cast<size_t>(event);
    // An event beyond the table gets no entry, and playing it then shows nothing.
    if (index < configuration.gamePlayEvents.size())
      gamePlayEventToMessage_[event] = configuration.gamePlayEvents[index];
  }
}

void GameEventsLogs::Play(player::AvailableEvent availableEvent) {
  const auto found = gamePlayEventToMessage_.find(availableEvent);
  if (found == gamePlayEventToMessage_.end()) return;
  const auto& [key, icon, type] = found->second;
  AddEventLog(key, icon, type == GamePlayEvent::EventType::GamePlay ? displayDuration : GameInitDisplayDuration());
}

void GameEventsLogs::AddEventLog(std::string_view name, const Sprite& icon, float duration) {
  if (name.empty()) return;
  SceneObject& message = Instantiate(prefab, container.Get());
  // The log is tested first because it may be gone before its message ends.
  message.Get<EventLogItem>().Initialize(name, icon, duration, [log = Ref(this)](EventLogItem& item) {
    if (log) log->OnEventLogEnded(item);
  });
  // With the default distance the messages sit at 85, 170 and 255.
  lastYPosition_ += distance + EventLogItem::Height;
  message.SetLocalPosition(message.LocalPosition().WithY(lastYPosition_));
  ++currentlyActive_;
}

void GameEventsLogs::OnEventLogEnded(EventLogItem& item) {
  // Heights start over only when no message is left, so a new one cannot land on one still
  // showing.
  if (--currentlyActive_ == 0) lastYPosition_ = 0;
  item.Object().Destroy();
}

}  // namespace orvessa::level
