/*
 * Runs a relay through which the players of named sessions reach each other, with one player of
 * each session acting as its master. RelayCore keeps the rules and the state and does no network
 * work: an event changes its State and appends what has to be sent or closed to an outbox.
 * Relay::Impl ties it to a WebSocket server, whose callbacks, like the sweeping thread, lock one
 * mutex, call the core, take the outbox and send it once the mutex is free. The core has no lock
 * of its own, so calls to it must not overlap. A peer exists for the core from OnConnect until
 * OnDisconnect, even after the core has asked for it to be closed.
 */
#include "platform/multiplayer/relay.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/multiplayer/internal/codec.h"
#include "platform/net/connection_room.h"
#include "platform/net/websocket.h"

namespace orvessa::multiplayer {

using internal::Json;

namespace {

// A peer stands in `waiting` until it is admitted and in `players` afterwards, not in both.
// Between events a session has at least one player, and `master` is the number of one of them;
// Join and Leave look the master up in `players` on the strength of that.
struct Session {
  std::string name;
  std::string origin;  ///< The address of the peer that made it.
  int capacity = 1;
  bool open = true;
  // Only counts up, so a number is not given twice within a session. It starts at 1 because 0
  // stands for nobody in `master` and in the authorities.
  PlayerId nextPlayer = 1;
  // Ordered by number, so the first entry is the player who was admitted earliest; Leave relies on
  // this to choose a new master.
  std::map<PlayerId, RelayCore::PeerId> players;
  std::deque<RelayCore::PeerId> waiting;
  PlayerId master = 0;
  std::map<ObjectId, NetworkObject> objects;
};

struct Peer {
  std::string address;
  std::string session;                     ///< Empty before it asks to join.
  PlayerId player = 0;                     ///< 0 while it waits, or before it asks.
  RelayCore::Clock::time_point idleSince;  ///< Since when it is in no session.
  std::uint64_t refusedRequests = 0;
  double allowance = 0;                 ///< Bytes that it may still send now.
  RelayCore::Clock::time_point filled;  ///< When `allowance` was last topped up.
  bool closing = false;                 ///< Closed for idling or flooding; its end is yet to come.
};

bool IsPrintable(const std::string& text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and names with
  // UTF-8 letters would fail. Control characters are refused; session names are written to the
  // log.
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
}

}  // namespace

// Peers and sessions refer to each other by id and by name, not by pointer, so whoever removes one
// must also clear what names it on the other side; Leave does both.
struct RelayCore::State {
  SessionLimits limits;
  std::function<Clock::time_point()> clock;
  std::unordered_map<PeerId, Peer> peers;
  std::map<std::string, Session, std::less<>> sessions;
  std::vector<Outgoing> outbox;

  // Encodes at once, so changes made to the state later in the same event do not alter a message
  // already queued.
  void Send(PeerId peer, const Json& message) { outbox.push_back({peer, internal::Encode(message)}); }

  /// Counts `bytes` that `id` has sent against its allowance; the sender, or null when it is unknown, closing, or has
  /// now sent too fast and is closed. Whatever a peer sends counts, passed on, refused or dropped unread, so that a
  /// flood neither fills the others' queues nor takes the relay's time from them.
  Peer* Charge(PeerId id, std::size_t bytes) {
    const auto found = peers.find(id);
    if (found == peers.end() || found->second.closing) return nullptr;
    Peer& sender = found->second;
    const Clock::time_point now = clock();
    // The allowance refills with the time passed, up to burstBytes. At 1000 bytes a second and a
    // burst of 4000, a peer with 500 left has 2500 after two quiet seconds and 4000, not 10500,
    // after ten.
    sender.allowance = std::min(static_cast<double>(limits.burstBytes),
                                sender.allowance + std::chrono::duration<double>(now - sender.filled).count() *
                                                       static_cast<double>(limits.bytesPerSecond));
    sender.filled = now;
    // As the allowance cannot pass burstBytes, a single message longer than that closes its sender
    // however quiet it was before.
    if (static_cast<double>(bytes) > sender.allowance) {
      Log::Warn("Relay: closed a peer from {} that sent more than {} bytes a second", sender.address,
                limits.bytesPerSecond);
      // The entry stays in `peers` until OnDisconnect; until then this flag makes the test above
      // drop whatever else arrives.
      sender.closing = true;
      Close(id);
      return nullptr;
    }
    sender.allowance -= static_cast<double>(bytes);
    return &sender;
  }
  // An empty message is the mark for closing, which no encoded JSON can be mistaken for, as it is
  // at least one byte long. Flush reads the mark.
  void Close(PeerId peer, bool now = false) { outbox.push_back({peer, {}, now}); }
  void Refuse(PeerId peer, std::string_view what) { Send(peer, {{"t", "error"}, {"what", what}}); }

  // Encodes once and copies the bytes for each player. The default for `except` leaves nobody out,
  // since players are numbered from 1.
  void ToPlayers(const Session& session, const Json& message, PlayerId except = 0) {
    const auto bytes = internal::Encode(message);
    for (const auto& [player, peer] : session.players) {
      if (player != except) outbox.push_back({peer, bytes});
    }
  }

  Session* SessionOf(const Peer& peer) {
    // A peer that is in no session has an empty name here. That finds nothing, because Join
    // refuses empty names.
    const auto found = sessions.find(peer.session);
    return found == sessions.end() ? nullptr : &found->second;
  }

  void Handle(PeerId id, Peer& peer, const Json& message) {
    const std::string kind = message["t"].get<std::string>();
    if (kind == "join") return Join(id, peer, message);
    // A peer that still waits has a session but the player number 0, so it counts as outside: only
    // "join" gets past this point without admission.
    Session* session = peer.player ? SessionOf(peer) : nullptr;
    if (!session) return Refuse(id, "not in a session");
    if (kind == "spawn") return Spawn(id, peer, *session, message);
    if (kind == "answer") return Answer(id, peer, *session, message);
    if (kind == "open") return SetOpen(id, peer, *session, message);
    if (kind == "leave") return Leave(id);

    // The kinds from here on act on an object, so the id is looked up before the kind is known. An
    // unknown kind without a valid id is therefore answered with "no such object".
    const auto objectId = internal::IntegerField(message, "id");
    const auto object = objectId ? session->objects.find(static_cast<ObjectId>(*objectId)) : session->objects.end();
    if (object == session->objects.end()) return Refuse(id, "no such object");
    NetworkObject& target = object->second;
    if (kind == "request") {
      // The session's master clears up and keeps the shared objects; an object's input authority drives it. Nobody
      // else may take it, even while it is free.
      if (peer.player != session->master && peer.player != target.inputAuthority) {
        // Counted, and logged at the 1st, 10th, 100th, ... time, so that a peer that keeps trying cannot fill the log.
        const std::uint64_t count = ++peer.refusedRequests;
        // True for a 1 followed by nothing but zeros: 1, 10 and 100 pass, while 110 fails at its
        // second digit.
        if (const std::string digits = std::to_string(count);
            digits[0] == '1' && digits.find_first_not_of('0', 1) == std::string::npos) {
          Log::Warn("Relay: refused player {} of session \"{}\" the state authority of object {} ({} time(s))",
                    peer.player, session->name, target.id, count);
        }
        return Refuse(id, "not allowed the state authority");
      }
      // The first request for a free object wins, and everyone hears of it, the new holder
      // included. When the object is taken, only the asker is told who holds it.
      if (target.stateAuthority == 0) {
        target.stateAuthority = peer.player;
        ToPlayers(*session, {{"t", "authority"}, {"id", target.id}, {"state", target.stateAuthority}});
      } else {
        Send(id, {{"t", "authority"}, {"id", target.id}, {"state", target.stateAuthority}});
      }
      return;
    }
    // A free object has the authority 0, which matches no player, so it must be requested before
    // it can be released, removed or changed.
    if (target.stateAuthority != peer.player) return Refuse(id, "not the state authority");
    if (kind == "release") {
      target.stateAuthority = 0;
      ToPlayers(*session, {{"t", "authority"}, {"id", target.id}, {"state", 0}});
    } else if (kind == "despawn") {
      // Copied first, as `target` refers to the entry that the next line destroys.
      const ObjectId gone = target.id;
      session->objects.erase(object);
      ToPlayers(*session, {{"t", "despawned"}, {"id", gone}}, peer.player);
    } else if (kind == "set") {
      const auto changes =
          message.contains("props") ? internal::ReadProperties(message["props"], limits) : std::nullopt;
      if (!changes) return Refuse(id, "bad properties");
      // Merged in a copy, so a refusal leaves the object as it was. Only new keys add to the
      // count: with a limit of 8 and 7 properties held, two new keys make 9 and are refused, while
      // overwriting two is fine.
      Properties merged = target.properties;
      for (const auto& [key, value] : *changes) merged.insert_or_assign(key, value);
      if (merged.size() > limits.propertiesPerObject) return Refuse(id, "too many properties");
      target.properties = std::move(merged);
      // Sends just the changed entries, not the merged set, so receivers have to merge as well.
      ToPlayers(*session, {{"t", "props"}, {"id", target.id}, {"props", message["props"]}}, peer.player);
    } else {
      Refuse(id, "unknown message");
    }
  }

  void Join(PeerId id, Peer& peer, const Json& message) {
    // Holds for a waiting peer too, since its session is set as soon as it queues. It may join
    // elsewhere after Leave has cleared the name.
    if (!peer.session.empty()) return Refuse(id, "already joined");
    const auto name = internal::TextField(message, "session", limits.sessionNameBytes);
    const auto players = internal::IntegerField(message, "players");
    if (!name || name->empty() || !IsPrintable(*name)) return Refuse(id, "bad session name");
    // Tested on every join, but only the peer that creates the session sets its capacity.
    if (!players || *players < 1 || *players > limits.playersPerSession) return Refuse(id, "bad player count");
    auto found = sessions.find(*name);
    if (found == sessions.end()) {
      if (sessions.size() >= limits.sessions) return Deny(id, "the relay is full");
      // Counts sessions by the address that created them, even when their creator has since left.
      // A peer without an address matches none, so this limit does not touch it.
      const auto made = std::ranges::count_if(
          sessions, [&](const auto& entry) { return !peer.address.empty() && entry.second.origin == peer.address; });
      if (static_cast<std::size_t>(made) >= limits.sessionsPerAddress) {
        return Deny(id, "too many sessions from this address");
      }
      found =
          sessions
              .emplace(*name, Session{.name = *name, .origin = peer.address, .capacity = static_cast<int>(*players)})
              .first;
    }
    Session& session = found->second;
    if (!session.open) return Deny(id, "the session is closed");
    // Those who wait already take up a place, so the master cannot admit more than fit: with a
    // capacity of 4, three players and one waiting peer make the session full.
    if (static_cast<int>(session.players.size() + session.waiting.size()) >= session.capacity) {
      return Deny(id, "the session is full");
    }
    peer.session = session.name;
    session.waiting.push_back(id);
    // Only a session created just now has no players. Its creator needs nobody's consent and
    // becomes master in Admit; anyone later waits for the master, who sends the ticket back in an
    // "answer".
    if (session.players.empty()) {
      Admit(session, id);
    } else {
      Send(session.players.at(session.master), {{"t", "connect"}, {"ticket", id}});
    }
  }

  /// Refuses a join for good: the peer hears why, and its connection ends.
  void Deny(PeerId id, std::string_view reason) {
    Send(id, {{"t", "denied"}, {"reason", reason}});
    Close(id);
  }

  // `id` has to be a copy: Answer and Leave pass an element of `waiting`, which the first line
  // removes. The welcome carries the whole state, and the broadcasts that follow in the outbox
  // build on it.
  void Admit(Session& session, PeerId id) {
    std::erase(session.waiting, id);
    Peer& peer = peers.at(id);
    peer.player = session.nextPlayer++;
    session.players.emplace(peer.player, id);
    if (session.master == 0) session.master = peer.player;
    // The newcomer is already in `players`, so the list it receives includes itself.
    Json players = Json::array();
    for (const auto& entry : session.players) players.push_back(entry.first);
    Json objects = Json::array();
    for (const auto& entry : session.objects) objects.push_back(internal::WriteObject(entry.second));
    Send(id, {{"t", "welcome"},
              {"session", session.name},
              {"player", peer.player},
              {"master", session.master},
              {"players", players},
              {"open", session.open},
              {"capacity", session.capacity},
              {"objects", objects}});
    ToPlayers(session, {{"t", "joined"}, {"player", peer.player}}, peer.player);
  }

  void Answer(PeerId id, const Peer& peer, Session& session, const Json& message) {
    if (peer.player != session.master) return Refuse(id, "only the master answers");
    const auto ticket = internal::IntegerField(message, "ticket");
    const auto accept = message.find("accept");
    if (!ticket || accept == message.end() || !accept->is_boolean()) return Refuse(id, "bad answer");
    // Searched only among those waiting for this session, so a master cannot admit or refuse a
    // peer of another one, and a second answer to the same ticket does nothing.
    const auto waiting = std::ranges::find(session.waiting, static_cast<PeerId>(*ticket));
    if (waiting == session.waiting.end()) return;  // It left meanwhile.
    if (accept->get<bool>()) {
      Admit(session, *waiting);
    } else {
      // Copied before the erase, which leaves the iterator unusable. The session name is cleared
      // as well, so that the coming disconnect finds no session to leave.
      const PeerId refused = *waiting;
      session.waiting.erase(waiting);
      peers.at(refused).session.clear();
      Deny(refused, "the master refused");
    }
  }

  void SetOpen(PeerId id, const Peer& peer, Session& session, const Json& message) {
    if (peer.player != session.master) return Refuse(id, "only the master opens or closes");
    const auto open = message.find("open");
    if (open == message.end() || !open->is_boolean()) return Refuse(id, "bad open flag");
    // Closing stops new joins only; the master can still answer those already waiting. The master
    // gets the broadcast too, as confirmation.
    session.open = open->get<bool>();
    ToPlayers(session, {{"t", "open"}, {"open", session.open}});
  }

  void Spawn(PeerId id, const Peer& peer, Session& session, const Json& message) {
    if (peer.player != session.master) return Refuse(id, "only the master spawns");
    auto object = message.contains("object") ? internal::ReadObject(message["object"], limits) : std::nullopt;
    if (!object) return Refuse(id, "bad object");
    // The id has to lead back to the spawner's own number. As numbers are not reused, a later
    // master cannot produce an id that an earlier one used.
    if (SpawnerOf(object->id) != peer.player || session.objects.contains(object->id)) {
      return Refuse(id, "bad object id");
    }
    if (session.objects.size() >= limits.objectsPerSession) return Refuse(id, "too many objects");
    // A player who has just left still counts: the master may not have heard yet, and will clear up after them.
    if (object->inputAuthority < 0 || object->inputAuthority >= session.nextPlayer) return Refuse(id, "no such player");
    if (object->stateAuthority != 0 && object->stateAuthority != peer.player) {
      return Refuse(id, "a spawner holds the state authority or gives it up");
    }
    // Must come before the emplace, which moves the object's contents away.
    ToPlayers(session, {{"t", "spawned"}, {"object", internal::WriteObject(*object)}}, peer.player);
    session.objects.emplace(object->id, std::move(*object));
  }

  // Serves both a "leave" message and a lost connection. After a "leave" the peer stays connected
  // and may join again, and its idle time starts now.
  void Leave(PeerId id) {
    const auto found = peers.find(id);
    if (found == peers.end()) return;
    Peer& peer = found->second;
    Session* session = SessionOf(peer);
    // The session and the number are read before the peer is reset, as the rest of the method
    // needs both.
    const PlayerId player = peer.player;
    peer.session.clear();
    peer.player = 0;
    peer.idleSince = clock();
    if (!session) return;
    std::erase(session->waiting, id);
    // A peer that was only waiting leaves unannounced. If the master answers its ticket later,
    // Answer finds nothing and ignores it.
    if (player == 0) return;
    // Removed before anything is broadcast, so the messages below reach only those who stay.
    session->players.erase(player);
    // Objects outlive their holder and become free to request. The input authority keeps the
    // departed player's number.
    for (auto& [objectId, object] : session->objects) {
      if (object.stateAuthority != player) continue;
      object.stateAuthority = 0;
      ToPlayers(*session, {{"t", "authority"}, {"id", objectId}, {"state", 0}});
    }
    // The new master hears that it is master before it hears who left, so that it is the one to clear up after them.
    if (session->master == player) {
      // The lowest number takes over: when 2 leaves a session of 2, 5 and 7, player 5 becomes
      // master.
      session->master = session->players.empty() ? 0 : session->players.begin()->first;
      if (session->master != 0) {
        ToPlayers(*session, {{"t", "master"}, {"player", session->master}});
        const PeerId master = session->players.at(session->master);
        // The tickets were sent to the old master alone, so the new one needs them again to be
        // able to answer.
        for (const PeerId waiting : session->waiting) Send(master, {{"t", "connect"}, {"ticket", waiting}});
      }
    }
    ToPlayers(*session, {{"t", "left"}, {"player", player}});
    if (session->players.empty()) {
      if (!session->waiting.empty()) {
        // With no player left to ask, the first in the queue is admitted without consent. `master`
        // is 0 by now, so Admit makes it master, and it takes over the remaining objects through
        // its welcome.
        Admit(*session, session->waiting.front());
        for (std::size_t i = 0; i < session->waiting.size(); ++i) {
          Send(session->players.begin()->second, {{"t", "connect"}, {"ticket", session->waiting[i]}});
        }
      } else {
        // A copy, because the session's own string is destroyed with the entry during the erase.
        const std::string name = session->name;
        sessions.erase(name);
      }
    }
  }
};

RelayCore::RelayCore(SessionLimits limits, std::function<Clock::time_point()> clock)
    : state_(std::make_unique<State>()) {
  state_->limits = limits;
  // An empty function selects the real clock, so the rest of the code can call `clock` without
  // testing it.
  state_->clock = clock ? std::move(clock) : [] { return Clock::now(); };
}

// Defined here, where State is complete, as the unique_ptr needs that to delete it.
RelayCore::~RelayCore() = default;

// On false the peer has not been recorded, and the caller has to close the connection itself.
bool RelayCore::OnConnect(PeerId peer, std::string address) {
  if (state_->peers.size() >= state_->limits.peers) {
    // Room is made by closing the connection that has been in no session longest: one that joins nothing holds a
    // place that an honest player needs, and goes at its idle time anyway.
    Peer* idlest = nullptr;
    PeerId idlestId = 0;
    for (auto& [id, other] : state_->peers) {
      // Peers already being closed are passed over, so that several arrivals in a row each make
      // room by closing a different one. A waiting peer has a session name and is not chosen.
      if (other.session.empty() && !other.closing && (!idlest || other.idleSince < idlest->idleSince)) {
        idlest = &other;
        idlestId = id;
      }
    }
    if (!idlest) return false;
    idlest->closing = true;
    state_->Close(idlestId, true);
  }
  // A new peer starts with a full allowance, so it can send burstBytes straight away.
  const Clock::time_point now = state_->clock();
  state_->peers.emplace(peer, Peer{.address = std::move(address),
                                   .idleSince = now,
                                   .allowance = static_cast<double>(state_->limits.burstBytes),
                                   .filled = now});
  return true;
}

void RelayCore::CloseIdle() {
  const auto since = state_->clock() - std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(state_->limits.idleSeconds));
  for (auto& [id, peer] : state_->peers) {
    // `idleSince` means something only while the session name is empty, so that is tested as well.
    // Waiting for a master's answer does not count as idling.
    if (peer.session.empty() && !peer.closing && peer.idleSince <= since) {
      peer.closing = true;
      state_->Close(id);
    }
  }
}

void RelayCore::OnMessage(PeerId peer, std::span<const std::uint8_t> message) {
  // The pointer leads into `peers` and stays good throughout Handle, which changes entries there
  // but neither adds nor removes any.
  Peer* const sender = state_->Charge(peer, message.size());
  if (!sender) return;
  if (message.size() > state_->limits.messageBytes) return state_->Refuse(peer, "message too long");
  const Json parsed = internal::ParseMessage(message);
  if (parsed.is_null()) return state_->Refuse(peer, "not a message");
  try {
    state_->Handle(peer, *sender, parsed);
  } catch (const std::exception& error) {
    // A field of the wrong JSON type; what was applied before it is all-or-nothing per message kind above.
    state_->Refuse(peer, "bad message");
  }
}

void RelayCore::OnOversized(PeerId peer, std::size_t bytes) {
  // The content never gets here, but its size is still charged. If that closes the sender, it gets
  // no answer.
  if (state_->Charge(peer, bytes)) state_->Refuse(peer, "message too long");
}

void RelayCore::OnDisconnect(PeerId peer) {
  // Leave finds the session through the peer's entry, so it has to run before the entry is erased.
  state_->Leave(peer);
  state_->peers.erase(peer);
}

// Leaves an empty outbox behind, so each message is handed out once.
std::vector<RelayCore::Outgoing> RelayCore::TakeOutbox() { return std::exchange(state_->outbox, {}); }

std::vector<RelayCore::SessionInfo> RelayCore::Sessions() const {
  std::vector<SessionInfo> list;
  for (const auto& [name, session] : state_->sessions) {
    SessionInfo info{.name = name,
                     .capacity = session.capacity,
                     .open = session.open,
                     .master = session.master,
                     .objects = session.objects.size(),
                     .waiting = session.waiting.size()};
    for (const auto& entry : session.players) info.players.push_back(entry.first);
    list.push_back(std::move(info));
  }
  return list;
}

const SessionLimits& RelayCore::Limits() const { return state_->limits; }

namespace {

/// The limits, with the peers held below what the process's limit on open files leaves room for; an eighth of that
/// room stays for connections that are still shaking hands or closing.
SessionLimits WithinOpenFiles(SessionLimits limits) {
  const std::size_t room = net::ConnectionRoom();
  // With room for 1000 connections, 125 stay free and at most 875 peers are allowed. Below 8 the
  // division gives 0, so at least one place is kept free all the same.
  limits.peers = std::min(limits.peers, room - std::max<std::size_t>(1, room / 8));
  return limits;
}

}  // namespace

class Relay::Impl {
 public:
  explicit Impl(RelayOptions options) : core_(WithinOpenFiles(options.limits)) {
    server_.emplace(net::WebSocketServerOptions{.address = options.address,
                                                .port = options.port,
                                                .messageLimit = options.limits.messageBytes,
                                                .sendQueueLimit = options.limits.queueBytes,
                                                .connectionsPerAddress = options.limits.peersPerAddress},
                    net::WebSocketHandlers{
                        .onOpen = [this](auto id, const std::string& peer) { Connected(id, peer); },
                        .onBinary = [this](auto id, auto bytes) { Received(id, bytes); },
                        .onText =
                            [this](auto id, std::string_view text) {
                              // Text frames take the same path as binary ones, since a message is
                              // JSON text either way.
                              Received(id, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
                            },
                        .onError = [](auto, const std::string& error) { Log::Warn("Relay: {}", error); },
                        .onOversized = [this](auto id, std::size_t bytes) { Oversized(id, bytes); },
                        .onClose =
                            [this](auto id, const std::string& reason) {
                              if (reason.starts_with("fell behind")) Log::Warn("Relay: closed a peer that {}", reason);
                              Disconnected(id);
                            },
                    });
    // Often enough that an idle connection goes within a quarter past its time.
    const auto every = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(std::max(options.limits.idleSeconds / 4, 0.01)));
    // At an idle time of 30 seconds a sweep runs every 7.5 seconds. The floor of 0.01 keeps a tiny
    // or zero idle time from turning the loop into a busy one.
    sweeper_ = std::jthread([this, every](const std::stop_token& stop) {
      std::unique_lock wait(sweepMutex_);
      // wait_for returns the predicate's value: false when the time is up, which leads to a sweep,
      // and true after a stop request, which ends the loop. It waits on a mutex of its own, so the
      // callbacks are not held up meanwhile.
      while (!sweepWake_.wait_for(wait, stop, every, [&stop] { return stop.stop_requested(); })) {
        // Locked anew on each turn, because Flush gives the lock up.
        std::unique_lock lock(mutex_);
        core_.CloseIdle();
        Flush(lock);
      }
    });
  }

  ~Impl() { Stop(); }

  void Stop() {
    // The sweeper ends first, so it cannot flush to a server that has stopped. After the join it
    // is no longer joinable, so the destructor's later call skips this part. Don't call this with
    // mutex_ held, as the sweeper may need it to finish.
    if (sweeper_.joinable()) {
      sweeper_.request_stop();
      sweeper_.join();
    }
    if (server_) server_->Stop();
  }

  std::string Url() const { return fmt::format("ws://{}:{}/", server_->Address(), server_->Port()); }
  std::uint16_t Port() const { return server_->Port(); }

  std::vector<RelayCore::SessionInfo> Sessions() const {
    std::lock_guard lock(mutex_);
    return core_.Sessions();
  }

 private:
  void Connected(net::WebSocketServer::SessionId id, const std::string& peer) {
    std::unique_lock lock(mutex_);
    // Cuts the text at its last colon to drop the port, so that connections from one host count as
    // one address. The last colon is used because the host part may contain colons too; text
    // without any is kept whole.
    if (core_.OnConnect(id, peer.substr(0, peer.rfind(':')))) return Flush(lock);  // What made room for it goes now.
    // Released before the server is called, as in Flush.
    lock.unlock();
    server_->Close(id);
  }

  void Received(net::WebSocketServer::SessionId id, std::span<const std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    core_.OnMessage(id, bytes);
    Flush(lock);
  }

  void Oversized(net::WebSocketServer::SessionId id, std::size_t bytes) {
    std::unique_lock lock(mutex_);
    core_.OnOversized(id, bytes);
    Flush(lock);
  }

  void Disconnected(net::WebSocketServer::SessionId id) {
    std::unique_lock lock(mutex_);
    core_.OnDisconnect(id);
    Flush(lock);
  }

  // Expects the lock held and returns with it released, so the caller must not touch core_
  // afterwards. The server is called without the lock, so a callback that it triggers can take
  // mutex_ without waiting for this thread.
  void Flush(std::unique_lock<std::mutex>& lock) {
    auto outbox = core_.TakeOutbox();
    lock.unlock();
    for (auto& out : outbox) {
      // An empty message asks for an end to the connection, and `now` chooses Drop over Close.
      // OnConnect sets it when it has to make room.
      if (out.message.empty() && out.now) {
        server_->Drop(out.peer);
      } else if (out.message.empty()) {
        server_->Close(out.peer);
      } else {
        server_->Send(out.peer, std::move(out.message));
      }
    }
  }

  // Members are destroyed in reverse order, so the thread and the server go before the core and
  // the mutex that they use.
  mutable std::mutex mutex_;
  RelayCore core_;
  std::optional<net::WebSocketServer> server_;
  std::mutex sweepMutex_;
  std::condition_variable_any sweepWake_;  ///< Only its stop wakes it before its time.
  std::jthread sweeper_;
};

Relay::Relay(RelayOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Relay::~Relay() = default;

std::string Relay::Url() const { return impl_->Url(); }

std::uint16_t Relay::Port() const { return impl_->Port(); }

std::vector<RelayCore::SessionInfo> Relay::Sessions() const { return impl_->Sessions(); }

void Relay::Stop() { impl_->Stop(); }

}  // namespace orvessa::multiplayer
