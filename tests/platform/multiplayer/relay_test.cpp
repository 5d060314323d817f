/*
 * Drives RelayCore directly, with made-up peer ids and no sockets, threads or waiting. A test
 * feeds it through Connect and Send, and Take empties the outbox and sorts it by peer, so each
 * check sees just what the steps since the last Take caused. JoinAll builds the usual session, in
 * which peer 101 is player 1 and master. The tests cover entry to a session, authority over
 * objects, the loss of a master and malformed input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/multiplayer/relay.h"

namespace orvessa::multiplayer {
namespace {

using Json = nlohmann::json;

/// Plays peers against the relay's rules, with no network.
class RelayCoreTest : public testing::Test {
 protected:
  void Connect(RelayCore::PeerId peer) { ASSERT_TRUE(core_.OnConnect(peer)); }

  void Send(RelayCore::PeerId peer, const Json& message) {
    const std::string text = message.dump();
    // The span points into the local text, which lives until the call returns.
    core_.OnMessage(peer, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  /// What each peer was sent since the last call, as "kind" or "kind:detail"; "close" for a closed connection.
  std::map<RelayCore::PeerId, std::vector<Json>> Take() {
    std::map<RelayCore::PeerId, std::vector<Json>> sent;
    // Order is kept within each peer. A peer that was sent nothing has no entry, so tests use
    // contains to check for silence, and at throws if an expected message is absent.
    for (const auto& out : core_.TakeOutbox()) {
      sent[out.peer].push_back(out.message.empty() ? Json{{"t", "close"}}
                                                   : Json::parse(out.message.begin(), out.message.end()));
    }
    return sent;
  }

  // Joins the kind with its detail, so {"t":"denied","reason":"the session is full"} becomes
  // "denied:the session is full" and a whole exchange compares as one list.
  static std::vector<std::string> Kinds(const std::vector<Json>& messages) {
    std::vector<std::string> kinds;
    for (const Json& m : messages) {
      std::string kind = m["t"];
      if (m.contains("what")) kind += ":" + m["what"].get<std::string>();
      if (m.contains("reason")) kind += ":" + m["reason"].get<std::string>();
      kinds.push_back(kind);
    }
    return kinds;
  }

  /// Peer 100 + n joins the session as player n (peer 101 is the master and lets the others in).
  void JoinAll(int count, const std::string& session = "race_0", int capacity = 8) {
    // Needs an empty outbox and a new session, since each step checks exact messages and numbers.
    // The first peer is welcomed at once; for each later one the master's ticket is read from its
    // "connect" and sent back.
    for (int n = 1; n <= count; ++n) {
      const RelayCore::PeerId peer = 100 + n;
      Connect(peer);
      Send(peer, {{"t", "join"}, {"session", session}, {"players", capacity}});
      if (n > 1) {
        const auto asked = Take();
        ASSERT_EQ(Kinds(asked.at(101)), std::vector<std::string>{"connect"});
        Send(101, {{"t", "answer"}, {"ticket", asked.at(101)[0]["ticket"]}, {"accept", true}});
      }
      const auto welcomed = Take();
      ASSERT_EQ(welcomed.at(peer)[0]["t"], "welcome");
      ASSERT_EQ(welcomed.at(peer)[0]["player"], n);
    }
  }

  // By default no player has the input authority and player 1, the master in these tests, holds
  // the state authority.
  static Json Object(std::uint32_t id, int input = 0, int state = 1, Json props = Json::object()) {
    return {{"id", id},       {"template", "Racer"}, {"pos", {1, 2, 3}}, {"rot", {0, 0, 0, 1}},
            {"input", input}, {"state", state},      {"props", props}};
  }

  RelayCore core_;
};

TEST_F(RelayCoreTest, TheFirstPeerCreatesTheSessionAndTheMasterLetsTheOthersIn) {
  Connect(1);
  Send(1, {{"t", "join"}, {"session", "race_0"}, {"players", 2}});
  auto sent = Take();
  EXPECT_EQ(sent.at(1)[0]["t"], "welcome");
  EXPECT_EQ(sent.at(1)[0]["master"], 1);
  EXPECT_EQ(sent.at(1)[0]["players"], Json::array({1}));

  // A second peer waits until the master answers; a refused one hears why and is closed.
  Connect(2);
  Send(2, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  sent = Take();
  // Silence for the peer itself: its entry is still open until the master answers.
  EXPECT_FALSE(sent.contains(2));
  Connect(3);
  Send(3, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  // The creator set the size to 2, and the 8 that later peers ask for does not raise it. One
  // player in and one waiting already fill both places, so a pending entry counts.
  EXPECT_EQ(Kinds(Take().at(3)), (std::vector<std::string>{"denied:the session is full", "close"}));
  Send(1, {{"t", "answer"}, {"ticket", 2}, {"accept", false}});
  EXPECT_EQ(Kinds(Take().at(2)), (std::vector<std::string>{"denied:the master refused", "close"}));

  Connect(4);
  Send(4, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  // The refusal of peer 2 freed its place, so this peer gets as far as the master.
  ASSERT_EQ(Take().at(1)[0]["ticket"], 4);
  Send(1, {{"t", "answer"}, {"ticket", 4}, {"accept", true}});
  sent = Take();
  // Player numbers are not peer ids: peer 4 becomes player 2, as the refused peer used up no
  // number.
  EXPECT_EQ(sent.at(4)[0]["player"], 2);
  EXPECT_EQ(sent.at(4)[0]["players"], Json::array({1, 2}));
  EXPECT_EQ(Kinds(sent.at(1)), std::vector<std::string>{"joined"});

  // Closed by the master: nobody more comes in, whatever the places left.
  Send(4, {{"t", "open"}, {"open", false}});
  EXPECT_EQ(Kinds(Take().at(4)), std::vector<std::string>{"error:only the master opens or closes"});
  Send(1, {{"t", "open"}, {"open", false}});
  // Drops what the closing sent, so that the next check sees only the answer to peer 5.
  Take();
  Connect(5);
  Send(5, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  EXPECT_EQ(Kinds(Take().at(5)), (std::vector<std::string>{"denied:the session is closed", "close"}));
  // Another name is another session.
  Send(5, {{"t", "join"}, {"session", "race_1"}, {"players", 8}});
  // The close was only an entry in the outbox. Without OnDisconnect the core still listens to peer
  // 5, which now creates a session and is player 1 there.
  EXPECT_EQ(Take().at(5)[0]["master"], 1);
  EXPECT_EQ(core_.Sessions().size(), 2u);
}

TEST_F(RelayCoreTest, OnlyTheMasterSpawnsAndOnlyTheStateAuthorityWritesOrDespawns) {
  JoinAll(3);
  // The spawner's number sits above the low 20 bits: 1u << 20 | 1 is 1048577 and belongs to player
  // 1, while 2u << 20 | 1 is player 2's and is refused from the master.
  const std::uint32_t first = 1u << 20 | 1, second = 1u << 20 | 2, third = 1u << 20 | 3;
  struct Case {
    RelayCore::PeerId peer;
    Json message;
    std::string refusal;  // Empty: allowed.
  };
  // The rows share one session and build on each other, so their order matters. The id first is
  // accepted once and then refused as taken; second can be written by player 3 only after its
  // request, and that same request makes player 2's later one fail.
  for (const Case& c : std::vector<Case>{
           {102, {{"t", "spawn"}, {"object", Object(2u << 20 | 1, 2, 2)}}, "only the master spawns"},
           {101, {{"t", "spawn"}, {"object", Object(2u << 20 | 1)}}, "bad object id"},
           {101, {{"t", "spawn"}, {"object", Object(first, 9)}}, "no such player"},
           {101,
            {{"t", "spawn"}, {"object", Object(first, 2, 2)}},
            "a spawner holds the state authority or gives it up"},
           {101, {{"t", "spawn"}, {"object", Object(first, 2, 1, {{"x", 1}})}}, ""},
           {101, {{"t", "spawn"}, {"object", Object(first)}}, "bad object id"},
           {101, {{"t", "spawn"}, {"object", Object(second, 3, 0)}}, ""},
           {102, {{"t", "set"}, {"id", first}, {"props", {{"x", 2}}}}, "not the state authority"},
           {101, {{"t", "set"}, {"id", first}, {"props", {{"x", Json::object()}}}}, "bad properties"},
           {101, {{"t", "set"}, {"id", first}, {"props", {{"x", 3}, {"y", {1.5, 2}}}}}, ""},
           {102, {{"t", "despawn"}, {"id", first}}, "not the state authority"},
           {103, {{"t", "set"}, {"id", second}, {"props", {{"x", 1}}}}, "not the state authority"},
           {103, {{"t", "request"}, {"id", second}}, ""},
           {102, {{"t", "request"}, {"id", second}}, "not allowed the state authority"},
           {103, {{"t", "set"}, {"id", second}, {"props", {{"lap", 1}}}}, ""},
           // Player 2's racer, released by the master: only its rider and the master may take it.
           {101, {{"t", "spawn"}, {"object", Object(third, 2, 0)}}, ""},
           {103, {{"t", "request"}, {"id", third}}, "not allowed the state authority"},
           {101, {{"t", "request"}, {"id", third}}, ""},
           {101, {{"t", "release"}, {"id", third}}, ""},
           {102, {{"t", "request"}, {"id", third}}, ""},
           {101, {{"t", "request"}, {"id", third}}, ""},
           {101, {{"t", "set"}, {"id", third}, {"props", {{"lap", 1}}}}, "not the state authority"},
           {103, {{"t", "set"}, {"id", 77}, {"props", {{"lap", 1}}}}, "no such object"},
       }) {
    Send(c.peer, c.message);
    const auto sent = Take();
    // An allowed message may bring its sender no reply at all, so a missing entry counts as no
    // error.
    const auto own = sent.contains(c.peer) ? Kinds(sent.at(c.peer)) : std::vector<std::string>{};
    if (c.refusal.empty()) {
      EXPECT_TRUE(std::ranges::none_of(own, [](const std::string& k) { return k.starts_with("error"); }))
          << c.message.dump();
    } else {
      EXPECT_EQ(own, std::vector<std::string>{"error:" + c.refusal}) << c.message.dump();
      EXPECT_EQ(sent.size(), 1u) << "a refusal goes to nobody else: " << c.message.dump();
    }
  }
  // A late joiner sees every object as it stands now.
  Connect(104);
  Send(104, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  Send(101, {{"t", "answer"}, {"ticket", 104}, {"accept", true}});
  const Json welcome = Take().at(104)[0];
  ASSERT_EQ(welcome["objects"].size(), 3u);
  // A set merges into what is there: x went from 1 at the spawn to 3, y was added, and the refused
  // writes left no trace.
  EXPECT_EQ(welcome["objects"][0]["props"], Json({{"x", 3}, {"y", {1.5, 2}}}));
  EXPECT_EQ(welcome["objects"][1]["state"], 3) << "the first request wins";
  EXPECT_EQ(welcome["objects"][1]["props"], Json({{"lap", 1}}));
  // The master took this one, released it, and player 2 took it. The master's second request was
  // no error, yet it did not take the object from its holder.
  EXPECT_EQ(welcome["objects"][2]["state"], 2);
}

TEST_F(RelayCoreTest, APeerThatVanishesFreesWhatItHeldAndTheMasterPassesOn) {
  JoinAll(3);
  const std::uint32_t racer = 1u << 20 | 1;
  // Held by the master itself, so that its leaving has something to free.
  Send(101, {{"t", "spawn"}, {"object", Object(racer, 1, 1)}});
  Connect(104);
  // This entry is left unanswered on purpose, so that it is still waiting when the master goes.
  Send(104, {{"t", "join"}, {"session", "race_0"}, {"players", 8}});
  Take();

  core_.OnDisconnect(101);
  auto sent = Take();
  // The entry that the old master never answered goes to the new one.
  EXPECT_EQ(Kinds(sent.at(102)), (std::vector<std::string>{"authority", "master", "connect", "left"}));
  EXPECT_EQ(sent.at(102)[1]["player"], 2);
  EXPECT_EQ(Kinds(sent.at(103)), (std::vector<std::string>{"authority", "master", "left"}));
  ASSERT_EQ(core_.Sessions().at(0).waiting, 1u);
  Send(102, {{"t", "answer"}, {"ticket", 104}, {"accept", true}});
  // The number of the player who left is not given out again: players 2 and 3 remain, and the
  // newcomer is 4.
  EXPECT_EQ(Take().at(104)[0]["player"], 4);

  // The racer of the one who left is nobody's now, so the new master can take it and despawn it.
  Send(102, {{"t", "request"}, {"id", racer}});
  EXPECT_EQ(Take().at(102)[0]["state"], 2);
  Send(102, {{"t", "despawn"}, {"id", racer}});
  EXPECT_EQ(Kinds(Take().at(103)), std::vector<std::string>{"despawned"});

  for (RelayCore::PeerId peer : {102, 103, 104}) core_.OnDisconnect(peer);
  EXPECT_TRUE(core_.Sessions().empty()) << "an empty session is gone";
}

TEST_F(RelayCoreTest, BadBytesAndOversizedValuesAreRefusedAndChangeNothing) {
  // Gives the test one live session, whose count at the end shows whether the bad input made
  // another. Peer 7 is connected but in no session.
  JoinAll(1);
  Connect(7);
  for (const std::string& bytes : std::vector<std::string>{
           "", "nonsense", "[1,2]", R"({"x":1})", R"({"t":5})", R"({"t":"join","session":"","players":2})",
           R"({"t":"join","session":"a\u0001","players":2})", R"({"t":"join","session":"a","players":0})",
           R"({"t":"join","session":"a","players":17})", R"({"t":"join","session":"a","players":"2"})",
           R"({"t":"spawn","object":{}})",
           std::string(R"({"t":"join","session":")") + std::string(101, 'a') + R"(","players":2})"}) {
    core_.OnMessage(7, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const auto sent = Take();
    // Exactly one error and nothing else: the peer is not closed, so the same connection can try
    // every input, and peer 101 hears nothing of it.
    ASSERT_EQ(sent.size(), 1u) << bytes;
    EXPECT_EQ(sent.at(7).size(), 1u) << bytes;
    EXPECT_EQ(sent.at(7)[0]["t"], "error") << bytes;
  }
  const std::uint32_t id = 1u << 20 | 1;
  Send(101, {{"t", "spawn"}, {"object", Object(id)}});
  // Each set has a single flaw: a string of 1025 characters, a name of 65, a list of 65 numbers,
  // or a null value.
  for (const Json& props : {Json{{"s", std::string(1025, 'x')}}, Json{{std::string(65, 'k'), 1}},
                            Json{{"v", std::vector<float>(65, 1.0f)}}, Json{{"n", nullptr}}}) {
    Send(101, {{"t", "set"}, {"id", id}, {"props", props}});
    EXPECT_EQ(Kinds(Take().at(101)), std::vector<std::string>{"error:bad properties"}) << props.dump();
  }
  Json many = Json::object();
  // Every entry is fine by itself here, so only their number, 65, can be the reason for the
  // refusal.
  for (int i = 0; i < 65; ++i) many["p" + std::to_string(i)] = i;
  Send(101, {{"t", "set"}, {"id", id}, {"props", many}});
  EXPECT_EQ(Take().at(101)[0]["t"], "error");
  EXPECT_EQ(core_.Sessions().size(), 1u);
}

}  // namespace
}  // namespace orvessa::multiplayer
