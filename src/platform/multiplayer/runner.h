#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "platform/multiplayer/session_types.h"

namespace orvessa::multiplayer {

class Runner;

/// What a runner tells its owner, always on the main thread, in the order the relay sent it.
class RunnerCallbacks {
 public:
  virtual ~RunnerCallbacks() = default;
  /// Also for the local player, and for everyone already in the session when this peer came in.
  virtual void OnPlayerJoined(Runner& runner, PlayerId player) {}
  virtual void OnPlayerLeft(Runner& runner, PlayerId player) {}
  /// Asked of the master only: whether another peer may come in.
  virtual bool OnConnectRequest(Runner& runner) { return true; }
  /// An object that another peer spawned; also every object already there when this peer came in.
  virtual void OnObjectSpawned(Runner& runner, const NetworkObject& object) {}
  virtual void OnObjectDespawned(Runner& runner, ObjectId object) {}
  /// The connection has ended after the start succeeded.
  virtual void OnShutdown(Runner& runner, const std::string& reason) {}
};

struct StartOptions {
  std::string relayUrl;  ///< "ws://HOST:PORT/".
  std::string sessionName;
  int playerCount = 8;  ///< Of a session that this peer creates.
  double timeoutSeconds = 10;
};

struct StartResult {
  bool ok = false;
  std::string reason;  ///< Why it failed: the relay's words, or the connection's.
  /// The relay answered, and turned this peer away: the session is closed or full, or its master refused.
  bool denied = false;
};

/// One peer's part in a shared session on a relay: it keeps a copy of the session's players and networked objects,
/// and sends what this peer changes. Main thread only; it is answered between frames. A write that the rules do not
/// allow this peer is refused here, before anything is sent.
class Runner {
 public:
  Runner();
  /// Shuts down.
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  /// Held, not owned; null for none.
  void SetCallbacks(RunnerCallbacks* callbacks);
  /// Joins the named session, or creates it. A runner starts once: after a failure, make a new one.
  Task<StartResult> Start(StartOptions options);
  /// Leaves the session and closes the connection; no callback follows.
  void Shutdown();

  bool IsRunning() const;
  std::string SessionName() const;
  PlayerId LocalPlayer() const;
  PlayerId Master() const;
  bool IsMaster() const;
  /// In the order they came in.
  std::vector<PlayerId> ActivePlayers() const;
  bool IsOpen() const;
  /// Master only; false otherwise.
  bool SetOpen(bool open);

  /// Master only. The object holds this peer's state authority, which `beforeSpawn` may give up with
  /// ReleaseStateAuthority; what it sets there goes out with the object. Null when this peer may not spawn.
  const NetworkObject* Spawn(std::string templateName, Vector3 position, Quaternion rotation, PlayerId inputAuthority,
                             const std::function<void(const NetworkObject&)>& beforeSpawn = nullptr);
  /// State authority only.
  bool Despawn(ObjectId object);
  /// Null for an object that this peer does not know.
  const NetworkObject* Find(ObjectId object) const;
  std::vector<ObjectId> Objects() const;
  bool HasStateAuthority(ObjectId object) const;
  /// Granted when nobody holds it; the answer comes later.
  void RequestStateAuthority(ObjectId object);
  void ReleaseStateAuthority(ObjectId object);
  /// State authority only; false otherwise, or for a value over the limits.
  bool Set(ObjectId object, std::string key, Property value);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvessa::multiplayer
