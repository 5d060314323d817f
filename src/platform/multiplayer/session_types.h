#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace orvessa::multiplayer {

/// Where a relay listens unless told otherwise, also the one inside the app.
inline constexpr std::uint16_t kDefaultRelayPort = 47470;

/// A player of one session, numbered from 1 in the order they were let in; 0 is nobody.
using PlayerId = int;
/// A networked object, unique within its session. The high bits name the player who spawned it.
using ObjectId = std::uint32_t;

/// One networked property's value.
using Property = std::variant<bool, std::int64_t, double, std::string, std::vector<float>>;
using Properties = std::map<std::string, Property, std::less<>>;

/// What a session holds of one networked object, as every peer sees it.
struct NetworkObject {
  ObjectId id = 0;
  std::string templateName;
  Vector3 position;
  Quaternion rotation;
  PlayerId inputAuthority = 0;
  /// The one peer that may write its properties and despawn it; 0 while nobody holds it.
  PlayerId stateAuthority = 0;
  Properties properties;

  const Property* Find(std::string_view key) const;
};

/// The bounds that the relay holds every peer to, and that a runner checks before it sends.
struct SessionLimits {
  std::size_t messageBytes = 64 * 1024;
  std::size_t sessionNameBytes = 100;
  int playersPerSession = 16;
  std::size_t sessions = 1024;
  /// Connections at a time, held below what the relay's limit on open files leaves room for; one more closes the one
  /// that has been in no session longest, or is refused when every one is in a session.
  std::size_t peers = 4096;
  /// Of one client address: connections at a time (a clinic's devices behind one router share one), and the
  /// sessions that its peers have made and that still go on.
  std::size_t peersPerAddress = 64;
  std::size_t sessionsPerAddress = 16;
  /// A connection that is in no session for this long is closed.
  double idleSeconds = 10;
  /// What may wait to go out to one peer; a peer that falls further behind is closed.
  std::size_t queueBytes = 2 << 20;
  /// What a peer holds of the relay's messages that its main thread has yet to take in; a relay that sends more
  /// between two frames is left, and the session ends for that peer as when the relay goes away.
  std::size_t inboxBytes = 16 << 20;
  /// What one peer may send, on average each second, after a first burst; one that sends faster is closed, so that
  /// what it has passed on cannot make the others fall behind. A racer sends a few kilobytes a second.
  std::size_t bytesPerSecond = 256 << 10;
  std::size_t burstBytes = 2 << 20;
  std::size_t objectsPerSession = 512;
  std::size_t propertiesPerObject = 64;
  std::size_t nameBytes = 64;  ///< Of a property key or a template.
  std::size_t textBytes = 1024;
  std::size_t listLength = 64;
};

/// The first id that `player` may give an object it spawns.
constexpr ObjectId FirstObjectIdOf(PlayerId player) { return static_cast<ObjectId>(player) << 20; }
constexpr PlayerId SpawnerOf(ObjectId id) { return static_cast<PlayerId>(id >> 20); }

}  // namespace orvessa::multiplayer
