/*
 * Runs a real relay on loopback sockets and checks that misbehaving clients cannot spoil a session
 * for honest ones. Player is the honest peer: its network callbacks note messages in a locked
 * list, and the test thread waits on that list through Await or looks at it through Count. The
 * first test sets one kind of abuse per case against a fresh relay with a pair already playing,
 * then lets a new pair meet. The second puts the relay in a child process with few file
 * descriptors and crowds it with connections.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/multiplayer/relay.h"
#include "platform/net/websocket.h"
#include "support/raw_websocket.h"

namespace orvessa::multiplayer {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The condition is tried before the clock, so one that already holds returns without a sleep. It
// runs on the calling thread while network threads work, so whatever it reads must do its own
// locking, as Player::Count does.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

/// A peer that keeps to the rules, on loopback: it notes every message and, as a master, lets everyone in.
class Player {
 public:
  explicit Player(const std::string& url)
      : client_({.url = url}, {.onOpen = [this](auto, auto&) { Note({{"t", "open"}}); },
                               .onBinary =
                                   [this](auto, std::span<const std::uint8_t> bytes) {
                                     Json message = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
                                     // Answering comes before noting because Note takes the
                                     // message over. It also means that a test which sees
                                     // "connect" in the list knows the answer has already been
                                     // handed to the client.
                                     if (message.value("t", "") == "connect") {
                                       Send({{"t", "answer"}, {"ticket", message["ticket"]}, {"accept", true}});
                                     }
                                     Note(std::move(message));
                                   },
                               .onClose = [this](auto, auto&) { Note({{"t", "closed"}}); }}) {}

  void Send(const Json& message) {
    const std::string text = message.dump();
    client_.Send(std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  /// The first message of that kind (and with that field's value, when given) within 10 s; null when none came.
  Json Await(std::string_view kind, std::string_view field = {}, const Json& value = nullptr) {
    std::unique_lock lock(mutex_);
    Json found;
    // The whole list is searched before any waiting, so a message that came before the call counts
    // too. Nothing is removed: asking twice for the same kind gives the same first match. The wait
    // lets go of the mutex, which is what allows Note to add messages meanwhile.
    changed_.wait_for(lock, 10s, [&] {
      for (const Json& message : heard_) {
        if (message.value("t", "") == kind && (field.empty() || message.value(field, Json()) == value)) {
          found = message;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // A snapshot without waiting: 0 means that none has come yet, not that none will.
  std::size_t Count(std::string_view kind) {
    std::lock_guard lock(mutex_);
    return std::ranges::count_if(heard_, [&](const Json& message) { return message.value("t", "") == kind; });
  }
  /// Joins and waits to be let in; the player number, or 0 when it was not let in.
  int Join(const std::string& session) {
    // The connection opens on its own time, so the join waits for the "open" that the callback
    // notes.
    if (Await("open").is_null()) return 0;
    Send({{"t", "join"}, {"session", session}, {"players", 8}});
    const Json welcome = Await("welcome");
    return welcome.is_null() ? 0 : welcome["player"].get<int>();
  }

 private:
  // Called from the client's callbacks. The lock ends before the notification, so a woken Await
  // does not run straight into a held mutex.
  void Note(Json message) {
    {
      std::lock_guard lock(mutex_);
      heard_.push_back(std::move(message));
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Json> heard_;
  // Declared last so that the mutex, the condition and the list exist before a callback can use
  // them, and so that the client is destroyed before they are.
  net::WebSocketClient client_;
};

/// An honest pair meets in a session of its own and one hears what the other writes.
void ExpectAPairPlays(const std::string& url, const std::string& session) {
  // The session name must be unused, since the first to join has to become player 1 and let the
  // other in. A failed ASSERT leaves only this function; the caller carries on.
  Player master(url), other(url);
  ASSERT_EQ(master.Join(session), 1) << session;
  ASSERT_EQ(other.Join(session), 2) << session;
  // A spawner has to use an id from its own range, here player 1's.
  const std::uint32_t id = FirstObjectIdOf(1);
  // Spawned with input authority 2 and state authority 0: nobody holds the state, and player 2 may
  // ask for it.
  master.Send({{"t", "spawn"},
               {"object",
                {{"id", id},
                 {"template", "Racer"},
                 {"pos", {0, 0, 0}},
                 {"rot", {0, 0, 0, 1}},
                 {"input", 2},
                 {"state", 0},
                 {"props", Json::object()}}}});
  // The two connections are not ordered against each other, so only hearing of the object assures
  // that the request comes after the spawn.
  ASSERT_FALSE(other.Await("spawned").is_null()) << session;
  other.Send({{"t", "request"}, {"id", id}});
  ASSERT_FALSE(other.Await("authority", "state", 2).is_null()) << session;
  other.Send({{"t", "set"}, {"id", id}, {"props", {{"lap", 1}}}});
  EXPECT_FALSE(master.Await("props").is_null()) << session;
}

TEST(RelayOnLoopback, AHostileClientNeitherStarvesTheOthersNorTakesWhatIsTheirs) {
  // Another loopback address, so that bounds per address count the hostile connections apart from
  // those of the honest pair.
  const std::string stranger = "127.0.0.2";
  struct Case {
    std::string name;
    SessionLimits limits;
    /// Plays against the session "race" of two honest players, `master` (player 1) and `rider` (player 2).
    std::function<void(const Relay&, Player& master, Player& rider)> attack;
  };
  const std::vector<Case> cases{
      {"a reader that never reads",
       {.queueBytes = 256 << 10, .bytesPerSecond = 1 << 30},
       [&](const Relay& relay, Player& master, Player& rider) {
         // The small receive buffer fills quickly, so what is not read soon piles up on the
         // relay's side.
         test::RawWebSocket reader(relay.Port(), {.from = stranger, .receiveBuffer = 4096});
         ASSERT_TRUE(reader.Send(R"({"t":"join","session":"race","players":8})"));
         ASSERT_FALSE(master.Await("joined", "player", 3).is_null());
         // The master writes 60 KB at a time, which reaches the rider and would pile up for the reader.
         const std::uint32_t id = FirstObjectIdOf(1) + 7;
         master.Send({{"t", "spawn"},
                      {"object",
                       {{"id", id},
                        {"template", "Board"},
                        {"pos", {0, 0, 0}},
                        {"rot", {0, 0, 0, 1}},
                        {"input", 0},
                        {"state", 1},
                        {"props", Json::object()}}}});
         Json props = Json::object();
         // Sixty values of 1000 characters make about 60 KB a message, while the count and the
         // length of the values stay below the 65 and 1025 that the relay refuses.
         for (int i = 0; i < 60; ++i) props["p" + std::to_string(i)] = std::string(1000, 'a' + i % 26);
         // Up to 160 rounds offer about 9.6 MB against a queue bound of 256 KB, leaving plenty to
         // fill the system's socket buffers first. The loop stops as soon as the master hears that
         // somebody left.
         for (int round = 1; round <= 160 && master.Count("left") == 0; ++round) {
           master.Send({{"t", "set"}, {"id", id}, {"props", props}});
           // Waiting for the rider each round keeps the master from outrunning an honest reader,
           // so only the silent reader's backlog grows.
           ASSERT_TRUE(WaitUntil([&] { return rider.Count("props") >= static_cast<std::size_t>(round); }));
         }
         EXPECT_FALSE(master.Await("left", "player", 3).is_null()) << "the reader goes";
       }},
      {"a player that takes another's racer",
       {},
       [&](const Relay& relay, Player& master, Player& rider) {
         Player thief(relay.Url());
         ASSERT_EQ(thief.Join("race"), 3);
         const std::uint32_t racer = FirstObjectIdOf(1) + 9;
         master.Send({{"t", "spawn"},
                      {"object",
                       {{"id", racer},
                        {"template", "Racer"},
                        {"pos", {0, 0, 0}},
                        {"rot", {0, 0, 0, 1}},
                        {"input", 2},
                        {"state", 0},
                        {"props", Json::object()}}}});
         ASSERT_FALSE(thief.Await("spawned").is_null());
         // The thief is player 3, while the racer's input authority is 2 and the master is player
         // 1, so it has no claim although nobody holds the state.
         thief.Send({{"t", "request"}, {"id", racer}});
         EXPECT_FALSE(thief.Await("error", "what", "not allowed the state authority").is_null());
         thief.Send({{"t", "set"}, {"id", racer}, {"props", {{"finishTime", 0.001}}}});
         EXPECT_FALSE(thief.Await("error", "what", "not the state authority").is_null());
         EXPECT_EQ(rider.Count("props"), 0u) << "nothing of the thief's reached the rider";
         rider.Send({{"t", "request"}, {"id", racer}});
         EXPECT_FALSE(rider.Await("authority", "state", 2).is_null()) << "its rider takes it";
       }},
      {"a player that floods the others",
       {.bytesPerSecond = 64 << 10, .burstBytes = 256 << 10},
       [&](const Relay& relay, Player& master, Player& rider) {
         Player flooder(relay.Url());
         ASSERT_EQ(flooder.Join("race"), 3);
         const std::uint32_t racer = FirstObjectIdOf(1) + 3;
         master.Send({{"t", "spawn"},
                      {"object",
                       {{"id", racer},
                        {"template", "Racer"},
                        {"pos", {0, 0, 0}},
                        {"rot", {0, 0, 0, 1}},
                        {"input", 3},
                        {"state", 0},
                        {"props", Json::object()}}}});
         ASSERT_FALSE(flooder.Await("spawned").is_null());
         flooder.Send({{"t", "request"}, {"id", racer}});
         ASSERT_FALSE(flooder.Await("authority", "state", 3).is_null());
         // Its own racer's, which it may write, as fast as it can: every reader on a slower link would fall behind.
         Json props = Json::object();
         for (int i = 0; i < 60; ++i) props["p" + std::to_string(i)] = std::string(900, 'a' + i % 26);
         for (int i = 0; i < 100; ++i) flooder.Send({{"t", "set"}, {"id", racer}, {"props", props}});
         EXPECT_FALSE(master.Await("left", "player", 3).is_null()) << "the flooder goes";
         // A message is about 54,500 bytes, so the burst of 262,144 holds four whole ones. Fewer
         // than 10 leaves room for what the rate adds while the flood runs.
         EXPECT_LT(rider.Count("props"), 10u) << "little of the flood was passed on";
       }},
      {"a player that floods with messages over the limit",
       {.bytesPerSecond = 64 << 10, .burstBytes = 256 << 10},
       [&](const Relay& relay, Player& master, Player&) {
         Player flooder(relay.Url());
         ASSERT_EQ(flooder.Join("race"), 3);
         // Dropped unread, each still counts as sent.
         const Json tooLong = {{"t", "set"}, {"id", 1}, {"props", {{"p", std::string(70 << 10, 'a')}}}};
         // Each message carries 71,680 characters, so the fourth already goes past the burst of
         // 262,144 bytes. Object 1 was never spawned, and need not be: the bytes alone must end
         // the connection.
         for (int i = 0; i < 100; ++i) flooder.Send(tooLong);
         EXPECT_FALSE(master.Await("left", "player", 3).is_null()) << "the flooder goes";
       }},
      {"many connections that say nothing",
       {.peers = 12, .peersPerAddress = 6},
       [&](const Relay& relay, Player&, Player&) {
         std::vector<std::unique_ptr<test::RawWebSocket>> quiet;
         for (int i = 0; i < 20; ++i)
           quiet.push_back(
               std::make_unique<test::RawWebSocket>(relay.Port(), test::RawWebSocket::Options{.from = stranger}));
         // Of 20 attempts the bound per address keeps 6. With the first pair that makes 8 of 12
         // places, so the next pair fits while the quiet sockets are still held open.
         EXPECT_EQ(std::ranges::count_if(quiet, [](const auto& socket) { return socket->IsOpen(); }), 6);
         ExpectAPairPlays(relay.Url(), "race_1");
       }},
      {"connections that each open a session",
       {.sessions = 6, .sessionsPerAddress = 3},
       [&](const Relay& relay, Player&, Player&) {
         std::vector<std::unique_ptr<test::RawWebSocket>> makers;
         for (int i = 0; i < 6; ++i) {
           makers.push_back(
               std::make_unique<test::RawWebSocket>(relay.Port(), test::RawWebSocket::Options{.from = stranger}));
           ASSERT_TRUE(makers.back()->Send(fmt::format(R"({{"t":"join","session":"s{}","players":8}})", i)));
         }
         ASSERT_TRUE(WaitUntil([&] { return relay.Sessions().size() >= 4; }));
         // The wait above ends at the fourth session, so a wrongly allowed fifth could still be on
         // its way. The pause gives it time to show before the exact count.
         std::this_thread::sleep_for(100ms);  // Loopback delivers well within this.
         EXPECT_EQ(relay.Sessions().size(), 4u) << "the pair's and three of the stranger's";
         ExpectAPairPlays(relay.Url(), "race_1");
       }},
      {"connections that join nothing",
       {.idleSeconds = 0.3},
       [&](const Relay& relay, Player&, Player&) {
         test::RawWebSocket silent(relay.Port(), {.from = stranger});
         test::RawWebSocket refused(relay.Port(), {.from = stranger});
         ASSERT_TRUE(silent.IsOpen());
         ASSERT_TRUE(refused.Send(R"({"t":"join","session":"","players":8})"));
         // The idle bound here is 0.3 s; 8 s only leaves slack for a slow machine. The honest pair
         // sends nothing meanwhile either, but it is in a session and must stay.
         EXPECT_TRUE(silent.EndsWithin(8s));
         EXPECT_TRUE(refused.EndsWithin(8s));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relay relay({.limits = c.limits});
    // Declared after the relay, so both players are gone before the relay is destroyed.
    Player master(relay.Url()), rider(relay.Url());
    ASSERT_EQ(master.Join("race"), 1);
    ASSERT_EQ(rider.Join("race"), 2);
    // A failed ASSERT inside the attack returns from that lambda only, so the checks below still
    // run for the case.
    c.attack(relay, master, rider);
    ExpectAPairPlays(relay.Url(), "after");
    EXPECT_EQ(master.Count("closed") + rider.Count("closed"), 0u) << "the honest ones play on";
  }
}

TEST(RelayOnLoopback, HoldsItsConnectionsBelowItsLimitOnOpenFilesAndAnHonestPairStillMeets) {
  // The relay runs in a process of its own with a low limit on open files, as an operator's shell may set it.
  int portPipe[2], stopPipe[2];
  ASSERT_EQ(::pipe(portPipe), 0);
  ASSERT_EQ(::pipe(stopPipe), 0);
  // Only the calling thread lives on in the child, so the fork comes before this test starts a
  // relay or a client.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(portPipe[0]);
    ::close(stopPipe[1]);
    // Set in the child alone: the parent needs more than 256 descriptors itself to hold its 260
    // sockets.
    const rlimit files{256, 256};
    ::setrlimit(RLIMIT_NOFILE, &files);
    {
      // Idle connections stay long, so that only the bound on connections can make room.
      Relay relay({.limits = {.idleSeconds = 60}});
      const std::uint16_t port = relay.Port();
      char stop = 0;
      // No byte is ever sent to stop the relay. The read returns when the parent's write end
      // closes, which works only because the child closed its own copy of that end first.
      if (::write(portPipe[1], &port, sizeof port) == sizeof port) (void)::read(stopPipe[0], &stop, 1);
      relay.Stop();
    }
    ::_exit(0);
  }
  ::close(portPipe[1]);
  ::close(stopPipe[0]);
  std::uint16_t port = 0;
  // Blocks until the relay has its port. With the parent's write end closed, a child that dies
  // early gives a read of 0 bytes and a failure instead of a hang.
  ASSERT_EQ(::read(portPipe[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  // A crowd from several addresses, each within its own bound, holds more connections than the limit allows: some
  // joined nothing, some never shook hands.
  std::vector<std::unique_ptr<test::RawWebSocket>> crowd;
  for (int i = 0; i < 260; ++i) {
    crowd.push_back(std::make_unique<test::RawWebSocket>(
        port, test::RawWebSocket::Options{.from = fmt::format("127.0.0.{}", 2 + i / 50), .handshake = i < 200}));
  }
  const auto began = std::chrono::steady_clock::now();
  ExpectAPairPlays(fmt::format("ws://127.0.0.1:{}/", port), "race");
  // Idle connections may stay 60 s, so a pair that meets within 5 s did not get its place from a
  // time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 5s) << "the pair waited for the crowd to time out";
  ::close(stopPipe[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal fails the first half, so a crash of the relay shows here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the relay failed";
}

}  // namespace
}  // namespace orvessa::multiplayer
