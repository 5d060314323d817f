#pragma once

#include <string>

#include "level/events/level_event_stream.h"
#include "platform/scene/component.h"

namespace orvessa::level {

/// Collects a play's status changes and a few gameplay moments, and writes them once.
class LevelEventGatherer : public Component {
 public:
  /// Past this many entries, only status changes are still added.
  static constexpr size_t MAX_EVENTS = 1000;

  const LevelEventStream& EventStream() const { return eventStream_; }
  /// The stream to store; only the first call gives it, so that a play is stored once.
  std::optional<LevelEventStream> TakeForStorage();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  LevelEventStreamEntry& Append(LevelEventStreamEntry::EventType type);

  LevelEventStream eventStream_;
  bool written_ = false;
};

}  // namespace orvessa::level
