#pragma once

#include <optional>
#include <string>
#include <vector>

#include "people/patients/patient_view_model.h"
#include "platform/cloud/documents.h"

namespace orvessa::level {

/// One moment of a play.
struct LevelEventStreamEntry {
  enum class EventType {
    LevelStatus = 1,
    ItemCollected = 100,
    ObstacleHit = 200,
    ClimbingStart = 1000,
    ClimbingEnd = 1001,
    GlidingStart = 2000,
    GlidingEnd = 2001,
  };

  EventType type = EventType::LevelStatus;
  std::optional<std::string> sValue;  ///< The status's name.
  float fValue = 0;
  int iValue = 0;  ///< The item's score.
  DateTime time;
};
BOOST_DESCRIBE_STRUCT(LevelEventStreamEntry, (), (type, sValue, fValue, iValue, time))

/// The time line of one play, stored under the id of its result for analysis. The app never reads it back.
struct LevelEventStream {
  std::vector<LevelEventStreamEntry> events;

  /// Of the played patient, else of the user. Throws while nobody is signed in.
  static cloud::CollectionReference Collection();
  /// Of this patient, else of the user.
  static cloud::CollectionReference Collection(const people::PatientViewModel* patient);
};
BOOST_DESCRIBE_STRUCT(LevelEventStream, (), (events))

}  // namespace orvessa::level

/// By name, like every enum; these numbers lie beyond those that EnumName knows.
template <>
struct orvessa::cloud::Codec<orvessa::level::LevelEventStreamEntry::EventType> {
  static Value Write(level::LevelEventStreamEntry::EventType type);
  static level::LevelEventStreamEntry::EventType Read(const Value& value);
};
