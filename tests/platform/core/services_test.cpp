/*
 * Checks the notification list, the error helpers, the seeded random source and the file helpers,
 * in tests that share no state. The notification tests have listeners cancel, add, destroy or
 * throw in the middle of a round, where a plain loop over the list would break. The file test
 * works in a temporary folder and ends by counting what is left there.
 */
#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/notification.h"
#include "platform/core/random.h"
#include "support/log_capture.h"

namespace orvessa {
namespace {

TEST(Notification, MayChangeWhileItIsBeingNotified) {
  Notification<int> list;
  std::string heard;
  Subscription first, second, late;
  // The 40 letters are captured by value, so they live inside the listener. Reading them after
  // first.Cancel() shows that a listener survives until its running call returns.
  first = list.Add([&, name = std::string(40, 'a')](int) {
    first.Cancel();
    second.Cancel();
    late = list.Add([&](int) { heard += 'L'; });
    heard += name.front();
  });
  second = list.Add([&](int) { heard += 'b'; });
  const Subscription third = list.Add([&](int value) { heard += std::to_string(value); });
  list.Notify(1);
  list.Notify(2);
  // Round one gives 'a', skips the cancelled second and gives "1", while late has to wait. Round
  // two gives "2" and then 'L'.
  EXPECT_EQ(heard, "a12L");
}

TEST(Notification, MayBeDestroyedByAListenerAndOutlivedByItsTokens) {
  auto list = std::make_unique<Notification<>>();
  // The first listener destroys the list during the round, so the second must not run. Both tokens
  // are destroyed later, when there is no list left to leave.
  const Subscription first = list->Add([&] { list.reset(); }), second = list->Add([] { FAIL(); });
  list->Notify();
}

TEST(Notification, IsolatesAThrowingListenerUnlessAskedNotTo) {
  test::LogCapture log;
  Notification<> list;
  int calls = 0;
  const Subscription bad = list.Add([] { throw std::runtime_error("boom"); }), good = list.Add([&] { ++calls; });
  list.Notify();
  EXPECT_THROW(list.NotifyOrThrow(), std::runtime_error);
  // Notify logged the error and went on to the second listener. NotifyOrThrow left at the first,
  // so the count stays at one.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.TakeErrors("boom"), 1);
}

TEST(Errors, AreToldApartByKindAlsoThroughABaseClass) {
  const auto missing = std::make_exception_ptr(MissingReferenceError("gone"));
  EXPECT_TRUE(IsErrorOf<std::logic_error>(missing));
  EXPECT_FALSE(IsErrorOf<FormatError>(missing));
  EXPECT_FALSE(IsErrorOf<std::exception>(std::make_exception_ptr(5)));
  EXPECT_FALSE(IsErrorOf<std::exception>(nullptr));
  const auto message = [](const std::exception& error) { return std::string(error.what()); };
  EXPECT_EQ(ReadErrorAs<std::exception>(missing, message), "gone");
  EXPECT_EQ(ReadErrorAs<std::runtime_error>(missing, message), std::nullopt);
}

TEST(Random, RepeatsForASeedAndExcludesTheTopOfIntegerRanges) {
  RandomSource a(7), b(7);
  std::set<int> seen;
  // The seeds are fixed, so whether 200 draws reach all four values cannot vary from run to run.
  for (int i = 0; i < 200; ++i) {
    const int value = a.Range(-1, 3);
    EXPECT_EQ(value, b.Range(-1, 3));
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Files, AnAtomicWriteReplacesOrLeavesNoTrace) {
  namespace fs = std::filesystem;
  const TemporaryFolder folder;
  const fs::path file = folder.Path() / "deep/key";
  EXPECT_FALSE(ReadFile(file));
  WriteFileAtomically(file, "a long first text");
  // The narrower permissions must hold even though the file already exists with the default ones.
  WriteFileAtomically(file, "second", FileAccess::OwnerOnly);
  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_THROW(WriteFileAtomically(file.parent_path(), "over a folder"), std::system_error);
  EXPECT_THROW(ReadFile(file.parent_path()), std::system_error);
  // The two entries are "deep" and "deep/key". A temporary file left by any of the writes, the
  // failed one included, would make it three.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Path()), {}), 2);
}

}  // namespace
}  // namespace orvessa
