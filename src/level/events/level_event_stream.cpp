#include "level/events/level_event_stream.h"

#include <algorithm>

#include "level/results/player_documents.h"

namespace orvessa {
namespace {

using EventType = level::LevelEventStreamEntry::EventType;

struct NamedType {
  EventType type;
  std::string_view name;
};
constexpr NamedType kNames[] = {
    {EventType::LevelStatus, "LevelStatus"}, {EventType::ItemCollected, "ItemCollected"},
    {EventType::ObstacleHit, "ObstacleHit"}, {EventType::ClimbingStart, "ClimbingStart"},
    {EventType::ClimbingEnd, "ClimbingEnd"}, {EventType::GlidingStart, "GlidingStart"},
    {EventType::GlidingEnd, "GlidingEnd"},
};

}  // namespace

cloud::CollectionReference level::LevelEventStream::Collection() { return PlayerCollection("LevelEventStreams"); }

cloud::CollectionReference level::LevelEventStream::Collection(const people::PatientViewModel* patient) {
  return PlayerCollection("LevelEventStreams", patient);
}

cloud::Value cloud::Codec<EventType>::Write(EventType type) {
  const auto found = std::ranges::find(kNames, type, &NamedType::type);
  return found != std::end(kNames) ? Value(found->name) : Value(static_cast<int>(type));
}

EventType cloud::Codec<EventType>::Read(const Value& value) {
  const auto found = std::ranges::find(kNames, value.AsString(), &NamedType::name);
  if (found == std::end(kNames)) throw ConversionError("unknown name \"" + value.AsString() + "\"");
  return found->type;
}

}  // namespace orvessa
