/*
 * Keeps one online session alive and turns its networked objects into scene objects. A start runs
 * as a coroutine that creates the runner; when it fails it drops the runner again and OnFrame
 * starts the next try after a delay. Runner callbacks and local spawns both end in Materialise,
 * which fills the id-to-object map that the coordinator lookup and despawning rely on. The master
 * spawns racers, advances the coordinator's shared clock and declares readiness, while other peers
 * read those values through NetworkedObject. Reads and writes of properties need a spawned object,
 * so callers test IsSpawned first where it may be missing.
 */
#include "requirements/racing/network_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device_settings.h"
#include "platform/multiplayer/relay.h"
#include "platform/net/net_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "util/scene/linked_objects.h"

namespace orvessa::requirements {

using multiplayer::ObjectId;
using multiplayer::PlayerId;
using multiplayer::Property;

namespace {

/// The relay that the app runs for itself. When another app on this machine runs one already, that one serves both.
struct InAppRelay {
  std::unique_ptr<multiplayer::Relay> relay;
  // Set before the attempt, so a failed one is not repeated in this process either.
  bool tried = false;
};

// The address is the same whether the relay started here or the port was taken, since a relay on
// that port serves this app as well.
std::string InAppRelayUrl() {
  auto& state = ProcessState<InAppRelay>();
  if (!state.tried) {
    state.tried = true;
    try {
      state.relay =
          std::make_unique<multiplayer::Relay>(multiplayer::RelayOptions{.port = multiplayer::kDefaultRelayPort});
    } catch (const net::NetError& error) {
      Log::Info("Online races use the relay that is already on port {}: {}", multiplayer::kDefaultRelayPort,
                error.what());
    }
  }
  return fmt::format("ws://127.0.0.1:{}/", multiplayer::kDefaultRelayPort);
}

}  // namespace

// NetworkedObject

const multiplayer::Runner& NetworkedObject::Runner() const {
  // Past this check Find(id) is not null, which is why the accessors below dereference its result
  // without a test of their own.
  const multiplayer::Runner* runner = manager ? manager->GetRunner() : nullptr;
  if (!runner || !runner->IsRunning() || !runner->Find(id)) {
    throw std::logic_error(fmt::format("The networked object {} is not spawned", id));
  }
  return *runner;
}

bool NetworkedObject::IsSpawned() const {
  const multiplayer::Runner* runner = manager ? manager->GetRunner() : nullptr;
  return runner && runner->IsRunning() && runner->Find(id);
}

// Tests IsSpawned first, so an object outside a session answers false where Runner() would throw.
bool NetworkedObject::HasStateAuthority() const { return IsSpawned() && Runner().HasStateAuthority(id); }

PlayerId NetworkedObject::InputAuthority() const { return IsSpawned() ? Runner().Find(id)->inputAuthority : 0; }

const Property* NetworkedObject::Get(std::string_view key) const { return Runner().Find(id)->Find(key); }

bool NetworkedObject::Set(std::string key, Property value) const {
  // The cast is sound because the manager hands out a non-const runner; only the private accessor
  // adds the const.
  return const_cast<multiplayer::Runner&>(Runner()).Set(id, std::move(key), std::move(value));
}

void NetworkedObject::RequestStateAuthority() const {
  const_cast<multiplayer::Runner&>(Runner()).RequestStateAuthority(id);
}

void NetworkedObject::ReleaseStateAuthority() const {
  const_cast<multiplayer::Runner&>(Runner()).ReleaseStateAuthority(id);
}

float NetworkedObject::GetFloat(std::string_view key, float fallback) const {
  const Property* value = Get(key);
  if (const auto* real = value ? std::get_if<double>(value) : nullptr) return static_cast<float>(*real);
  // A property written as a whole number reads as a float too: 3 gives 3.0. GetInt does not do the
  // reverse and returns its fallback for a real number.
  if (const auto* whole = value ? std::get_if<std::int64_t>(value) : nullptr) return static_cast<float>(*whole);
  return fallback;
}

std::int64_t NetworkedObject::GetInt(std::string_view key, std::int64_t fallback) const {
  const Property* value = Get(key);
  const auto* whole = value ? std::get_if<std::int64_t>(value) : nullptr;
  return whole ? *whole : fallback;
}

bool NetworkedObject::GetBool(std::string_view key) const {
  const Property* value = Get(key);
  const auto* flag = value ? std::get_if<bool>(value) : nullptr;
  return flag && *flag;
}

// RoomCoordinator

NetworkedObject& RoomCoordinator::Networked() const { return Object().Get<NetworkedObject>(); }

float RoomCoordinator::MatchMakeElapsedTime() const {
  return static_cast<float>(Networked().GetInt("matchMakeElapsedTime")) / 1000;
}

void RoomCoordinator::AddElapsedTime(float seconds) {
  NetworkedObject& networked = Networked();
  if (!networked.HasStateAuthority()) {
    // Dropping the sum when the authority is elsewhere makes a later holder period start from the
    // shared clock, not from a stale private value.
    elapsed_.reset();
    return;
  }
  // The sum keeps the fractions that the property loses. Two frames of 0.0166 s write 17 and then
  // 33; adding to the rounded value would give 34.
  if (!elapsed_) elapsed_ = MatchMakeElapsedTime();
  *elapsed_ += seconds;
  // Half away from zero, as the clock is carried.
  networked.Set("matchMakeElapsedTime", static_cast<std::int64_t>(std::llround(*elapsed_ * 1000)));
}

bool RoomCoordinator::IsReady() const { return Networked().GetBool("isReady"); }

void RoomCoordinator::SetIsReady(bool ready) { Networked().Set("isReady", ready); }

// PrepareRemotePlayerComponent

PlayerId PrepareRemotePlayerComponent::PlayerRef() const {
  return static_cast<PlayerId>(Object().Get<NetworkedObject>().GetInt("playerRef"));
}

bool PrepareRemotePlayerComponent::IsReady() const { return Object().Get<NetworkedObject>().GetBool("isReady"); }

void PrepareRemotePlayerComponent::OnFrame() {
  const auto networked = Object().Find<NetworkedObject>();
  // The order matters: IsReady reads a property and would throw on an object that is not spawned.
  // Until the flag arrives the component just tries again next frame.
  if (!networked || !networked->IsSpawned() || !IsReady()) return;
  const Ref<NetworkManager> manager = networked->manager;
  manager->OnRacerSpawned(PlayerRef(), Object());
  Object().GetOrAdd<util::DestroyWithTarget>().target = manager->Object();
  // Removing the component is what makes the handover happen once for each racer.
  Destroy();
}

// NetworkManager

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() = default;

// With the default names and index 0 this gives "glidero_session_version_2.0_0".
std::string NetworkManager::SessionName() const {
  return fmt::format("{}_version_{}_{}", baseSessionName, gameVersion, sessionIndex_);
}

// The field wins over the device setting, and the in-app relay is started only when both are
// empty.
std::string NetworkManager::RelayUrl() const {
  if (!relayUrl.empty()) return relayUrl;
  std::string setting = DeviceSettings::GetString(kRaceRelaySetting);
  return setting.empty() ? InAppRelayUrl() : setting;
}

void NetworkManager::OnFirstFrame() {
  if (isRandom) StartRandomGame();
}

void NetworkManager::StartRandomGame() { StartGame(SessionName()); }

void NetworkManager::StartDedicatedGame(std::string sessionName) {
  if (!*runner_) StartGame(std::move(sessionName));
}

Task<> NetworkManager::StartGame(std::string sessionName) {
  return Start(Ref<NetworkManager>(*this), std::move(sessionName));
}

// Static, with the manager held by reference, because the manager can be destroyed while the
// coroutine is suspended.
Task<> NetworkManager::Start(Ref<NetworkManager> self, std::string sessionName) {
  // A second start during the wait would replace the runner that the first one is still using.
  if (self->starting_) co_return;
  self->starting_ = true;
  *self->runner_ = std::make_unique<multiplayer::Runner>();
  multiplayer::Runner* runner = self->runner_->get();
  runner->SetCallbacks(self.Get());
  if (sessionName.empty()) {
    Log::Info("Start random game");
  } else {
    Log::Info("Start game with session name: {}", sessionName);
  }
  const multiplayer::StartResult result = co_await runner->Start(
      {.relayUrl = self->RelayUrl(), .sessionName = sessionName, .playerCount = self->maxPlayers});
  // Nothing of the manager may be touched after the wait until this has shown that it still
  // exists.
  if (!self) co_return;
  // Cleared before the failure paths, since the nameless one calls StartRandomGame from here and
  // would otherwise be turned back by the guard above.
  self->starting_ = false;
  if (result.ok) {
    self->failuresInARow_ = 0;
    co_return;
  }
  if (sessionName.empty()) {
    // A start without a name goes on at once to the named session of the next index, which retries by itself.
    Log::Warn("Start game (random) request failed with reason: {}", result.reason);
    self->runner_->reset();
    ++self->sessionIndex_;
    self->StartRandomGame();
    co_return;
  }
  Log::Warn("Start game request failed with reason: {}", result.reason);
  // A failed runner leaves nothing behind, and the next start waits a little longer each time, so that an
  // unreachable relay is not asked every frame.
  self->runner_->reset();
  // Only a refusal changes the index; after other failures the next try uses the same session
  // name.
  if (result.denied) ++self->sessionIndex_;
  // With the defaults the waits are 0.25, 0.5, 1, 2 and 4 s, then 5 s from the sixth failure on.
  // The cap on the exponent keeps the power small however long the row gets.
  const float delay = std::min(self->maxRetryDelay, self->retryDelay * std::exp2f(std::min(self->failuresInARow_, 16)));
  ++self->failuresInARow_;
  self->retryAt_ = Time::Real() + delay;
  self->shouldRetry_ = true;
}

bool NetworkManager::IsMaster() const { return *runner_ && (*runner_)->IsMaster(); }

int NetworkManager::GetNumberOfPLayersInRoom() const {
  return *runner_ ? static_cast<int>((*runner_)->ActivePlayers().size()) : 0;
}

// Each player present lengthens the wait. With the defaults two players are ready at 15 + 3 * 2 =
// 21 s and eight at 39 s; a lone player is never enough.
bool NetworkManager::IsRoomReady() const {
  const int players = GetNumberOfPLayersInRoom();
  return IsMaster() && players >= minPlayers && elapsedTime_ >= maxWaitTime + extraPlayerWaitTime * players;
}

int NetworkManager::GetTimeLeftForMatchMaking() const {
  // Rounded up, so 17.6 s left shows as 18. The result goes below zero once the time has passed,
  // which MatchmakingText clamps.
  return static_cast<int>(std::ceil(maxWaitTime + extraPlayerWaitTime * GetNumberOfPLayersInRoom() - elapsedTime_));
}

Ref<RoomCoordinator> NetworkManager::GetRoomCoordinator() const {
  // The search repeats on each call until a coordinator has been materialised on this peer;
  // afterwards the cached reference answers.
  if (!roomCoordinator_) {
    for (const auto& [id, object] : *objects_) {
      if (auto coordinator = object ? object->Find<RoomCoordinator>() : Ref<RoomCoordinator>()) {
        roomCoordinator_ = coordinator;
        break;
      }
    }
  }
  return roomCoordinator_;
}

// Reads the shared flag, so it works on every peer, unlike isReady_, which is set only where the
// room was declared ready.
bool NetworkManager::GetIsReady() const {
  const auto coordinator = GetRoomCoordinator();
  return coordinator && coordinator->Networked().IsSpawned() && coordinator->IsReady();
}

void NetworkManager::SetIsReady() {
  // From here on OnFrame does not declare the room again and OnConnectRequest turns newcomers
  // away.
  isReady_ = true;
  Log::Info("The room is ready with {} players after {:.2f} s", GetNumberOfPLayersInRoom(), elapsedTime_);
  if (lockRoomAfterStart && *runner_) (*runner_)->SetOpen(false);
  if (const auto coordinator = GetRoomCoordinator()) coordinator->SetIsReady(true);
}

Ref<SceneObject> NetworkManager::FindObject(ObjectId id) const {
  const auto found = objects_->find(id);
  return found == objects_->end() ? Ref<SceneObject>() : found->second;
}

void NetworkManager::OnFrame() {
  multiplayer::Runner* runner = runner_->get();
  // 1. Racers of players who left, once this peer holds them.
  if (runner && IsMaster() && !despawnCandidates_.empty()) {
    std::vector<ObjectId> waiting;
    for (const ObjectId candidate : despawnCandidates_) {
      // A candidate that has already left the session needs no despawn and drops out of the list.
      if (!runner->Find(candidate)) continue;
      if (runner->HasStateAuthority(candidate)) {
        Despawn(candidate);
      } else {
        // Asked again each frame until the authority arrives, and only then is the racer
        // despawned.
        runner->RequestStateAuthority(candidate);
        waiting.push_back(candidate);
      }
    }
    despawnCandidates_ = std::move(waiting);
  }
  // 2. The next try.
  if (!runner && shouldRetry_ && Time::Real() >= retryAt_) {
    shouldRetry_ = false;
    StartRandomGame();
  }
  // 3. The clock: the master counts it, everyone reads it.
  const auto coordinator = GetRoomCoordinator();
  if (coordinator && coordinator->Networked().IsSpawned()) {
    if (IsMaster()) {
      // A peer that has just become master may not hold the coordinator yet. Until it does,
      // AddElapsedTime writes nothing.
      if (!coordinator->Networked().HasStateAuthority()) coordinator->Networked().RequestStateAuthority();
      coordinator->AddElapsedTime(Time::Delta());
    }
    // The master reads back the shared value as well, so the readiness test below uses this
    // frame's clock and a new master carries on from the old one's time.
    elapsedTime_ = coordinator->MatchMakeElapsedTime();
  }
  // 4. Readiness.
  if (IsMaster() && !isReady_ && IsRoomReady()) SetIsReady();
}

void NetworkManager::OnDestroy() {
  // The runner calls back into this manager, so it is shut down and dropped while the manager
  // still exists.
  if (*runner_) (*runner_)->Shutdown();
  runner_->reset();
}

SceneObject* NetworkManager::Materialise(const multiplayer::NetworkObject& object) {
  // The same object can arrive from a local spawn and from OnObjectSpawned; the second arrival
  // gets the instance already made.
  if (const auto existing = FindObject(object.id)) return existing.Get();
  if (!Templates::Exists(object.templateName)) {
    Log::Warn("A networked object of the unknown template \"{}\" is left out", object.templateName);
    return nullptr;
  }
  SceneObject& instance = Instantiate(Templates::Get(object.templateName),
                                      {.name = object.templateName, .setUp = [this, &object](SceneObject& root) {
                                         root.SetPosition(object.position);
                                         root.SetRotation(object.rotation);
                                         auto& networked = root.GetOrAdd<NetworkedObject>();
                                         // Without the manager and the id, IsSpawned stays false
                                         // and the object cannot reach its properties.
                                         networked.manager = Ref<NetworkManager>(*this);
                                         networked.id = object.id;
                                       }});
  (*objects_)[object.id] = instance;
  return &instance;
}

void NetworkManager::Forget(ObjectId id) {
  const auto found = objects_->find(id);
  if (found == objects_->end()) return;
  // The scene object may be gone before its entry is, hence the test.
  if (found->second) found->second->Destroy();
  objects_->erase(found);
}

void NetworkManager::Despawn(ObjectId object) {
  if (*runner_) (*runner_)->Despawn(object);
  Forget(object);
}

void NetworkManager::OnPlayerJoined(multiplayer::Runner& runner, PlayerId player) {
  // Every peer can hear of a join, but one spawner means one racer per player.
  if (runner.IsMaster()) SpawnPlayerHover(player);
}

void NetworkManager::SpawnPlayerHover(PlayerId player) {
  multiplayer::Runner& runner = **runner_;
  // Only the master gets here, so this is its own arrival, the moment to spawn the shared objects.
  // They belong to no player, hence the 0.
  if (player == runner.LocalPlayer()) {
    for (const std::string& shared : objectTemplates) {
      if (const auto* object = runner.Spawn(shared, {}, {}, 0)) Materialise(*object);
    }
  }
  const auto location = std::ranges::find_if(spawnLocations, [](const auto& l) { return l && l->available; });
  // With no free place the player stays in the session without a racer.
  if (location == spawnLocations.end()) return;
  // Takes the racers in turn: with three templates the fourth spawn uses the first again.
  const std::string& prefab = racersPrefabs.empty() ? playerPrefab : racersPrefabs[spawnIndex_ % racersPrefabs.size()];
  ++spawnIndex_;
  SceneObject& place = (*location)->Object();
  const auto* racer = runner.Spawn(prefab, place.Position(), place.Rotation(), player,
                                   [&runner, player](const multiplayer::NetworkObject& object) {
                                     runner.Set(object.id, "playerRef", std::int64_t{player});
                                     runner.Set(object.id, "isReady", true);
                                     // Last, because Set works only for the holder of the state
                                     // authority. Having let go, the master may have to request it
                                     // back to despawn the racer.
                                     runner.ReleaseStateAuthority(object.id);
                                   });
  if (!racer) return;
  Materialise(*racer);
  (*spawnedPlayers_)[player] = {.object = racer->id, .location = *location};
  (*location)->available = false;
}

void NetworkManager::OnPlayerLeft(multiplayer::Runner& runner, PlayerId player) {
  if (!runner.IsMaster()) return;
  auto found = spawnedPlayers_->find(player);
  if (found == spawnedPlayers_->end()) {
    // A master that took over knows the racers only by the player they carry.
    for (const ObjectId id : runner.Objects()) {
      const auto* object = runner.Find(id);
      const auto* owner = object->Find("playerRef");
      if (owner && std::holds_alternative<std::int64_t>(*owner) && std::get<std::int64_t>(*owner) == player) {
        // The entry has no location, so no place is freed for a racer that another master spawned.
        found = spawnedPlayers_->emplace(player, SpawnedPlayer{.object = id}).first;
        break;
      }
    }
    if (found == spawnedPlayers_->end()) return;
  }
  // Copied because the erase below invalidates the iterator.
  const SpawnedPlayer gone = found->second;
  spawnedPlayers_->erase(found);
  // Its place takes the next player who comes.
  if (gone.location) gone.location->available = true;
  const bool held = runner.HasStateAuthority(gone.object);
  Log::Debug("Attempting to despawn the racer of player {}; state authority here: {}", player, held);
  if (held) {
    Despawn(gone.object);
  } else if (runner.Find(gone.object)) {
    // OnFrame finishes the job once this peer has the authority.
    despawnCandidates_.push_back(gone.object);
  }
}

bool NetworkManager::OnConnectRequest(multiplayer::Runner&) { return !isReady_; }

void NetworkManager::OnObjectSpawned(multiplayer::Runner&, const multiplayer::NetworkObject& object) {
  Materialise(object);
}

// Does nothing when Despawn has already removed the entry.
void NetworkManager::OnObjectDespawned(multiplayer::Runner&, ObjectId object) { Forget(object); }

// With the default limits, two players and 3.4 s elapsed, it reads "MATCHMAKING.. 2/8    TIME
// LEFT: 18".
std::string MatchmakingText(const NetworkManager& manager) {
  const int players = manager.GetNumberOfPLayersInRoom();
  std::string text = fmt::format("MATCHMAKING.. {0}/{1}", players, manager.maxPlayers);
  if (players >= 2) text += fmt::format("    TIME LEFT: {0}", std::max(0, manager.GetTimeLeftForMatchMaking()));
  return text;
}

void NetworkManager::OnShutdown(multiplayer::Runner&, const std::string& reason) {
  Log::Warn("The online session ended: {}", reason);
}

}  // namespace orvessa::requirements
