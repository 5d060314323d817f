#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime_only.h"
#include "platform/core/task.h"
#include "platform/multiplayer/runner.h"
#include "platform/scene/component.h"

namespace orvessa::requirements {

class NetworkManager;
class RoomCoordinator;

/// The device setting that names the relay of online races; empty or unset for the one inside the app.
inline constexpr std::string_view kRaceRelaySetting = "key-race-relay-address";

/// Ties a scene object to its networked object in the manager's session.
class NetworkedObject : public Component {
 public:
  Ref<NetworkManager> manager;
  multiplayer::ObjectId id = 0;

  /// In a running session.
  bool IsSpawned() const;
  bool HasStateAuthority() const;
  multiplayer::PlayerId InputAuthority() const;
  /// The property as this peer sees it; empty when it was never written. Throws std::logic_error while the object is
  /// not spawned.
  const multiplayer::Property* Get(std::string_view key) const;
  /// False unless this peer holds the state authority. Throws std::logic_error while the object is not spawned.
  bool Set(std::string key, multiplayer::Property value) const;
  void RequestStateAuthority() const;
  void ReleaseStateAuthority() const;

  float GetFloat(std::string_view key, float fallback = 0) const;
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  bool GetBool(std::string_view key) const;

 private:
  const multiplayer::Runner& Runner() const;
};

/// A place where a joining player's racer appears.
class SpawnLocation : public Component {
 public:
  bool available = true;
};

/// The session's matchmaking clock and ready flag, one per session, spawned by the master.
class RoomCoordinator : public Component {
 public:
  /// Seconds, carried as whole milliseconds.
  float MatchMakeElapsedTime() const;
  /// The state authority only: advances the clock by `seconds`.
  void AddElapsedTime(float seconds);
  bool IsReady() const;
  void SetIsReady(bool ready);
  NetworkedObject& Networked() const;

 private:
  /// The holder's own sum, so that rounding to milliseconds every frame does not lose time.
  std::optional<double> elapsed_;
};

/// On each racer: whose it is. Once the master has marked it ready, it hands the racer to the manager.
class PrepareRemotePlayerComponent : public Component {
 public:
  multiplayer::PlayerId PlayerRef() const;
  bool IsReady() const;

 private:
  void OnFrame() override;
};

/// Matchmaking for online races: joins or creates the numbered session "<base>_version_<version>_<index>" on the
/// relay, moving on to the next index when a session turns it away, spawns a racer for each player who joins, counts
/// the matchmaking clock and declares the room ready once enough players have waited long enough. The master decides;
/// the others read the clock and the ready flag. Templates are named by their registered address.
class NetworkManager : public Component, public multiplayer::RunnerCallbacks {
 public:
  static constexpr bool kCloneable = false;

  std::string playerPrefab;
  std::vector<std::string> racersPrefabs;
  std::vector<Ref<SpawnLocation>> spawnLocations;
  /// Spawned once per session by the master; the session's RoomCoordinator among them.
  std::vector<std::string> objectTemplates;
  bool isRandom = true;
  bool lockRoomAfterStart = true;
  int minPlayers = 2;
  int maxPlayers = 8;
  float maxWaitTime = 15;
  float extraPlayerWaitTime = 3;
  std::string baseSessionName = "glidero_session";
  std::string gameVersion = "2.0";
  /// "ws://HOST:PORT/"; empty for the device setting, and without one the relay inside the app.
  std::string relayUrl;
  /// After a failed start the next waits this long in real time, twice as long after each further failure in a
  /// row, at most `maxRetryDelay`.
  float retryDelay = 0.25f;
  float maxRetryDelay = 5;

  NetworkManager();
  ~NetworkManager() override;

  void StartRandomGame();
  Task<> StartGame(std::string sessionName);
  /// As StartGame, when no runner exists yet.
  void StartDedicatedGame(std::string sessionName);
  bool IsMaster() const;
  bool IsRoomReady() const;
  void SetIsReady();
  bool GetIsReady() const;
  int GetNumberOfPLayersInRoom() const;
  int GetTimeLeftForMatchMaking() const;
  Ref<RoomCoordinator> GetRoomCoordinator() const;
  multiplayer::Runner* GetRunner() const { return runner_->get(); }
  std::string SessionName() const;
  int SessionIndex() const { return sessionIndex_; }
  float ElapsedTime() const { return elapsedTime_; }
  /// Whether this peer has declared the room ready.
  bool IsReadyHere() const { return isReady_; }
  /// The scene object of a networked object; empty for one this peer has not seen.
  Ref<SceneObject> FindObject(multiplayer::ObjectId id) const;

  /// A racer is ready on this peer, for `player`. Nothing here; a race takes it over.
  virtual void OnRacerSpawned(multiplayer::PlayerId player, SceneObject& racer) {}

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void OnPlayerJoined(multiplayer::Runner& runner, multiplayer::PlayerId player) override;
  void OnPlayerLeft(multiplayer::Runner& runner, multiplayer::PlayerId player) override;
  bool OnConnectRequest(multiplayer::Runner& runner) override;
  void OnObjectSpawned(multiplayer::Runner& runner, const multiplayer::NetworkObject& object) override;
  void OnObjectDespawned(multiplayer::Runner& runner, multiplayer::ObjectId object) override;
  void OnShutdown(multiplayer::Runner& runner, const std::string& reason) override;

 private:
  struct SpawnedPlayer {
    multiplayer::ObjectId object = 0;
    Ref<SpawnLocation> location;
  };

  static Task<> Start(Ref<NetworkManager> self, std::string sessionName);
  void SpawnPlayerHover(multiplayer::PlayerId player);
  void Despawn(multiplayer::ObjectId object);
  SceneObject* Materialise(const multiplayer::NetworkObject& object);
  std::string RelayUrl() const;
  void Forget(multiplayer::ObjectId object);

  RuntimeOnly<std::unique_ptr<multiplayer::Runner>> runner_;
  RuntimeOnly<std::map<multiplayer::PlayerId, SpawnedPlayer>> spawnedPlayers_;
  std::vector<multiplayer::ObjectId> despawnCandidates_;
  RuntimeOnly<std::map<multiplayer::ObjectId, Ref<SceneObject>>> objects_;
  mutable Ref<RoomCoordinator> roomCoordinator_;
  float elapsedTime_ = 0;
  bool isReady_ = false;
  int sessionIndex_ = 0;
  bool shouldRetry_ = false;
  bool starting_ = false;
  int failuresInARow_ = 0;
  double retryAt_ = 0;
  int spawnIndex_ = 0;
};

/// "MATCHMAKING.. 2/8", and from the second player on the seconds left: "    TIME LEFT: 18".
std::string MatchmakingText(const NetworkManager& manager);

}  // namespace orvessa::requirements
