/*
 * Keeps one peer's copy of a session in step with a relay over a WebSocket. The socket's handlers
 * put raw messages into an inbox on the network thread; the first one after each emptying posts a
 * task to the main thread, which takes them all and applies them in order to the State. The phase
 * decides what is accepted, from the relay and from the caller alike. Local changes are written to
 * the copy first and then sent, without waiting for an answer, while a request for state authority
 * changes nothing until the relay replies.
 */
#include "platform/multiplayer/runner.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <span>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/wait.h"
#include "platform/multiplayer/internal/codec.h"
#include "platform/net/net_error.h"
#include "platform/net/websocket.h"

namespace orvessa::multiplayer {

using internal::Json;

namespace {

// Failed is reached only from Connecting or Joining, and Ended only from Running, so a start that
// failed and a session that broke off stay apart. Nothing leads back to Idle.
enum class Phase { Idle, Connecting, Joining, Running, Failed, Ended };

/// What the network thread has received and the main thread has yet to take in, in order, bounded: a relay that
/// sends faster than the frames take its messages in would otherwise queue them without end.
class Inbox {
 public:
  /// One message as it came, or the end of the connection.
  struct Item {
    std::vector<std::uint8_t> message;
    // Set only on the last item. Optional, because a connection can end without a reason, and an
    // empty text must still count as the end.
    std::optional<std::string> closed;
  };

  explicit Inbox(std::size_t limit) : limit_(limit) {}

  /// From the network thread. True when the main thread must be asked to take in what has come; after a flood the
  /// inbox holds only its end, and takes nothing more.
  bool Add(std::span<const std::uint8_t> bytes) {
    // What a message costs beyond its bytes, roughly: a flood of tiny messages counts too.
    constexpr std::size_t kOverhead = 64;
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    // Checked before the message is copied. With the default limit of 16777216, messages of one
    // byte count 65 each, so 258111 of them fit between two takes and the next one is a flood.
    if (bytes_ + bytes.size() + kOverhead > limit_) {
      ended_ = true;
      flooded_ = true;
      // What was waiting is dropped, which frees its memory at once and lets the main thread meet
      // the end without first applying the backlog.
      items_.clear();
      items_.push_back(
          {.closed = fmt::format("the relay sent more than {} bytes faster than they could be taken in", limit_)});
      return Wake();
    }
    bytes_ += bytes.size() + kOverhead;
    items_.push_back({.message = {bytes.begin(), bytes.end()}});
    return Wake();
  }
  bool Close(std::string why) {
    std::lock_guard lock(mutex_);
    // The first end wins: the close that follows a flood adds nothing, so the flood stays the
    // reported reason.
    if (ended_) return false;
    ended_ = true;
    items_.push_back({.closed = std::move(why)});
    return Wake();
  }
  /// On the main thread: everything that has come, and whether the relay flooded this peer.
  std::deque<Item> Take(bool* flooded) {
    std::lock_guard lock(mutex_);
    // Reset under the same lock that takes the items: a message added earlier is in the result,
    // and one added later asks for a new wake, so none is left lying.
    woken_ = false;
    bytes_ = 0;
    *flooded = flooded_;
    return std::exchange(items_, {});
  }

 private:
  // Called with the mutex held. True only for the first addition since the last Take: three
  // messages between two frames give true, false, false, and so a single posted task.
  bool Wake() { return !std::exchange(woken_, true); }

  const std::size_t limit_;
  std::mutex mutex_;
  std::deque<Item> items_;
  std::size_t bytes_ = 0;
  bool woken_ = false;
  bool ended_ = false;
  bool flooded_ = false;
};

}  // namespace

// Shared, so that the coroutine of a start can outlive the Runner. `owner` is only ever handed to
// callbacks, which Shutdown clears before the Runner is gone.
struct Runner::State : std::enable_shared_from_this<Runner::State> {
  Runner* owner = nullptr;
  RunnerCallbacks* callbacks = nullptr;
  SessionLimits limits;
  Phase phase = Phase::Idle;
  std::string reason;
  bool denied = false;
  StartOptions options;
  std::unique_ptr<net::WebSocketClient> client;
  std::shared_ptr<Inbox> inbox;
  std::string session;
  PlayerId local = 0;
  PlayerId master = 0;
  std::vector<PlayerId> players;
  bool open = true;
  std::map<ObjectId, NetworkObject> objects;
  ObjectId nextObject = 0;
  std::optional<ObjectId> spawning;  ///< The object whose spawn is being prepared, not sent yet.

  void Send(const Json& message) {
    if (client) client->Send(internal::Encode(message));
  }

  // Acts only while a start is under way, so the first reason stands: a connection that closes
  // after a denial does not replace the relay's words.
  void Fail(std::string why) {
    if (phase == Phase::Connecting || phase == Phase::Joining) {
      phase = Phase::Failed;
      reason = std::move(why);
    }
  }

  void Connect() {
    phase = Phase::Connecting;
    inbox = std::make_shared<Inbox>(limits.inboxBytes);
    // Weak, because the State owns the client and the client holds the handlers: a strong pointer
    // in them would keep all three alive for good. A task whose State has gone by its turn does
    // nothing.
    std::weak_ptr<State> weak = weak_from_this();
    auto post = [weak](std::function<void(State&)> action) {
      MainThread::Post([weak, action = std::move(action)] {
        if (const auto state = weak.lock()) action(*state);
      });
    };
    auto wake = [post](bool needed) {
      if (needed) post([](State& state) { state.TakeInbox(); });
    };
    try {
      client = std::make_unique<net::WebSocketClient>(
          net::WebSocketClientOptions{
              .url = options.relayUrl, .messageLimit = limits.messageBytes, .timeoutSeconds = options.timeoutSeconds},
          net::WebSocketHandlers{
              .onOpen = [post](auto, const std::string&) { post([](State& state) { state.Opened(); }); },
              .onBinary = [inbox = inbox, wake](auto, auto bytes) { wake(inbox->Add(bytes)); },
              .onText =
                  [inbox = inbox, wake](auto, std::string_view text) {
                    // Text joins the same queue as binary messages, so it keeps its place in the
                    // order and is parsed in the same way.
                    wake(inbox->Add({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
                  },
              .onError = [](auto, const std::string& error) { Log::Warn("Session: {}", error); },
              .onClose = [inbox = inbox, wake](auto, const std::string& why) { wake(inbox->Close(why)); },
          });
    } catch (const net::NetError& error) {
      // A client that cannot be made fails the start instead of throwing out of it; StartOn then
      // finds the phase Failed and does not wait for the deadline.
      Fail(error.what());
    }
  }

  /// On the main thread: applies what the relay has sent, in order.
  void TakeInbox() {
    bool flooded = false;
    auto items = inbox->Take(&flooded);
    // Each item can shut the runner down through a callback, which drops the inbox.
    for (auto& item : items) {
      if (!item.closed) {
        // Asked again for each message, since the callback of the one before may have ended the
        // session; the rest is then dropped.
        if (phase == Phase::Ended || !client) return;
        Apply(internal::ParseMessage(item.message));
        continue;
      }
      // After a flood the connection itself is still up, so it is stopped from this side. The
      // close that follows finds the inbox ended and wakes nobody.
      if (flooded) {
        Log::Warn("Session: left the relay at {}: {}", options.relayUrl, *item.closed);
        if (client) client->Stop();
      }
      Closed(*item.closed);
    }
  }

  void Opened() {
    // The start may have timed out or been shut down between the opening and this task; no join
    // may go out then.
    if (phase != Phase::Connecting) return;
    phase = Phase::Joining;
    Send({{"t", "join"}, {"session", options.sessionName}, {"players", options.playerCount}});
  }

  void Closed(const std::string& why) {
    if (phase == Phase::Running) {
      // Changed before the callback, so that IsRunning is already false inside it and a Shutdown
      // called from there sends no "leave".
      phase = Phase::Ended;
      if (callbacks) callbacks->OnShutdown(*owner, why.empty() ? "the connection closed" : why);
      return;
    }
    Fail(why.empty() ? "the connection closed" : why);
  }

  void Apply(const Json& message) {
    if (message.is_null()) return Log::Warn("Session: the relay sent something that is not a message");
    // Fields that are absent or of the wrong type throw when read. One such message is logged and
    // passed over, and the session goes on.
    try {
      ApplyChecked(message);
    } catch (const std::exception& error) {
      Log::Warn("Session: a message from the relay could not be read: {}", error.what());
    }
  }

  // A denial or a welcome matters only to a start under way; the other kinds are ignored until the
  // phase is Running. A kind that is not known here has no effect.
  void ApplyChecked(const Json& message) {
    const std::string kind = message["t"].get<std::string>();
    if (kind == "denied") {
      if (phase == Phase::Joining) denied = true;
      return Fail(message.value("reason", "refused"));
    }
    if (kind == "welcome") return Welcome(message);
    if (phase != Phase::Running) return;
    if (kind == "error") {
      Log::Warn("Session: the relay refused a message: {}", message.value("what", ""));
    } else if (kind == "connect") {
      // With no callbacks set, everybody is let in. The ticket goes back as it came, which ties
      // the answer to its question.
      const bool accept = callbacks ? callbacks->OnConnectRequest(*owner) : true;
      Send({{"t", "answer"}, {"ticket", message.at("ticket")}, {"accept", accept}});
    } else if (kind == "joined") {
      const PlayerId player = message.at("player").get<PlayerId>();
      // The list changes before the callback, here and for "left", so ActivePlayers already shows
      // the newcomer, or no longer the one who left.
      players.push_back(player);
      if (callbacks) callbacks->OnPlayerJoined(*owner, player);
    } else if (kind == "left") {
      const PlayerId player = message.at("player").get<PlayerId>();
      std::erase(players, player);
      if (callbacks) callbacks->OnPlayerLeft(*owner, player);
    } else if (kind == "master") {
      master = message.at("player").get<PlayerId>();
    } else if (kind == "open") {
      open = message.at("open").get<bool>();
    } else if (kind == "spawned") {
      auto object = internal::ReadObject(message.at("object"), limits);
      if (!object) return Log::Warn("Session: the relay sent an object that cannot be read");
      const ObjectId id = object->id;
      // An id that is already known is replaced whole, and announced again.
      objects.insert_or_assign(id, std::move(*object));
      if (callbacks) callbacks->OnObjectSpawned(*owner, objects.at(id));
    } else if (kind == "despawned") {
      const ObjectId id = message.at("id").get<ObjectId>();
      // Nothing is announced for an id that is not in the copy, such as an object that this peer
      // has despawned itself.
      if (objects.erase(id) && callbacks) callbacks->OnObjectDespawned(*owner, id);
    } else if (kind == "authority") {
      const auto found = objects.find(message.at("id").get<ObjectId>());
      if (found != objects.end()) found->second.stateAuthority = message.at("state").get<PlayerId>();
    } else if (kind == "props") {
      const auto found = objects.find(message.at("id").get<ObjectId>());
      // Read as a whole before the first value is written, so a refused set leaves the object as
      // it was. Properties that the message does not name keep their values.
      auto changes = internal::ReadProperties(message.at("props"), limits);
      if (found == objects.end() || !changes) return;
      for (auto& [key, value] : *changes) found->second.properties.insert_or_assign(key, std::move(value));
    }
  }

  void Welcome(const Json& message) {
    if (phase != Phase::Joining) return;
    session = message.at("session").get<std::string>();
    local = message.at("player").get<PlayerId>();
    master = message.at("master").get<PlayerId>();
    open = message.at("open").get<bool>();
    players = message.at("players").get<std::vector<PlayerId>>();
    // The player's number sits above the low 20 bits, which keeps the ids of two spawners apart
    // without asking the relay. Player 3 begins at (3 << 20) + 1 = 3145729, and SpawnerOf gives 3
    // for it.
    nextObject = FirstObjectIdOf(local) + 1;
    for (const Json& item : message.at("objects")) {
      if (auto object = internal::ReadObject(item, limits)) objects.insert_or_assign(object->id, std::move(*object));
    }
    // Set once the copy is complete and before any callback, because Spawn, Set and the like are
    // refused in every other phase.
    phase = Phase::Running;
    // The callbacks may shut the runner down, so they go through copies.
    const auto known = players;
    std::vector<ObjectId> present;
    for (const auto& entry : objects) present.push_back(entry.first);
    for (const ObjectId id : present) {
      // The callback for an earlier object may have despawned this one, hence the second look.
      if (callbacks && objects.contains(id)) callbacks->OnObjectSpawned(*owner, objects.at(id));
    }
    for (const PlayerId player : known) {
      if (callbacks && phase == Phase::Running) callbacks->OnPlayerJoined(*owner, player);
    }
  }

  // The object if this peer may write it now, otherwise null; Despawn, Set and
  // ReleaseStateAuthority all rest on this check. The pointer survives other insertions, since a
  // std::map does not move its elements.
  NetworkObject* Held(ObjectId id) {
    const auto found = objects.find(id);
    if (phase != Phase::Running || found == objects.end() || found->second.stateAuthority != local) return nullptr;
    return &found->second;
  }
};

namespace {

// Takes the State by value, so that it lives through the wait even when the Runner is destroyed
// meanwhile. Shutdown then sets the phase to Failed, which ends the wait.
Task<StartResult> StartOn(std::shared_ptr<Runner::State> state) {
  state->Connect();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(state->options.timeoutSeconds);
  co_await Until([state, deadline] {
    return (state->phase != Phase::Connecting && state->phase != Phase::Joining) ||
           std::chrono::steady_clock::now() > deadline;
  });
  // Looked at before the deadline is: a welcome taken in by now counts as success even if the time
  // has just run out.
  if (state->phase == Phase::Running) co_return StartResult{.ok = true};
  if (state->phase != Phase::Failed) state->Fail("the relay did not answer in time");
  if (state->client) state->client->Stop();
  co_return StartResult{.ok = false, .reason = state->reason, .denied = state->denied};
}

}  // namespace

Runner::Runner() : state_(std::make_shared<State>()) { state_->owner = this; }

Runner::~Runner() { Shutdown(); }

void Runner::SetCallbacks(RunnerCallbacks* callbacks) { state_->callbacks = callbacks; }

Task<StartResult> Runner::Start(StartOptions options) {
  if (state_->phase != Phase::Idle) {
    return CompletedTask(StartResult{.ok = false, .reason = "this runner has started already"});
  }
  // Refused before anything is stored, so the phase stays Idle and another Start may follow. With
  // the default limits, 1 to 16 players pass, while 0 and 17 do not.
  if (options.sessionName.empty() || options.sessionName.size() > state_->limits.sessionNameBytes ||
      options.playerCount < 1 || options.playerCount > state_->limits.playersPerSession) {
    return CompletedTask(StartResult{.ok = false, .reason = "no session of that name or size can be made"});
  }
  state_->options = std::move(options);
  return StartOn(state_);
}

void Runner::Shutdown() {
  // The order matters: callbacks go first, so that nothing later reaches the owner, and "leave"
  // must be sent while there is still a client. A second call, as from the destructor, finds no
  // client and changes nothing more.
  state_->callbacks = nullptr;
  if (state_->phase == Phase::Running) state_->Send({{"t", "leave"}});
  if (state_->client) state_->client->Stop();
  state_->client.reset();
  if (state_->phase == Phase::Running) state_->phase = Phase::Ended;
  // Has an effect only when a start was under way, whose waiting coroutine then returns this
  // reason.
  state_->Fail("shut down");
}

bool Runner::IsRunning() const { return state_->phase == Phase::Running; }

std::string Runner::SessionName() const { return state_->session; }

PlayerId Runner::LocalPlayer() const { return state_->local; }

PlayerId Runner::Master() const { return state_->master; }

bool Runner::IsMaster() const { return IsRunning() && state_->master == state_->local; }

std::vector<PlayerId> Runner::ActivePlayers() const { return IsRunning() ? state_->players : std::vector<PlayerId>{}; }

bool Runner::IsOpen() const { return state_->open; }

bool Runner::SetOpen(bool open) {
  if (!IsMaster()) return false;
  state_->open = open;
  state_->Send({{"t", "open"}, {"open", open}});
  return true;
}

const NetworkObject* Runner::Spawn(std::string templateName, Vector3 position, Quaternion rotation,
                                   PlayerId inputAuthority,
                                   const std::function<void(const NetworkObject&)>& beforeSpawn) {
  if (!IsMaster() || templateName.empty() || templateName.size() > state_->limits.nameBytes) return nullptr;
  if (state_->objects.size() >= state_->limits.objectsPerSession) return nullptr;
  // Never given back: a spawn whose callback throws leaves a gap in the ids, so no id is used
  // twice.
  const ObjectId id = state_->nextObject++;
  NetworkObject& object = state_->objects[id];
  object = {.id = id,
            .templateName = std::move(templateName),
            .position = position,
            .rotation = rotation,
            .inputAuthority = inputAuthority,
            .stateAuthority = state_->local};
  if (beforeSpawn) {
    // The object is in the copy already, so Set and ReleaseStateAuthority work on it inside the
    // callback. This mark keeps them from sending changes to an object that the relay has not
    // heard of.
    state_->spawning = id;
    try {
      beforeSpawn(object);
    } catch (...) {
      state_->spawning.reset();
      // Nothing has been sent yet, so removing the object undoes the spawn completely.
      state_->objects.erase(id);
      throw;
    }
    state_->spawning.reset();
  }
  // Written after the callback, so its properties and a released authority travel in this one
  // message. OnObjectSpawned is not called here; the caller has the pointer instead.
  state_->Send({{"t", "spawn"}, {"object", internal::WriteObject(object)}});
  return &object;
}

bool Runner::Despawn(ObjectId object) {
  if (!state_->Held(object)) return false;
  state_->objects.erase(object);
  state_->Send({{"t", "despawn"}, {"id", object}});
  return true;
}

const NetworkObject* Runner::Find(ObjectId object) const {
  const auto found = state_->objects.find(object);
  return found == state_->objects.end() ? nullptr : &found->second;
}

// In ascending order, which groups the ids by spawner. The copy outlives the session, so objects
// can still be listed and found when ActivePlayers is already empty.
std::vector<ObjectId> Runner::Objects() const {
  std::vector<ObjectId> ids;
  for (const auto& entry : state_->objects) ids.push_back(entry.first);
  return ids;
}

bool Runner::HasStateAuthority(ObjectId object) const {
  const NetworkObject* found = Find(object);
  return IsRunning() && found && found->stateAuthority == state_->local;
}

void Runner::RequestStateAuthority(ObjectId object) {
  // Sent even when the copy shows another holder. The copy changes only with the "authority"
  // message that comes back.
  if (IsRunning() && Find(object) && !HasStateAuthority(object)) state_->Send({{"t", "request"}, {"id", object}});
}

void Runner::ReleaseStateAuthority(ObjectId object) {
  NetworkObject* held = state_->Held(object);
  if (!held) return;
  // Takes effect here at once, so a Set that follows is refused without waiting for the relay.
  held->stateAuthority = 0;
  if (state_->spawning != object) state_->Send({{"t", "release"}, {"id", object}});
}

bool Runner::Set(ObjectId object, std::string key, Property value) {
  NetworkObject* held = state_->Held(object);
  if (!held || key.empty() || key.size() > state_->limits.nameBytes) return false;
  Json encoded = internal::WriteProperty(value);
  // The value is read back under the limits, so one that the reader would refuse is stopped before
  // anything is changed or sent.
  if (!internal::ReadProperty(encoded, state_->limits)) return false;
  // Only a new key counts against the bound: with the default of 64, an object that has 64
  // properties can still change each of them, but gets no 65th.
  if (!held->properties.contains(key) && held->properties.size() >= state_->limits.propertiesPerObject) return false;
  held->properties.insert_or_assign(key, std::move(value));
  if (state_->spawning != object) state_->Send({{"t", "set"}, {"id", object}, {"props", {{key, std::move(encoded)}}}});
  return true;
}

}  // namespace orvessa::multiplayer
