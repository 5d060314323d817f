#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/net/internal/answer_rooms.h"
#include "platform/net/internal/budgeted_body.h"

namespace orvessa::net::internal {
namespace {

using namespace std::chrono_literals;
namespace http = boost::beast::http;

constexpr std::size_t kMiB = 1 << 20;

/// A budget on a clock that moves only when told, and shares that count how often they were stopped.
struct Budget {
  explicit Budget(std::size_t total) : budget(total, [this] { return now; }) {}
  struct Share {
    int interrupted = 0;
    std::unique_ptr<BodyShare> share;
  };
  Share& Add() {
    auto& added = shares.emplace_back(std::make_unique<Share>());
    added->share = std::make_unique<BodyShare>(budget, [share = added.get()] { ++share->interrupted; });
    return *added;
  }
  std::chrono::steady_clock::time_point now{};
  BodyBudget budget;
  std::vector<std::unique_ptr<Share>> shares;
};

TEST(BodyBudget, RefusesTheSlowestOnlyWhenThatMakesAllTheRoomTheNewcomerNeeds) {
  // A slow body holds 1 MiB, one waiting for its handler 5 MiB (no longer refused for room), of 8 MiB. A newcomer
  // comes at a link's speed and needs room beyond what is free.
  const struct {
    std::string_view what;
    std::size_t whole;             ///< Of the newcomer.
    std::chrono::seconds slowAge;  ///< How long the slow body has been under way.
    std::size_t slowArrived;       ///< What it has sent meanwhile.
    bool slowRefused, newcomerCovered;
  } cases[] = {
      {"the slow one's room is enough", 3 * kMiB, 60s, kMiB, true, true},
      {"the slow one's room is too little for the whole", 4 * kMiB, 60s, kMiB, false, false},
      {"the slow one is too young to judge", 3 * kMiB, 0s, kMiB, false, false},
      {"the one under way comes at over half the newcomer's pace", 3 * kMiB, 2s, 30 * kMiB, false, false},
  };
  for (const auto& c : cases) {
    Budget budget(8 * kMiB);
    auto& slow = budget.Add();
    auto& waiting = budget.Add();
    auto& newcomer = budget.Add();
    slow.share->Begin();
    // Its first steps hold nothing, as an ordinary body's do; once it holds room, it can be made to give it back.
    ASSERT_TRUE(slow.share->Cover(kUnbudgetedBytes, 2 * kMiB, 0)) << c.what;
    ASSERT_TRUE(slow.share->Cover(kMiB + kUnbudgetedBytes, 2 * kMiB, kUnbudgetedBytes / 2)) << c.what;
    ASSERT_TRUE(waiting.share->Cover(5 * kMiB + kUnbudgetedBytes, 5 * kMiB, 0)) << c.what;
    ASSERT_TRUE(waiting.share->Arrived()) << c.what;
    budget.now += c.slowAge;
    slow.share->Moved(c.slowArrived);
    newcomer.share->Begin();
    budget.now += 100ms;
    // 2 MiB has come in 0.1 s, and the next step needs 2.5 MiB, beyond the 2 MiB that is free.
    EXPECT_EQ(newcomer.share->Cover(2 * kMiB + kMiB / 2 + kUnbudgetedBytes, c.whole, 2 * kMiB), c.newcomerCovered)
        << c.what;
    EXPECT_EQ(slow.share->Refused(), c.slowRefused) << c.what;
    EXPECT_EQ(slow.interrupted, c.slowRefused ? 1 : 0) << c.what;
    EXPECT_EQ(waiting.share->Refused(), false) << c.what;
    EXPECT_EQ(budget.budget.Held(), (c.slowRefused ? 0 : kMiB) + 5 * kMiB + (c.newcomerCovered ? 5 * kMiB / 2 : 0))
        << c.what;
    // A body refused for room is not served, even once its last bytes are in.
    EXPECT_EQ(slow.share->Arrived(), !c.slowRefused) << c.what;
    EXPECT_EQ(slow.share->Cover(kMiB + kUnbudgetedBytes, 2 * kMiB, kMiB), !c.slowRefused) << c.what;
    budget.shares.clear();
    EXPECT_EQ(budget.budget.Held(), 0u) << c.what;
  }
}

TEST(BodyBudget, AnAnswerTakesTheRoomOfItsRequestAndSlowReadersMakeWayForIt) {
  Budget budget(8 * kMiB);
  auto& small = budget.Add();
  ASSERT_TRUE(small.share->Cover(3 * kMiB + kUnbudgetedBytes, 3 * kMiB, 0));
  ASSERT_TRUE(small.share->Arrived());
  EXPECT_TRUE(small.share->Answer(1000)) << "an ordinary answer needs no room";
  EXPECT_EQ(budget.budget.Held(), 0u) << "the request's room is given back";

  // Two readers of 3 MiB answers fit, a third does not while they are too young to judge.
  auto& first = budget.Add();
  auto& second = budget.Add();
  auto& third = budget.Add();
  EXPECT_TRUE(first.share->Answer(3 * kMiB + kUnbudgetedBytes));
  EXPECT_TRUE(second.share->Answer(3 * kMiB + kUnbudgetedBytes));
  EXPECT_FALSE(third.share->Answer(3 * kMiB + kUnbudgetedBytes));
  EXPECT_EQ(budget.budget.Held(), 6 * kMiB);

  // Two seconds on, the first has had 2 MiB taken, over half the pace presumed of a new reader; the second only
  // 256 KiB, and it makes way.
  budget.now += 2s;
  first.share->Moved(2 * kMiB);
  second.share->Moved(256 << 10);
  auto& fourth = budget.Add();
  EXPECT_TRUE(fourth.share->Answer(3 * kMiB + kUnbudgetedBytes));
  EXPECT_EQ(first.interrupted + first.share->Refused(), 0);
  EXPECT_EQ(second.interrupted, 1);
  EXPECT_TRUE(second.share->Refused());
  EXPECT_EQ(budget.budget.Held(), 6 * kMiB);
  // Nothing else slow enough is left to make room.
  auto& fifth = budget.Add();
  EXPECT_FALSE(fifth.share->Answer(3 * kMiB + kUnbudgetedBytes));
  budget.shares.clear();
  EXPECT_EQ(budget.budget.Held(), 0u);
}

TEST(BudgetedBody, ReservesOnlyWhatTheBudgetCoversAndNotTheDeclaredLength) {
  Budget budget(4 * kMiB);
  auto& holder = budget.Add();
  ASSERT_TRUE(holder.share->Cover(3 * kMiB + kUnbudgetedBytes, 3 * kMiB, 0));
  auto& share = budget.Add();
  http::request_parser<BudgetedBody> parser;
  parser.body_limit(64 * kMiB);
  parser.get().body().share = share.share.get();
  boost::beast::error_code error;
  const std::string header = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 33554432\r\n\r\n";
  parser.put(boost::asio::buffer(header), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_LT(parser.get().body().bytes.capacity(), kMiB) << "the declared 32 MiB was reserved before it was covered";
  // The body grows into what is free, and is refused beyond it.
  const std::string piece(64 << 10, 'a');
  std::size_t taken = 0;
  while (!error && taken < 4 * kMiB) {
    taken += parser.put(boost::asio::buffer(piece), error);
    EXPECT_LE(parser.get().body().bytes.capacity(), kMiB + kUnbudgetedBytes + 16);
  }
  EXPECT_EQ(error, boost::asio::error::no_buffer_space);
  EXPECT_GT(taken, kMiB / 2);
  EXPECT_EQ(budget.budget.Held(), 3 * kMiB) << "the refused body gave its room back at once";
}

TEST(BudgetedBody, HoldsNoMoreRoomThanTheBudgetCovers) {
  // Whatever the length, declared or not, the string's room never exceeds what the body holds of the budget: growing a
  // string in place may round its room up to twice what it had.
  const struct {
    std::string_view what;
    std::size_t length;
    bool chunked;
  } cases[] = {
      {"just over a power of two", (16 << 20) + 1, false},
      {"a declared length", 3 * kMiB + 12345, false},
      {"chunked", 6 * kMiB, true},
  };
  for (const auto& c : cases) {
    Budget budget(64 * kMiB);
    auto& share = budget.Add();
    http::request_parser<BudgetedBody> parser;
    parser.body_limit(64 * kMiB);
    parser.get().body().share = share.share.get();
    boost::beast::error_code error;
    const std::string header = c.chunked
                                   ? "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                   : fmt::format("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", c.length);
    ASSERT_EQ(parser.put(boost::asio::buffer(header), error), header.size()) << c.what;
    if (c.chunked) {
      const std::string line = fmt::format("{:x}\r\n", c.length);
      ASSERT_EQ(parser.put(boost::asio::buffer(line), error), line.size()) << c.what;
    }
    ASSERT_FALSE(error) << c.what << ": " << error.message();
    const std::string piece(64 << 10, 'a');
    for (std::size_t sent = 0; sent < c.length;) {
      const std::size_t size = std::min(piece.size(), c.length - sent);
      const std::size_t taken = parser.put(boost::asio::buffer(piece.data(), size), error);
      if (error == http::error::need_more) error = {};  // the chunk's end, still to come
      ASSERT_FALSE(error) << c.what << ": " << error.message();
      ASSERT_GT(taken, 0u) << c.what;
      sent += taken;
      const std::size_t capacity = parser.get().body().bytes.capacity();
      ASSERT_LE(capacity, budget.budget.Held() + kUnbudgetedBytes + 32) << c.what << " at " << sent;
    }
    EXPECT_EQ(parser.get().body().bytes.size(), c.length) << c.what;
  }
}

}  // namespace
}  // namespace orvessa::net::internal

namespace orvessa::net::internal {
namespace {

/// A string of `capacity` room, with something in it.
std::string WithRoom(std::size_t capacity) {
  std::string text(capacity, 'x');
  text.shrink_to_fit();
  return text;
}

TEST(AnswerRooms, KeepOnlyRoomThatAnAnswerMayHoldUnbudgetedAndNoMoreInAllThanTheirBound) {
  AnswerRooms rooms;
  EXPECT_TRUE(rooms.Take().empty());
  // Beyond what an answer holds without the budget, the room would hold memory that nothing counts.
  rooms.Give(WithRoom(AnswerRooms::kLargest + 1));
  rooms.Give(WithRoom(100));  // A short string's room is its own.
  EXPECT_EQ(rooms.Bytes(), 0u);

  std::string given = WithRoom(64 << 10);
  const char* const place = given.data();
  rooms.Give(std::move(given));
  const std::string taken = rooms.Take();
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(taken.data(), place);
  EXPECT_EQ(rooms.Bytes(), 0u);

  std::size_t kept = 0;
  for (int i = 0; i < 100; ++i) {
    std::string room = WithRoom(AnswerRooms::kLargest);
    const std::size_t capacity = room.capacity();
    rooms.Give(std::move(room));
    if (rooms.Bytes() > kept) kept += capacity;
  }
  EXPECT_EQ(rooms.Bytes(), kept);
  EXPECT_LE(rooms.Bytes(), AnswerRooms::kBytes);
  EXPECT_GT(rooms.Bytes(), AnswerRooms::kBytes - AnswerRooms::kLargest - 64);
  for (std::size_t i = 0; i < kept / AnswerRooms::kLargest; ++i)
    EXPECT_GE(rooms.Take().capacity(), AnswerRooms::kLargest);
  EXPECT_EQ(rooms.Bytes(), 0u);
}

}  // namespace
}  // namespace orvessa::net::internal
