// What every store must do alike, run on each (see TestStore).

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "backend/store/postgresql_kept_answers.h"
#include "backend/store/postgresql_shards.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_trees.h"
#include "backend/store/postgresql_unkept_documents.h"
#include "backend/store/recycled_nodes.h"
#include "backend/store/sqlite_known_texts.h"
#include "platform/postgresql/database.h"
#include "platform/sqlite/database.h"
#include "support/backend_test.h"

namespace orvessa::backend {
namespace {

using namespace std::chrono_literals;

using cloud::Comparison;
using cloud::Map;
using cloud::Selection;
using cloud::StoredDocument;
using cloud::Value;

std::vector<StoredDocument> Find(Store& store, const Selection& selection) {
  std::vector<StoredDocument> found;
  store.Transact(Store::Mode::Read, [&] { found = store.FindDocuments(selection); });
  return found;
}

/// The same through the read that passes the stored fields on as they are, read here, as a device's read is answered:
/// with the collection's version, which must be the one that a read of it alone finds.
std::vector<StoredDocument> FindEncoded(Store& store, const Selection& selection) {
  std::int64_t version = 0;
  store.Transact(Store::Mode::Read, [&] { version = store.Version(selection.collection); });
  std::vector<StoredDocument> found;
  store.Transact(Store::Mode::Read, [&] {
    store.PrefetchVersion(selection.collection);
    for (const cloud::EncodedDocument& document : store.FindEncodedDocuments(selection)) {
      found.push_back({document.path, cloud::Decode(document.fields).AsMap(), document.sequence});
    }
    EXPECT_EQ(store.Version(selection.collection), version) << cloud::ToJson(cloud::ToValue(selection));
  });
  return found;
}

/// A value for an indexed field: mostly of the kind that queries expect, sometimes of another, sometimes missing.
std::optional<Value> RandomValue(std::mt19937& random, int kind) {
  constexpr std::int64_t kMonday = 1'767'571'200;
  switch (std::uniform_int_distribution(0, 9)(random) < 7 ? kind : std::uniform_int_distribution(0, 5)(random)) {
    case 0:
      return Value(DateTime::FromUnixSeconds(kMonday + std::uniform_int_distribution(0, 20)(random) * 3600));
    case 1: {
      // Ties, an integer beside an equal double, and texts with a NUL and with bytes above 0x7F.
      constexpr std::array<std::string_view, 6> kTexts{
          "Success", "Failure", "", "Succ", std::string_view("S\0x", 3), "\xC3\xA9t\xC3\xA9"};
      return Value(kTexts[std::uniform_int_distribution<std::size_t>(0, 5)(random)]);
    }
    case 2:
      if (std::uniform_int_distribution(0, 1)(random)) return Value(std::uniform_int_distribution(-3, 3)(random));
      return Value(std::uniform_int_distribution(-6, 6)(random) / 2.0);
    case 3:
      return Value(std::uniform_int_distribution(0, 1)(random) == 1);
    case 4:
      return Value(cloud::Array{1, 2});
    default:
      return std::nullopt;
  }
}

/// Documents of "UserData/u1/Results" with indexed fields of mostly the kinds that queries expect, ties, missing fields
/// and other kinds, beside neighbours that no query of the collection may see, and rewritten or deleted ones.
void PutIndexedDocuments(Store& store, std::mt19937& random) {
  const auto put = [&](std::string path, Map fields) { store.PutDocument(path, fields); };
  store.Transact(Store::Mode::Write, [&] {
    for (int i = 0; i < 120; ++i) {
      Map fields{{"n", i}};
      if (auto at = RandomValue(random, 0)) fields["createdAt"] = *at;
      if (auto status = RandomValue(random, 1)) fields["status"] = *status;
      if (auto started = RandomValue(random, 2)) fields["startedAt"] = *started;
      // A dotted indexed field, with ties, beside documents that lack it or hold another kind.
      if (i % 4 != 0)
        fields["trainingPlanReference"] = Map{{"planId", i % 7 == 0 ? Value(i % 3) : fmt::format("p{}", i % 3)}};
      put(fmt::format("UserData/u1/Results/r{:03}", i), fields);
    }
    put("UserData/u1/Results/r000/Parts/p", {{"createdAt", 0}, {"status", "Success"}});
    put("UserData/u2/Results/x", {{"status", "Success"}});
    put("UserData/u1/Results/r001", {{"n", 1}});
    put("UserData/u1/Results/r002", {{"n", 2}, {"status", "Success"}});
    store.PutDocument("UserData/u1/Results/r003", std::nullopt);
  });
}

/// Random queries of "UserData/u1/Results" through the index, each against the selection applied to a read of the
/// whole collection, through both reads.
void ExpectIndexQueriesFindWhatAWholeReadFinds(Store& store, std::mt19937& random, int rounds) {
  const std::vector<StoredDocument> all = Find(store, {"UserData/u1/Results"});
  ASSERT_GT(all.size(), 100u);
  const std::array<std::string, 4> fields{"createdAt", "status", "startedAt", "n"};
  const std::array<Comparison, 5> comparisons{Comparison::Equal, Comparison::Less, Comparison::LessOrEqual,
                                              Comparison::Greater, Comparison::GreaterOrEqual};
  for (int round = 0; round < rounds; ++round) {
    Selection selection{"UserData/u1/Results"};
    const int filters = std::uniform_int_distribution(0, 2)(random);
    for (int f = 0; f < filters; ++f) {
      const int field = std::uniform_int_distribution(0, 2)(random);
      const auto operand = RandomValue(random, field == 0 ? 0 : field == 1 ? 1 : 2);
      selection.filters.push_back(
          {fields[field], comparisons[std::uniform_int_distribution(0, 4)(random)], operand.value_or(Value())});
    }
    if (std::uniform_int_distribution(0, 2)(random) > 0) {
      selection.orderBy = fields[std::uniform_int_distribution(0, 3)(random)];
      selection.descending = std::uniform_int_distribution(0, 1)(random) == 1;
    }
    if (std::uniform_int_distribution(0, 1)(random)) {
      selection.limit = std::uniform_int_distribution<std::size_t>(1, 40)(random);
    }
    const std::vector<StoredDocument> expected = selection.Apply(all);
    ASSERT_EQ(Find(store, selection), expected) << cloud::ToJson(cloud::ToValue(selection));
    ASSERT_EQ(FindEncoded(store, selection), expected) << cloud::ToJson(cloud::ToValue(selection));
  }
  const std::string plan = "trainingPlanReference.planId";
  for (const Selection& selection :
       {Selection{.collection = "UserData/u1/Results", .filters = {{plan, Comparison::Equal, "p1"}}},
        Selection{.collection = "UserData/u1/Results", .orderBy = plan, .descending = true, .limit = 30},
        Selection{.collection = "UserData/u1/Results",
                  .filters = {{plan, Comparison::GreaterOrEqual, "p1"}},
                  .orderBy = plan,
                  .limit = 20}}) {
    const std::vector<StoredDocument> expected = selection.Apply(all);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(Find(store, selection), expected) << cloud::ToJson(cloud::ToValue(selection));
    ASSERT_EQ(FindEncoded(store, selection), expected) << cloud::ToJson(cloud::ToValue(selection));
  }
}

TEST(StoreTest, AQueryThroughTheIndexFindsWhatReadingTheWholeCollectionFinds) {
  const test::TestStore store;
  std::mt19937 random(7);
  PutIndexedDocuments(*store, random);
  ASSERT_EQ(Find(*store, {"UserData/u1/Results"}).size(), 119u);
  ExpectIndexQueriesFindWhatAWholeReadFinds(*store, random, 400);
}

/// A writer's locks: an account's documents and files, however deep, are the account's one tree; any other document
/// and all below it are its own; a path's names are taken as they are, empty ones too.
TEST(PostgresqlTreesTest, APathsTreeIsChosenByItsFirstTwoNames) {
  const std::vector<std::pair<std::string, std::string>> documents{
      {"UserData/u1", "account/u1"},
      {"UserData/u1/Results/r1/Parts/p", "account/u1"},
      {"RequestUserDeletion/u2", "account/u2"},
      {"PatientLinks/u3/Links/l", "account/u3"},
      {"UserData", "collection/UserData"},
      {"Levels/l1", "document/Levels/l1"},
      {"Levels/l1/Parts/p/More/m", "document/Levels/l1"},
      {"UserData/", "account/"},
      {"a//b", "document/a/"},
      {"/x/y", "document//x"},
      {"", ""},
  };
  // The lock's key, worked out from the name's parts, is the key of the whole name, as every server has it.
  for (const auto& [path, tree] : documents) {
    EXPECT_EQ(DocumentTree(path).name, tree) << path;
    EXPECT_EQ(DocumentTree(path).isAccount, tree.starts_with("account/")) << path;
    EXPECT_EQ(DocumentTreeName(path).Text(), tree) << path;
    EXPECT_EQ(LockKey("public/", DocumentTreeName(path)), LockKey("public/" + tree)) << path;
  }
  const std::vector<std::pair<std::string, std::string>> files{
      {"user_data/u1/picture.png", "account/u1"},
      {"user_data/u1", "account/u1"},
      {"user_data", "file/user_data"},
      {"public/a/b", "file/public/a/b"},
      {"", ""},
  };
  for (const auto& [path, tree] : files) {
    EXPECT_EQ(FileTree(path).name, tree) << path;
    EXPECT_EQ(LockKey("public/", FileTreeName(path)), LockKey("public/" + tree)) << path;
  }
}

/// A writer holds each tree that it touches under the key that every server works out from the tree's whole name,
/// whatever the order it comes to them in: trees that differ only in their last part, and one held again after others.
TEST(StoreTest, APostgresqlWriterHoldsEachTreeItTouchesUnderTheKeyOfItsName) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers lock the trees that they touch";
  const std::string conninfo = schema->Conninfo();
  const auto store =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=holder");
  postgresql::Database watcher(conninfo);
  const std::string prefix = watcher.QueryText("SELECT convert_to(current_schema(), 'UTF8')").value() + "/";
  std::set<std::pair<std::int64_t, std::string>> held;
  store->Transact(Store::Mode::Write, [&] {
    store->GetDocument("UserData/u1/Notes/a");
    store->GetDocument("Levels/l1");
    store->GetDocument("Levels/l2");
    store->PutDocument("Levels/l2", Map{{"n", 1}});
    store->GetDocument("Levels/l2/Parts/p");
    store->GetDocument("UserData/u2/Notes/b");
    store->GetDocument("UserData/u1/Notes/c");
    store->GetFile("public/a");
    store->GetFile("user_data/u2/a.bin");
    // An answer, which the locks asked for before it go with.
    store->GetAccount("u3");
    const postgresql::Rows rows = watcher.Query(
        "SELECT (classid::bigint << 32) | objid::bigint, mode FROM pg_locks JOIN pg_stat_activity USING (pid) "
        "WHERE locktype = 'advisory' AND granted AND application_name = 'holder'");
    held.clear();
    for (int row = 0; row < rows.Count(); ++row) held.emplace(rows.Int(row, 0), rows.Text(row, 1));
  });
  const auto key = [&](std::string_view tree) { return LockKey(prefix + std::string(tree)); };
  EXPECT_EQ(held, (std::set<std::pair<std::int64_t, std::string>>{{key("account/u1"), "ExclusiveLock"},
                                                                  {key("document/Levels/l1"), "ShareLock"},
                                                                  {key("document/Levels/l2"), "ShareLock"},
                                                                  {key("document/Levels/l2"), "ExclusiveLock"},
                                                                  {key("account/u2"), "ExclusiveLock"},
                                                                  {key("file/public/a"), "ShareLock"},
                                                                  {key("account/u3"), "ExclusiveLock"}}));
}

TEST(StoreTest, KeepsAnyBytesAndVisitsLargeTreesInOrderOfTheirPaths) {
  const test::TestStore store;
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  store->Transact(Store::Mode::Write, [&] {
    store->PutFile("u/a/picture.png", everyByte);
    store->PutFile("u/a/more/b", "");
    store->PutFile("u/ab", "x");
    for (int i = 1200; i-- > 0;) store->PutDocument(fmt::format("Big/{:05}", i), Map{{"i", i}});
    store->PutDocument("Big", Map{});
    store->PutDocument("Bigger/x", Map{});
    store->PutAccount({.id = "u1"});
    EXPECT_TRUE(store->PutReceipt("u1", std::string("dev\0ice", 7), everyByte));
    EXPECT_FALSE(store->PutReceipt("u1", std::string("dev\0ice", 7), everyByte));
    EXPECT_TRUE(store->PutReceipt("u1", std::string("dev", 3), everyByte));
  });
  store->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(store->GetFile("u/a/picture.png"), everyByte);
    EXPECT_EQ(store->GetFile("u/a/more/b"), "");
    EXPECT_EQ(store->GetFile("u/a"), std::nullopt);
    EXPECT_EQ(store->ListFiles("u/a"), (std::vector<std::string>{"u/a/more/b", "u/a/picture.png"}));
    std::vector<std::string> paths;
    store->ForEachDocumentBelow("Big", [&](StoredDocument document) { paths.push_back(document.path); });
    ASSERT_EQ(paths.size(), 1201u);
    EXPECT_EQ(paths.front(), "Big");
    EXPECT_TRUE(std::ranges::is_sorted(paths));
    EXPECT_EQ(store->Version("Big"), 1201);
    // And everything, for an empty path.
    paths.clear();
    store->ForEachDocumentBelow("", [&](StoredDocument document) { paths.push_back(document.path); });
    ASSERT_EQ(paths.size(), 1202u);
    EXPECT_EQ(paths.front(), "Big");
    EXPECT_EQ(paths.back(), "Bigger/x");
    EXPECT_TRUE(std::ranges::is_sorted(paths));
    EXPECT_EQ(store->ListFiles(""), (std::vector<std::string>{"u/a/more/b", "u/a/picture.png", "u/ab"}));
  });
  // Each document is visited once, as they come, so that whoever visits may hand them on at once.
  std::vector<std::string> visited;
  store->Transact(Store::Mode::Read, [&] {
    store->ForEachDocumentBelow("Big", [&](StoredDocument document) { visited.push_back(document.path); });
  });
  EXPECT_EQ(visited.size(), 1201u);
}

// A receipt is new for a device that wrote nothing yet and for a write other than its latest, within one transaction
// and across them; a rolled-back one is not kept. So it is also where a writer's prefetch of the documents of its write
// goes just before it, which then reads them as they are, stored or missing. (A store that takes a receipt to be new
// without asking does the transaction again where it was not, so it is the answers of the attempt kept that count.)
TEST(StoreTest, AReceiptIsNewOnlyForAWriteOtherThanTheDevicesLatest) {
  const test::TestStore store;
  store->Transact(Store::Mode::Write, [&] {
    store->PutAccount({.id = "u1"});
    store->PutDocument("UserData/u1/R/kept", Map{{"n", 1}});
  });
  bool isPrefetching = false;
  const auto putReceipt = [&](const char* device, const char* write) {
    if (!isPrefetching) return store->PutReceipt("u1", device, write);
    const std::string missing = fmt::format("UserData/u1/R/{}{}", device, write);
    store->Prefetch(std::vector<std::string>{"UserData/u1/R/kept", missing});
    const bool isNew = store->PutReceipt("u1", device, write);
    const std::optional<StoredDocument> kept = store->GetDocument("UserData/u1/R/kept");
    EXPECT_EQ(kept ? kept->fields : Map{}, (Map{{"n", 1}}));
    EXPECT_EQ(store->GetDocument(missing), std::nullopt);
    return isNew;
  };
  struct Step {
    const char* device;
    const char* write;
    bool isNew;
  };
  const std::vector<std::vector<Step>> transactions{
      {{"a", "w1", true}, {"a", "w1", false}, {"a", "w2", true}, {"a", "w2", false}, {"a", "w1", true}},
      {{"a", "w1", false}, {"b", "w1", true}, {"a", "w3", true}},
      {{"a", "w3", false}, {"b", "w1", false}, {"b", "w2", true}},
  };
  for (const std::vector<Step>& steps : transactions) {
    std::vector<bool> answers;
    store->Transact(Store::Mode::Write, [&] {
      answers.clear();
      for (const Step& step : steps) answers.push_back(putReceipt(step.device, step.write));
    });
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(answers.at(i), steps[i].isNew) << steps[i].device << " " << steps[i].write;
    }
    isPrefetching = !isPrefetching;
  }
  EXPECT_THROW(store->Transact(Store::Mode::Write,
                               [&] {
                                 EXPECT_TRUE(putReceipt("a", "w4"));
                                 EXPECT_TRUE(putReceipt("c", "w1"));
                                 throw std::runtime_error("undone");
                               }),
               std::runtime_error);
  std::vector<bool> answers;
  store->Transact(Store::Mode::Write, [&] { answers = {putReceipt("a", "w3"), putReceipt("c", "w1")}; });
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(StoreTest, ATransactionReadsWhatItWroteAndItsSequencesAreTheStoredOnes) {
  const test::TestStore store;
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("UserData/u1/R/gone", Map{{"n", 0}});
    store->PutDocument("UserData/u1/R/kept", Map{{"n", 1}});
    store->PutAccount({.id = "u1", .email = "a@b.c"});
    store->PutToken({.hash = "h", .accountId = "u1"});
  });
  std::int64_t written = 0, kept = 0;
  store->Transact(Store::Mode::Write, [&] {
    const std::array<std::string, 3> paths{"UserData/u1/R/kept", "UserData/u1/R/none", "UserData/u1/R/new"};
    store->Prefetch(paths);
    store->PutDocument("UserData/u1/R/new", Map{{"n", 2}, {"status", "Success"}});
    store->PutDocument("UserData/u1/R/gone", std::nullopt);
    EXPECT_EQ(store->GetDocument("UserData/u1/R/none"), std::nullopt);
    EXPECT_EQ(store->GetDocument("UserData/u1/R/gone"), std::nullopt);
    kept = store->GetDocument("UserData/u1/R/kept").value().sequence;
    store->PutDocument("UserData/u1/R/kept", Map{{"n", 3}});
    const StoredDocument fresh = store->GetDocument("UserData/u1/R/new").value();
    EXPECT_EQ(fresh.fields, (Map{{"n", 2}, {"status", "Success"}}));
    written = fresh.sequence;
    EXPECT_EQ(store->GetDocument("UserData/u1/R/kept"), (StoredDocument{"UserData/u1/R/kept", {{"n", 3}}, kept}));
    EXPECT_EQ(
        store->FindDocuments({.collection = "UserData/u1/R", .filters = {{"status", Comparison::Equal, "Success"}}}),
        (std::vector<StoredDocument>{fresh}));
    EXPECT_EQ(store->FindDocuments({"UserData/u1/R"}).size(), 2u);
    // An account that the transaction read with its token, then changed.
    EXPECT_EQ(store->GetToken("h").value().accountId, "u1");
    store->PutAccount({.id = "u1", .email = "d@e.f"});
    EXPECT_EQ(store->GetAccount("u1").value().email, "d@e.f");
  });
  // Nothing of a transaction that failed is known to the next.
  EXPECT_THROW(store->Transact(Store::Mode::Write,
                               [&] {
                                 store->PutDocument("UserData/u1/R/kept", Map{{"n", 4}});
                                 store->EraseAccount("u1");
                                 EXPECT_EQ(store->GetAccount("u1"), std::nullopt);
                                 EXPECT_EQ(store->GetToken("h"), std::nullopt);
                                 throw std::runtime_error("the caller's");
                               }),
               std::runtime_error);
  store->Transact(Store::Mode::Write, [&] {
    EXPECT_EQ(store->GetDocument("UserData/u1/R/kept"), (StoredDocument{"UserData/u1/R/kept", {{"n", 3}}, kept}));
    EXPECT_EQ(store->GetAccount("u1").value().email, "d@e.f");
  });
  store->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(store->GetDocument("UserData/u1/R/new").value().sequence, written);
    EXPECT_EQ(store->GetDocument("UserData/u1/R/gone"), std::nullopt);
    EXPECT_EQ(store->Version("UserData/u1/R"), 5);
    EXPECT_EQ(store->GetToken("h").value().accountId, "u1");
  });
  // A read of a tree, or of a version, finds the writes before it, also where a store far away still holds them.
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("UserData/u1/R/later", Map{{"n", 5}});
    EXPECT_EQ(store->GetDocument("UserData/u1/R/other"), std::nullopt);
    EXPECT_EQ(store->Version("UserData/u1/R/later"), 1);
    store->PutDocument("UserData/u1/R/new", std::nullopt);
    std::vector<std::string> below;
    store->ForEachDocumentBelow("UserData/u1/R", [&](StoredDocument document) { below.push_back(document.path); });
    EXPECT_EQ(below, (std::vector<std::string>{"UserData/u1/R/kept", "UserData/u1/R/later"}));
  });
}

/// A writer's prefetch that names paths more than once, a few of them or many, reads each once and knows each as
/// stored: first asking the database, then, for the documents that the process wrote, taking them as it wrote them.
TEST(StoreTest, AWritersPrefetchOfPathsNamedTwiceKnowsEachAsStored) {
  const test::TestStore store;
  for (const int count : {3, 40}) {
    SCOPED_TRACE(count);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back(fmt::format("UserData/u1/P{}/d{:02}", count, i));
    std::vector<std::string> asked = paths;
    asked.insert(asked.end(), paths.rbegin(), paths.rend());
    store->Transact(Store::Mode::Write, [&] {
      for (int i = 0; i < count; i += 2) store->PutDocument(paths[i], Map{{"n", i}});
    });
    for (int round = 1; round <= 2; ++round) {
      store->Transact(Store::Mode::Write, [&] {
        store->Prefetch(asked);
        store->Prefetch(asked);
        for (int i = 0; i < count; ++i) {
          const std::optional<StoredDocument> found = store->GetDocument(paths[i]);
          if (round == 1 && i % 2 == 1) {
            EXPECT_EQ(found, std::nullopt) << i;
          } else {
            ASSERT_TRUE(found) << i;
            EXPECT_EQ(found->fields, (Map{{"n", round == 1 ? i : 100 + i}})) << i;
          }
          store->PutDocument(paths[i], Map{{"n", 100 * round + i}});
        }
      });
    }
    store->Transact(Store::Mode::Read, [&] {
      for (int i = 0; i < count; ++i) EXPECT_EQ(store->GetDocument(paths[i]).value().fields, (Map{{"n", 200 + i}}));
    });
  }
}

/// Writes that no read comes between, as a store far away sends them together: each counts, the last one holds, and the
/// index follows it. With a query of their collection after them in the transaction, and without one.
TEST(StoreTest, WritesOfOneDocumentWithNothingReadBetweenCountEachAndTheLastHolds) {
  const test::TestStore store;
  for (const bool isFoundInside : {true, false}) {
    SCOPED_TRACE(isFoundInside ? "found inside" : "found after");
    // One path that JSON quotes.
    const std::string c = isFoundInside ? "C" : "F", d = isFoundInside ? "D\"" : "G\"";
    store->Transact(Store::Mode::Write, [&] { store->PutDocument(c + "/old", Map{{"status", "Old"}}); });
    const Selection failed{.collection = c, .filters = {{"status", Comparison::Equal, "Failed"}}};
    std::int64_t renewed = 0;
    store->Transact(Store::Mode::Write, [&] {
      store->PutDocument(c + "/a", Map{{"status", "Success"}});
      store->PutDocument(c + "/a", Map{{"status", "Failed"}, {"n", 2}});
      store->PutDocument(c + "/old", std::nullopt);
      store->PutDocument(c + "/old", Map{{"status", "Failed"}, {"n", 3}});
      store->PutDocument(c + "/b", Map{{"status", "Failed"}});
      store->PutDocument(c + "/b", std::nullopt);
      store->PutDocument(d + "/x", Map{{"status", "Failed"}});
      if (isFoundInside) {
        const std::vector<StoredDocument> found = store->FindDocuments(failed);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].fields, (Map{{"status", "Failed"}, {"n", 2}}));
        EXPECT_EQ(found[1].fields, (Map{{"status", "Failed"}, {"n", 3}}));
      }
      renewed = store->GetDocument(c + "/old").value().sequence;
    });
    const std::vector<StoredDocument> found = Find(*store, failed);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].fields, (Map{{"status", "Failed"}, {"n", 2}}));
    EXPECT_EQ(found[1].fields, (Map{{"status", "Failed"}, {"n", 3}}));
    EXPECT_TRUE(Find(*store, {.collection = c, .filters = {{"status", Comparison::Equal, "Success"}}}).empty());
    EXPECT_TRUE(Find(*store, {.collection = c, .filters = {{"status", Comparison::Equal, "Old"}}}).empty());
    store->Transact(Store::Mode::Read, [&] {
      EXPECT_EQ(store->GetDocument(c + "/old").value().sequence, renewed);
      EXPECT_EQ(store->GetDocument(c + "/b"), std::nullopt);
      EXPECT_EQ(store->Version(c), 7);
      EXPECT_EQ(store->Version(c + "/a"), 2);
      EXPECT_EQ(store->Version(c + "/old"), 3);
      EXPECT_EQ(store->Version(d), 1);
    });
  }
}

/// Documents that a writer read before it changes them, as the jobs do, count, keep their sequences and move in the
/// index as any write does: a few of them and many in one transaction, beside new ones that it read as missing (one, or
/// many), with a new one never read and without. On PostgreSQL also where the row that it read was deleted, or made
/// anew, behind its back meanwhile.
TEST(StoreTest, DocumentsReadAndThenChangedCountKeepTheirSequencesAndMoveInTheIndex) {
  const test::TestStore store;
  struct Case {
    int many, fresh;
    bool isAnyUnread;
    bool areChangedIndexed = true;  ///< Whether the changed documents keep a place in the index, or lose it.
  };
  for (const auto [many, fresh, isAnyUnread, areChangedIndexed] :
       {Case{3, 1, true}, Case{70, 1, true}, Case{3, 1, false}, Case{3, 70, false}, Case{3, 0, false},
        Case{3, 1, false, false}, Case{3, 2, false, false}, Case{3, 0, false, false}}) {
    SCOPED_TRACE(fmt::format("{} changed, {} new, {}, {}", many, fresh, isAnyUnread ? "one unread" : "none unread",
                             areChangedIndexed ? "indexed" : "unindexed"));
    const std::string collection = fmt::format("C{}-{}-{}-{}", many, fresh, isAnyUnread, areChangedIndexed);
    const auto at = [&](int n) { return fmt::format("{}/d{:03}", collection, n); };
    // Every other one, changed or new, has the index's place that the first of them has; or the changed ones have
    // none.
    const auto fields = [&](int n) {
      if (n < many && !areChangedIndexed) return Map{{"n", -n}};
      return Map{{"status", n % 2 ? "Old" : "New"}, {"n", -n}};
    };
    std::vector<std::int64_t> sequences(many + fresh);
    store->Transact(Store::Mode::Write, [&] {
      for (int n = 0; n < many; ++n) store->PutDocument(at(n), Map{{"status", "Old"}, {"n", n}});
    });
    store->Transact(Store::Mode::Write, [&] {
      std::vector<std::string> paths;
      for (int n = 0; n < many + fresh; ++n) paths.push_back(at(n));
      store->Prefetch(paths);
      for (int n = 0; n < many; ++n) sequences[n] = store->GetDocument(at(n)).value().sequence;
      for (int n = many; n < many + fresh; ++n) EXPECT_EQ(store->GetDocument(at(n)), std::nullopt);
      for (int n = 0; n < many + fresh; ++n) store->PutDocument(at(n), fields(n));
      for (int n = many; n < many + fresh; ++n) sequences[n] = store->GetDocument(at(n)).value().sequence;
      if (isAnyUnread) store->PutDocument(collection + "/unread", Map{{"status", "New"}});
    });
    std::vector<StoredDocument> fresher;
    std::size_t older = 0;
    store->Transact(Store::Mode::Read, [&] {
      for (int n = 0; n < many + fresh; ++n) {
        const StoredDocument stored{at(n), fields(n), sequences[n]};
        EXPECT_EQ(store->GetDocument(at(n)), stored);
        EXPECT_EQ(store->Version(at(n)), n < many ? 2 : 1);
        const auto status = stored.fields.find("status");
        if (status == stored.fields.end()) continue;
        if (status->second == Value("New")) {
          fresher.push_back(stored);
        } else {
          ++older;
        }
      }
      if (isAnyUnread) fresher.push_back(store->GetDocument(collection + "/unread").value());
      EXPECT_EQ(store->Version(collection), 2 * many + fresh + (isAnyUnread ? 1 : 0));
    });
    EXPECT_EQ(Find(*store, {.collection = collection, .filters = {{"status", Comparison::Equal, "New"}}}), fresher);
    EXPECT_EQ(Find(*store, {.collection = collection, .filters = {{"status", Comparison::Equal, "Old"}}}).size(),
              older);
  }

  const test::ScratchSchema* schema = store.Schema();
  if (!schema) return;
  postgresql::Database database(schema->Conninfo());
  // Changed to have a place in the index, and to have none, which a statement of its own writes.
  for (const Map& written : {Map{{"status", "New"}}, Map{{"n", 2}}}) {
    SCOPED_TRACE(cloud::ToJson(written));
    const std::string collection = written.contains("status") ? "E" : "F";
    const std::string deleted = collection + "/deleted", renewed = collection + "/renewed";
    store->Transact(Store::Mode::Write, [&] {
      store->PutDocument(deleted, Map{{"status", "Old"}});
      store->PutDocument(renewed, Map{{"status", "Old"}});
    });
    // Taken from under the writer after it read them, by what holds no lock (the writes may be done again: they are
    // taken once).
    bool isTaken = false;
    store->Transact(Store::Mode::Write, [&] {
      const bool areThere = store->GetDocument(deleted) && store->GetDocument(renewed);
      if (!std::exchange(isTaken, true)) {
        ASSERT_TRUE(areThere);
        database.Execute("DELETE FROM documents WHERE path = $1 OR path = $2",
                         {postgresql::Bytes{deleted}, postgresql::Bytes{renewed}});
        database.Execute("INSERT INTO documents (path, collection, fields) VALUES ($1, $2, '{}')",
                         {postgresql::Bytes{renewed}, postgresql::Bytes{collection}});
      }
      store->PutDocument(deleted, written);
      store->PutDocument(renewed, written);
    });
    store->Transact(Store::Mode::Read, [&] {
      EXPECT_EQ(store->GetDocument(deleted).value().fields, written);
      EXPECT_EQ(store->GetDocument(renewed).value().fields, written);
    });
    EXPECT_EQ(Find(*store, {.collection = collection, .filters = {{"status", Comparison::Equal, "New"}}}).size(),
              written.contains("status") ? 2u : 0u);
    EXPECT_EQ(Find(*store, {.collection = collection, .filters = {{"status", Comparison::Equal, "Old"}}}).size(), 0u);
  }
}

TEST(StoreTest, AFailedTransactionKeepsNothingAndAReadCannotWrite) {
  const test::TestStore store;
  EXPECT_THROW(store->Transact(Store::Mode::Write,
                               [&] {
                                 store->PutDocument("A/a", Map{{"x", 1}});
                                 throw std::runtime_error("the caller's");
                               }),
               std::runtime_error);
  // Two accounts with one address break a rule of the store, which is the store's failure.
  EXPECT_THROW(store->Transact(Store::Mode::Write,
                               [&] {
                                 store->PutDocument("A/b", Map{{"x", 1}});
                                 store->PutAccount({.id = "u1", .email = "a@b.c"});
                                 store->PutAccount({.id = "u2", .email = "a@b.c"});
                               }),
               StoreError);
  if (store.Schema()) {
    // SQLite lets a read turn into a write; PostgreSQL's reads are read-only.
    EXPECT_THROW(store->Transact(Store::Mode::Read, [&] { store->PutDocument("A/c", Map{}); }), StoreError);
  }
  store->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(store->GetDocument("A/a"), std::nullopt);
    EXPECT_EQ(store->GetDocument("A/b"), std::nullopt);
    EXPECT_EQ(store->GetDocument("A/c"), std::nullopt);
    EXPECT_EQ(store->Version("A"), 0);
    EXPECT_TRUE(store->ListAccounts().empty());
  });
}

TEST(StoreTest, WritersOfOneAccountTakeTurnsAndThoseOfAnotherGoOnMeanwhile) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  const TemporaryFolder folder;
  const auto open = [&] {
    return schema ? OpenPostgresqlStore(schema->Conninfo()) : OpenSqliteStore(folder.Path() / "store.db");
  };
  const auto first = open();
  first->Transact(Store::Mode::Write, [&] {
    first->PutAccount({.id = "u1"});
    first->PutToken({.hash = "h", .purpose = TokenPurpose::Refresh, .accountId = "u1"});
  });

  // Each adds one to a count that it reads, and tries to trade the one refresh token.
  constexpr int kWriters = 6, kTurns = 25;
  std::atomic<int> traded = 0;
  {
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
      writers.emplace_back([&] {
        const auto store = open();
        for (int turn = 0; turn < kTurns; ++turn) {
          bool isTrader = false;
          store->Transact(Store::Mode::Write, [&] {
            const auto count = store->GetDocument("UserData/u1/Counts/c");
            store->PutDocument("UserData/u1/Counts/c", Map{{"n", count ? count->fields.at("n").AsInt() + 1 : 1}});
            std::optional<StoredToken> token = store->GetToken("h");
            isTrader = token && token->purpose == TokenPurpose::Refresh;
            if (isTrader) store->PutToken({token->hash, TokenPurpose::SpentRefresh, token->accountId});
          });
          traded += isTrader ? 1 : 0;
        }
      });
    }
  }
  first->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(first->GetDocument("UserData/u1/Counts/c").value().fields.at("n").AsInt(), kWriters * kTurns);
  });
  EXPECT_EQ(traded, 1);

  if (!schema) return;  // SQLite has one writer at a time.
  // While a writer of one account holds its transaction open, a writer of another commits, and one of the same
  // account, which reads what the first wrote, waits for it.
  std::atomic<bool> isHeld = false, otherDone = false, sawOtherWhileHeld = false;
  std::jthread holder([&] {
    first->Transact(Store::Mode::Write, [&] {
      first->PutDocument("UserData/u1/Counts/held", Map{{"n", 1}});
      // A write may wait in the store for the next statement that needs an answer, such as this one.
      EXPECT_EQ(first->Version("UserData/u1/Counts/held"), 1);
      isHeld = true;
      for (int waited = 0; !otherDone && waited < 20'000; ++waited) std::this_thread::sleep_for(1ms);
      sawOtherWhileHeld = otherDone.load();
      std::this_thread::sleep_for(200ms);  // for the reader of the same account to wait
    });
  });
  while (!isHeld) std::this_thread::yield();
  const auto other = open(), same = open();
  other->Transact(Store::Mode::Write, [&] { other->PutDocument("UserData/u2/Counts/c", Map{{"n", 1}}); });
  bool sawHeld = false;
  std::jthread reader([&] {
    same->Transact(Store::Mode::Write, [&] { sawHeld = same->GetDocument("UserData/u1/Counts/held").has_value(); });
  });
  otherDone = true;
  holder.join();
  reader.join();
  EXPECT_TRUE(sawOtherWhileHeld);
  EXPECT_TRUE(sawHeld);
}

/// A session read once and then changed by another server on the same store: the next transaction that reads it finds
/// it as it is stored, whatever the process knew of it, and a writer keeps nothing of work done for a session that has
/// ended. A store far away reads an unchanged session in the same trip as the transaction's next read.
TEST(StoreTest, ASessionIsReadAsStoredAfterAnotherServerChangedIt) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  const TemporaryFolder folder;
  // The stores of one process share what they know of one database; another name for it stands for another server.
  const auto open = [&](std::string_view name) {
    if (!schema) return OpenSqliteStore(folder.Path() / "store.db");
    const std::string conninfo = schema->Conninfo();
    return OpenPostgresqlStore(
        fmt::format("{}{}application_name={}", conninfo, conninfo.starts_with("postgresql://") ? '&' : ' ', name));
  };
  const auto first = open("first"), other = open("other");
  const DateTime issued = DateTime::FromUnixSeconds(1'767'571'200);
  struct Case {
    std::string_view name;
    std::function<void(Store&, const std::string& account, const std::string& hash)> change;
  };
  const std::vector<Case> cases{
      {"unchanged", [](Store&, const std::string&, const std::string&) {}},
      {"ended", [](Store& store, const std::string&, const std::string& hash) { store.EraseToken(hash); }},
      {"renewed",
       [&](Store& store, const std::string& account, const std::string& hash) {
         store.PutToken({.hash = hash, .accountId = account, .issuedAt = issued.AddSeconds(60)});
       }},
      {"turned into a link",
       [&](Store& store, const std::string& account, const std::string& hash) {
         store.PutToken({.hash = hash, .purpose = TokenPurpose::VerifyEmail, .accountId = account, .issuedAt = issued});
       }},
      {"account changed",
       [](Store& store, const std::string& account, const std::string&) {
         store.PutAccount({.id = account, .email = account + "-new@b.c", .isEmailVerified = true});
       }},
      {"account erased",
       [](Store& store, const std::string& account, const std::string&) { store.EraseAccount(account); }},
      // To an account like its own in all but its id.
      {"moved to another account",
       [&](Store& store, const std::string& account, const std::string& hash) {
         store.PutAccount({.id = account});
         store.PutAccount({.id = account + "x", .email = account + "@b.c"});
         store.PutToken({.hash = hash, .accountId = account + "x", .issuedAt = issued});
       }},
      {"of another sign-in",
       [&](Store& store, const std::string& account, const std::string& hash) {
         store.PutToken({.hash = hash, .accountId = account, .issuedAt = issued, .family = "f", .predecessor = "p"});
       }},
      {"password set",
       [](Store& store, const std::string& account, const std::string&) {
         store.PutAccount({.id = account, .email = account + "@b.c", .passwordHash = "x"});
       }},
      {"sign-in failed",
       [](Store& store, const std::string& account, const std::string&) {
         store.PutAccount({.id = account, .email = account + "@b.c", .failedSignIns = 1});
       }},
      {"locked",
       [&](Store& store, const std::string& account, const std::string&) {
         store.PutAccount({.id = account, .email = account + "@b.c", .lockedUntil = issued});
       }},
      // Again, now that every statement of it has been prepared.
      {"unchanged", [](Store&, const std::string&, const std::string&) {}},
  };
  // Each statement is prepared at its first use on a connection, which is a trip of its own.
  for (const Store::Mode mode : {Store::Mode::Write, Store::Mode::Read}) {
    first->Transact(mode, [&] {
      if (mode == Store::Mode::Write) {
        first->PutAccount({.id = "warm"});
        first->PutToken({.hash = "hwarm", .accountId = "warm"});
      }
      first->GetToken("hwarm");
      first->GetDocument("UserData/warm/Marks/m");
      if (mode == Store::Mode::Write) first->PutDocument("UserData/warm/Marks/m", Map{});
    });
  }
  // A reader of the session and its account alone, as a request for the account is, reads nothing else that could
  // carry the session's check. A query through the index (also one whose answer the process keeps, which asks for its
  // collection's state alone) and a writer's prefetch check it in their own statements.
  enum class Then { ReadDocument, ReadNothing, Query, KeptQuery, Write, PrefetchAndWrite };
  int number = 0;
  for (const Case& each : cases) {
    for (const Then then :
         {Then::ReadDocument, Then::ReadNothing, Then::Query, Then::KeptQuery, Then::Write, Then::PrefetchAndWrite}) {
      const Store::Mode mode =
          then == Then::Write || then == Then::PrefetchAndWrite ? Store::Mode::Write : Store::Mode::Read;
      SCOPED_TRACE(fmt::format("{}, then {}", each.name, static_cast<int>(then)));
      const std::string account = fmt::format("u{}", ++number), hash = fmt::format("h{}", number);
      const std::string collection = fmt::format("UserData/{}/Marks", account), marked = collection + "/m";
      const Selection done{collection, {}, {{"status", Comparison::Equal, "done"}}};
      first->Transact(Store::Mode::Write, [&] {
        first->PutAccount({.id = account, .email = account + "@b.c"});
        first->PutToken({.hash = hash, .accountId = account, .issuedAt = issued});
        if (then == Then::KeptQuery) first->PutDocument(collection + "/k", Map{{"status", "done"}});
      });
      first->Transact(Store::Mode::Read, [&] { ASSERT_TRUE(first->GetToken(hash)); });
      if (then == Then::KeptQuery) {
        first->Transact(Store::Mode::Read, [&] {
          first->PrefetchVersion(collection);
          EXPECT_EQ(first->FindEncodedDocumentViews(done).documents.size(), 1u);
        });
      }
      const std::uint64_t taken = KeptAnswers::OfProcess().Taken();
      other->Transact(Store::Mode::Write, [&] { each.change(*other, account, hash); });
      std::optional<StoredToken> stored;
      std::optional<StoredAccount> storedAccount;
      other->Transact(Store::Mode::Read, [&] {
        stored = other->GetToken(hash);
        if (stored) storedAccount = other->GetAccount(stored->accountId);
      });

      std::optional<StoredToken> token;
      std::optional<StoredAccount> known;
      const std::uint64_t trips = postgresql::RoundTrips();
      first->Transact(mode, [&] {
        token = first->GetToken(hash);
        known = token ? first->GetAccount(token->accountId) : std::nullopt;
        if (then == Then::ReadDocument) EXPECT_EQ(first->GetDocument(marked), std::nullopt);
        if (then == Then::Query) {
          first->PrefetchVersion(collection);
          EXPECT_TRUE(first->FindEncodedDocuments(done).empty());
          EXPECT_EQ(first->Version(collection), 0);
        }
        if (then == Then::KeptQuery) {
          first->PrefetchVersion(collection);
          EXPECT_EQ(first->FindEncodedDocumentViews(done).documents.size(), 1u);
          EXPECT_EQ(first->Version(collection), 1);
        }
        if (mode == Store::Mode::Write && token && token->purpose == TokenPurpose::Session) {
          if (then == Then::PrefetchAndWrite) first->Prefetch(std::vector{marked});
          first->PutDocument(marked, Map{{"n", 1}});
        }
      });
      const std::uint64_t made = postgresql::RoundTrips() - trips;
      if (schema && then == Then::KeptQuery) EXPECT_GT(KeptAnswers::OfProcess().Taken(), taken) << "not kept";
      ASSERT_EQ(token.has_value(), stored.has_value());
      if (token) {
        EXPECT_EQ(token->purpose, stored->purpose);
        EXPECT_EQ(token->issuedAt, stored->issuedAt);
        EXPECT_EQ(token->accountId, stored->accountId);
        // The sign-in's family and predecessor decide who may renew; the password, failed sign-ins and lock who may
        // sign in.
        EXPECT_EQ(token->family, stored->family);
        EXPECT_EQ(token->predecessor, stored->predecessor);
        ASSERT_TRUE(known && storedAccount);
        EXPECT_EQ(known->email, storedAccount->email);
        EXPECT_EQ(known->passwordHash, storedAccount->passwordHash);
        EXPECT_EQ(known->isEmailVerified, storedAccount->isEmailVerified);
        EXPECT_EQ(known->failedSignIns, storedAccount->failedSignIns);
        EXPECT_EQ(known->lockedUntil, storedAccount->lockedUntil);
      }
      const bool isSession = stored && stored->purpose == TokenPurpose::Session;
      other->Transact(Store::Mode::Read, [&] {
        EXPECT_EQ(other->GetDocument(marked).has_value(), mode == Store::Mode::Write && isSession);
      });
      // The session rides with the document's read; a writer reads it before its commit, unless the statement that
      // makes sure of what it took without asking checks it with the commit.
      if (schema && &each == &cases.back()) {
        EXPECT_EQ(made, mode == Store::Mode::Read || then == Then::PrefetchAndWrite ? 1u : 2u);
      }
    }
  }

  // Work that fails before the guessed session is confirmed is judged again on the stored session.
  first->Transact(Store::Mode::Write, [&] {
    first->PutAccount({.id = "w", .email = "w@b.c"});
    first->PutToken({.hash = "hw", .accountId = "w", .issuedAt = issued});
  });
  first->Transact(Store::Mode::Read, [&] { ASSERT_TRUE(first->GetToken("hw")); });
  other->Transact(Store::Mode::Write, [&] { other->EraseToken("hw"); });
  for (const Store::Mode mode : {Store::Mode::Read, Store::Mode::Write}) {
    try {
      first->Transact(mode, [&] {
        if (!first->GetToken("hw")) throw std::runtime_error("refused");
        throw std::runtime_error("denied");
      });
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "refused");
    }
  }
}

/// A read sees one snapshot, though another server commits between its statements: within the one trip that most
/// reads are (the session's check, then the document, which waits here for the other's lock), and across trips, where
/// a read that needs a second is done again in a transaction of its own.
TEST(StoreTest, APostgresqlReadSeesOneSnapshotThoughAnotherServerCommitsBetweenItsStatements) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose reads may be one trip";
  const auto reader = OpenPostgresqlStore(schema->Conninfo()), other = OpenPostgresqlStore(schema->Conninfo());
  const std::string a = "UserData/u1/Notes/a", b = "UserData/u1/Notes/b";
  other->Transact(Store::Mode::Write, [&] {
    other->PutAccount({.id = "u1"});
    other->PutToken({.hash = "h1", .accountId = "u1"});
    other->PutDocument(a, Map{{"n", 1}});
  });
  const auto read = [&] {
    std::optional<StoredDocument> found;
    reader->Transact(Store::Mode::Read, [&] {
      ASSERT_TRUE(reader->GetToken("h1"));
      found = reader->GetDocument(a);
    });
    return found;
  };
  // The session is then known, and checked in the same trip as the document's read, whose statements are prepared.
  read();
  read();

  postgresql::Database locker(schema->Conninfo()), watcher(schema->Conninfo());
  locker.Begin("BEGIN");
  locker.ExecuteScript("LOCK TABLE documents IN ACCESS EXCLUSIVE MODE");
  std::optional<StoredDocument> during;
  std::jthread reading([&] { during = read(); });
  bool isWaiting = false;
  for (int waited = 0; !isWaiting && waited < 20'000; ++waited) {
    std::this_thread::sleep_for(1ms);
    isWaiting =
        watcher.QueryInt("SELECT count(*) FROM pg_locks WHERE relation = 'documents'::regclass AND NOT granted") > 0;
  }
  ASSERT_TRUE(isWaiting) << "the read never waited for the lock";
  locker.Execute("UPDATE documents SET fields = $1, version = version + 1 WHERE path = $2",
                 {postgresql::Bytes{cloud::Encode(Map{{"n", 2}})}, postgresql::Bytes{a}});
  locker.Commit();
  reading.join();
  ASSERT_TRUE(during);
  EXPECT_EQ(during->fields, (Map{{"n", 1}})) << "the document's read took a snapshot after the session's check";
  EXPECT_EQ(read().value().fields, (Map{{"n", 2}}));

  // Two trips: the other server writes both documents between them, once.
  bool isWritten = false;
  std::optional<StoredDocument> first, second;
  reader->Transact(Store::Mode::Read, [&] {
    first = reader->GetDocument(a);
    if (!std::exchange(isWritten, true)) {
      other->Transact(Store::Mode::Write, [&] {
        other->PutDocument(a, Map{{"n", 3}});
        other->PutDocument(b, Map{{"n", 3}});
      });
    }
    second = reader->GetDocument(b);
  });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->fields.at("n"), second ? Value(3) : Value(2));
}

/// A statement deferred open, as a guessed session's check is, may be done by the next statement in its place only
/// while it is the last one deferred and unsent: otherwise what was deferred after it (a lock) would be dropped, or it
/// would be dropped after it was sent.
TEST(StoreTest, APostgresqlStatementDeferredOpenIsTakenOverOnlyWhileItIsTheLastUnsent) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL's database layer";
  postgresql::Database database(schema->Conninfo());
  std::vector<int> read;
  const auto reading = [&read](int n) { return [&read, n](const postgresql::Rows&) { read.push_back(n); }; };
  database.Begin("BEGIN");
  database.DeferOpen("SELECT 1", {}, reading(1));
  database.Defer("SELECT 2", {}, reading(2));
  EXPECT_FALSE(database.TakeOver());
  database.DeferOpen("SELECT 3", {}, reading(3));
  EXPECT_TRUE(database.TakeOver());
  EXPECT_FALSE(database.TakeOver());
  database.DeferOpen("SELECT 4", {}, reading(4));
  database.Flush();
  EXPECT_FALSE(database.TakeOver());
  // Taken over by its own number only while no other was deferred open after it.
  const std::uint64_t fifth = database.DeferOpen("SELECT 5", {}, reading(5));
  const std::uint64_t sixth = database.DeferOpen("SELECT 6", {}, reading(6));
  EXPECT_FALSE(database.TakeOver(fifth));
  EXPECT_TRUE(database.TakeOver(sixth));
  EXPECT_FALSE(database.TakeOver(fifth));
  database.Commit();
  EXPECT_EQ(read, (std::vector<int>{1, 2, 4, 5}));
}

/// Every kind of parameter reaches the server as given, in a statement sent at once and in one deferred, whose
/// parameters are its own: the caller's bytes may be gone, or be other bytes, by the time it is sent. Empty lists,
/// whose form is shorter than any other list's, lie among the rest, which must still be found where they are. A NULL
/// list has its list's type, which a statement that does not name it needs.
TEST(StoreTest, APostgresqlStatementTakesEachKindOfParameterAtOnceOrDeferred) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL's database layer";
  postgresql::Database database(schema->Conninfo());
  std::string expected(300, 'x');
  expected[7] = '\0';
  const auto check = [&](const postgresql::Rows& rows) {
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_TRUE(rows.Bool(0, 0));
    EXPECT_EQ(rows.Int(0, 1), -5);
    EXPECT_EQ(rows.Double(0, 2), 2.25);
    EXPECT_EQ(rows.View(0, 3), expected);
    EXPECT_FALSE(rows.IsNull(0, 4));
    EXPECT_EQ(rows.View(0, 4), "");
    EXPECT_TRUE(rows.Bool(0, 5));
    EXPECT_EQ(rows.Int(0, 6), 3);
    EXPECT_EQ(rows.View(0, 7), expected);
    EXPECT_FALSE(rows.IsNull(0, 8));
    EXPECT_EQ(rows.Int(0, 9), std::int64_t{1} << 40);
    EXPECT_EQ(rows.Double(0, 10), -2);
    EXPECT_EQ(rows.Int(0, 11), 0);
    EXPECT_EQ(rows.Int(0, 12), 0);
    EXPECT_EQ(rows.Int(0, 13), 0);
    EXPECT_EQ(rows.Int(0, 14), 7);
    EXPECT_EQ(rows.Int(0, 15), 2);
    EXPECT_TRUE(rows.Bool(0, 16));
    EXPECT_EQ(rows.View(0, 17), "bigint[] double precision[] bytea[]");
  };
  constexpr postgresql::Sql kEveryKind = R"(
      SELECT $1::bytea IS NULL, $2::bigint, $3::float8, $4::bytea, $5::bytea, $6::boolean,
        array_length($7::bytea[], 1), ($7::bytea[])[1], ($7::bytea[])[2], ($8::bigint[])[2], ($9::float8[])[2],
        cardinality($10::bytea[])::bigint, cardinality($11::bigint[])::bigint, cardinality($12::float8[])::bigint,
        $13::bigint, cardinality($14::bigint[])::bigint,
        $15 IS NULL AND $16 IS NULL AND $17 IS NULL, concat_ws(' ', pg_typeof($15), pg_typeof($16), pg_typeof($17)))";
  for (const bool isDeferred : {false, true}) {
    SCOPED_TRACE(isDeferred ? "deferred" : "at once");
    int checked = 0;
    database.Begin("BEGIN");
    {
      std::string bytes = expected;
      const std::string empty;
      std::vector<std::string_view> items{bytes, empty, "y"};
      const std::vector<std::int64_t> numbers{-1, std::int64_t{1} << 40};
      const std::vector<double> doubles{0.5, -2};
      const postgresql::Parameters parameters{nullptr,
                                              std::int64_t{-5},
                                              2.25,
                                              postgresql::Bytes{bytes},
                                              postgresql::Bytes{empty},
                                              true,
                                              postgresql::BytesList{items},
                                              postgresql::IntList{numbers},
                                              postgresql::DoubleList{doubles},
                                              postgresql::BytesList{},
                                              postgresql::IntList{},
                                              postgresql::DoubleList{},
                                              std::int64_t{7},
                                              postgresql::IntList{numbers},
                                              postgresql::NullList::Int,
                                              postgresql::NullList::Double,
                                              postgresql::NullList::Bytes};
      if (isDeferred) {
        database.Defer(kEveryKind, parameters, [&](const postgresql::Rows& rows) {
          check(rows);
          ++checked;
        });
        bytes.assign(bytes.size(), 'z');
        items[0] = "other";
      } else {
        check(database.Query(kEveryKind, parameters));
        ++checked;
      }
    }
    database.Flush();
    database.Commit();
    EXPECT_EQ(checked, 1);
  }
}

TEST(StoreTest, APostgresqlSchemaIsMadeOnceByServersThatStartAtOnceAndANewerOneIsLeftAlone) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose schema has a version of the store's own";
  std::vector<std::unique_ptr<Store>> stores(4);
  {
    std::vector<std::jthread> starting;
    for (auto& store : stores) starting.emplace_back([&] { store = OpenPostgresqlStore(schema->Conninfo()); });
  }
  stores[0]->Transact(Store::Mode::Write, [&] { stores[0]->PutDocument("A/a", Map{{"x", 1}}); });

  postgresql::Database database(schema->Conninfo());
  database.ExecuteScript("UPDATE schema_version SET version = version + 1");
  try {
    OpenPostgresqlStore(schema->Conninfo());
    ADD_FAILURE() << "a newer schema was opened";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("newer version"));
  }
  database.ExecuteScript("UPDATE schema_version SET version = version - 1");
  const auto again = OpenPostgresqlStore(schema->Conninfo());
  again->Transact(Store::Mode::Read, [&] { EXPECT_EQ(again->GetDocument("A/a").value().fields, (Map{{"x", 1}})); });
  EXPECT_EQ(database.QueryInt("SELECT count(*) FROM schema_version"), 1);
}

/// Makes a schema of the current version into one of the fourth, whose field index was a table of its own.
constexpr postgresql::Sql kBackToTheFourthSchema = R"(
    CREATE TABLE field_index (
      collection bytea NOT NULL, field bytea NOT NULL, kind bigint NOT NULL, number double precision NOT NULL,
      text bytea NOT NULL, document bigint NOT NULL REFERENCES documents ON DELETE CASCADE,
      PRIMARY KEY (collection, field, kind, number, text, document));
    CREATE INDEX field_index_by_document ON field_index (document);
    INSERT INTO field_index SELECT collection, convert_to('createdAt', 'UTF8'), created_at_kind, created_at_number, created_at_text, id
      FROM documents WHERE created_at_kind IS NOT NULL;
    INSERT INTO field_index SELECT collection, convert_to('startedAt', 'UTF8'), started_at_kind, started_at_number, started_at_text, id
      FROM documents WHERE started_at_kind IS NOT NULL;
    INSERT INTO field_index SELECT collection, convert_to('status', 'UTF8'), status_kind, status_number, status_text, id
      FROM documents WHERE status_kind IS NOT NULL;
    INSERT INTO field_index SELECT collection, convert_to('trainingPlanReference.planId', 'UTF8'), plan_id_kind, plan_id_number, plan_id_text, id
      FROM documents WHERE plan_id_kind IS NOT NULL;
    ALTER TABLE documents
      DROP COLUMN created_at_kind, DROP COLUMN created_at_number, DROP COLUMN created_at_text,
      DROP COLUMN started_at_kind, DROP COLUMN started_at_number, DROP COLUMN started_at_text,
      DROP COLUMN status_kind, DROP COLUMN status_number, DROP COLUMN status_text,
      DROP COLUMN plan_id_kind, DROP COLUMN plan_id_number, DROP COLUMN plan_id_text;
    ALTER TABLE documents RESET (fillfactor);
    ALTER TABLE versions RESET (fillfactor);
    DROP FUNCTION writes_found_their_rows;
    UPDATE schema_version SET version = 4)";

/// A schema of an earlier version, whose large documents the server compressed in its own default way and which
/// counted each document's writes in `versions`, opens, reads the same, counts on from where it was, and compresses
/// what is written from then on with LZ4.
TEST(StoreTest, APostgresqlSchemaOfAnEarlierVersionReadsTheSameCountsOnAndCompressesNewWritesWithLz4) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose schema has a version of the store's own";
  // Large enough to be compressed, and compressible, as the insights are.
  Map large;
  for (int day = 0; day < 2'000; ++day) large[fmt::format("day{:04}", day)] = cloud::Array{day, day % 7, "Success"};
  const auto before = OpenPostgresqlStore(schema->Conninfo());
  postgresql::Database database(schema->Conninfo());
  database.ExecuteScript("ALTER TABLE documents ALTER COLUMN fields SET COMPRESSION pglz");
  const auto compression = [&](std::string_view path) {
    return database.QueryText("SELECT convert_to(pg_column_compression(fields), 'UTF8') FROM documents WHERE path = $1",
                              {postgresql::Bytes{path}});
  };
  before->Transact(Store::Mode::Write, [&] {
    before->PutDocument("A/old", large);
    before->PutDocument("A/gone", Map{{"n", 1}});
  });
  before->Transact(Store::Mode::Write, [&] { before->PutDocument("A/gone", Map{{"n", 2}}); });
  ASSERT_EQ(compression("A/old"), "pglz");
  // What those versions held: the same tables without the documents' own counts, which lay in `versions`.
  database.ExecuteScript(kBackToTheFourthSchema);
  database.ExecuteScript(R"(
      INSERT INTO versions SELECT path, version FROM documents
      ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version;
      ALTER TABLE documents DROP COLUMN version;
      UPDATE schema_version SET version = 2)");

  const auto store = OpenPostgresqlStore(schema->Conninfo());
  EXPECT_EQ(database.QueryInt("SELECT version FROM schema_version"), 10);
  const auto versions = [&](std::array<std::int64_t, 4> expected) {
    store->Transact(Store::Mode::Read, [&] {
      EXPECT_EQ(store->Version("A/old"), expected[0]);
      EXPECT_EQ(store->Version("A/gone"), expected[1]);
      EXPECT_EQ(store->Version("A/new"), expected[2]);
      EXPECT_EQ(store->Version("A"), expected[3]);
    });
  };
  store->Transact(Store::Mode::Read, [&] { EXPECT_EQ(store->GetDocument("A/old").value().fields, large); });
  versions({1, 2, 0, 3});
  large["day0000"] = "changed";
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("A/old", large);
    store->PutDocument("A/new", large);
    store->PutDocument("A/gone", std::nullopt);
  });
  EXPECT_EQ(compression("A/old"), "lz4");
  EXPECT_EQ(compression("A/new"), "lz4");
  store->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(store->GetDocument("A/old").value().fields, large);
    EXPECT_EQ(store->GetDocument("A/new").value().fields, large);
    EXPECT_EQ(store->GetDocument("A/gone"), std::nullopt);
  });
  versions({2, 3, 1, 6});
  // A deleted document's count goes on when it is written again, and a version read in the writer's transaction
  // sees its writes.
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("A/gone", Map{{"n", 3}});
    EXPECT_EQ(store->Version("A/gone"), 4);
  });
  versions({2, 4, 1, 7});
}

/// A schema of the fourth version, whose places in the field index lay in a table of their own, opens with those places
/// in the documents' rows, whose pages keep room for rewrites: every query through the index finds what it found, and
/// documents written from then on move in the index, or leave it.
TEST(StoreTest, APostgresqlSchemaOfTheFourthVersionFindsTheSameThroughTheIndexAndMovesInItOn) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose schema has a version of the store's own";
  std::mt19937 random(11);
  {
    const auto before = OpenPostgresqlStore(schema->Conninfo());
    PutIndexedDocuments(*before, random);
  }
  postgresql::Database database(schema->Conninfo());
  database.ExecuteScript(kBackToTheFourthSchema);
  ASSERT_GT(database.QueryInt("SELECT count(*) FROM field_index"), 300);

  const auto store = OpenPostgresqlStore(schema->Conninfo());
  EXPECT_EQ(database.QueryInt("SELECT version FROM schema_version"), 10);
  // Of this test's own schema: every test has one in the shared database, and another may still hold the old table.
  EXPECT_EQ(database.QueryInt("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                              "tablename = 'field_index'"),
            0);
  EXPECT_EQ(database.QueryText("SELECT convert_to(array_to_string(reloptions, ','), 'UTF8') FROM pg_class WHERE oid = "
                               "'documents'::regclass"),
            "fillfactor=85");
  EXPECT_EQ(database.QueryText("SELECT convert_to(array_to_string(reloptions, ','), 'UTF8') FROM pg_class WHERE oid = "
                               "'versions'::regclass"),
            "fillfactor=50");
  ExpectIndexQueriesFindWhatAWholeReadFinds(*store, random, 150);
  // Changed in place, rewritten through the path, deleted, and new.
  store->Transact(Store::Mode::Write, [&] {
    store->Prefetch(std::vector<std::string>{"UserData/u1/Results/r010"});
    ASSERT_TRUE(store->GetDocument("UserData/u1/Results/r010"));
    store->PutDocument("UserData/u1/Results/r010", Map{{"n", 10}, {"status", "Failure"}});
    store->PutDocument("UserData/u1/Results/r011", Map{{"n", 11}});
    store->PutDocument("UserData/u1/Results/r012", std::nullopt);
    store->PutDocument("UserData/u1/Results/r200", Map{{"n", 200}, {"status", "Failure"}});
  });
  const auto failures =
      Find(*store, {.collection = "UserData/u1/Results", .filters = {{"status", Comparison::Equal, "Failure"}}});
  EXPECT_TRUE(std::ranges::any_of(failures, [](const auto& d) { return d.path == "UserData/u1/Results/r010"; }));
  EXPECT_TRUE(std::ranges::any_of(failures, [](const auto& d) { return d.path == "UserData/u1/Results/r200"; }));
  ExpectIndexQueriesFindWhatAWholeReadFinds(*store, random, 150);
}

/// A store's statements keep the plans made at their first run on its connection, here while the tables were empty:
/// once the tables are large, a write of known documents and a read through the index still reach their rows through
/// an index, rather than reading the documents whole.
TEST(StoreTest, APostgresqlStoreOpenedOnAnEmptyDatabaseReachesItsRowsThroughAnIndexOnceItIsLarge) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose plans each connection keeps";
  const auto store = OpenPostgresqlStore(schema->Conninfo());
  const std::string known = "UserData/u1/Results/known";
  const Selection week{.collection = "UserData/u1/Results",
                       .filters = {{"startedAt", Comparison::GreaterOrEqual, DateTime::FromUnixSeconds(100)}}};
  const auto writeAndRead = [&](int n) {
    store->Transact(Store::Mode::Write, [&] {
      store->Prefetch(std::vector<std::string>{known});
      store->GetDocument(known);
      store->PutDocument(known, Map{{"n", n}, {"startedAt", DateTime::FromUnixSeconds(100 + n)}});
    });
    return Find(*store, week).size();
  };
  ASSERT_EQ(writeAndRead(0), 1u);
  ASSERT_EQ(writeAndRead(1), 1u);
  postgresql::Database database(schema->Conninfo());
  database.ExecuteScript(R"(
      INSERT INTO documents (path, collection, fields)
      SELECT convert_to('UserData/u' || n || '/Results/r', 'UTF8'), convert_to('UserData/u' || n || '/Results', 'UTF8'),
        convert_to(repeat('x', 200), 'UTF8')
      FROM generate_series(2, 30001) n)");
  EXPECT_EQ(writeAndRead(2), 1u);
  // The store's counts reach the statistics once its connection is idle, within a second or so: the document was
  // changed twice.
  const auto count = [&](postgresql::Sql sql) { return database.QueryInt(sql).value_or(-1); };
  for (int wait = 0; wait < 100; ++wait) {
    if (count("SELECT n_tup_upd FROM pg_stat_user_tables WHERE relid = 'documents'::regclass") >= 2) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(count("SELECT n_tup_upd FROM pg_stat_user_tables WHERE relid = 'documents'::regclass"), 2);
  EXPECT_LT(count("SELECT seq_tup_read FROM pg_stat_user_tables WHERE relid = 'documents'::regclass"), 30'000);
}

/// A document's places in the index are those of its text as stored: a write read before, or not, takes away those that
/// the document no longer has and adds its new ones, and a deletion takes them all away, whatever else its transaction
/// writes, also when it is written again there.
TEST(StoreTest, APostgresqlDocumentHasThePlacesOfItsTextInTheIndexAndNoneOnceDeleted) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose places in the index lie in columns of their own";
  const auto store = OpenPostgresqlStore(schema->Conninfo());
  postgresql::Database database(schema->Conninfo());
  const auto indexed = [](int n) {
    return Map{{"status", fmt::format("s{}", n)}, {"startedAt", DateTime::FromUnixMicroseconds(n)}};
  };
  const auto places = [&] {
    std::vector<std::string> found;
    const postgresql::Rows rows = database.Query(R"(
        SELECT convert_from(path || ' ' || field || ' ' || text, 'UTF8')
        FROM (
          SELECT path, 'createdAt'::bytea, created_at_text FROM documents WHERE created_at_kind IS NOT NULL
          UNION ALL SELECT path, 'startedAt'::bytea, started_at_text FROM documents WHERE started_at_kind IS NOT NULL
          UNION ALL SELECT path, 'status'::bytea, status_text FROM documents WHERE status_kind IS NOT NULL
          UNION ALL SELECT path, 'trainingPlanReference.planId'::bytea, plan_id_text FROM documents
            WHERE plan_id_kind IS NOT NULL) AS p(path, field, text)
        ORDER BY 1)");
    for (int row = 0; row < rows.Count(); ++row) found.push_back(rows.Text(row, 0));
    return found;
  };
  store->Transact(Store::Mode::Write, [&] {
    for (int n = 0; n < 6; ++n) store->PutDocument(fmt::format("A/d{}", n), indexed(n));
  });
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("A/d0", std::nullopt); });
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("A/d1", std::nullopt);
    store->PutDocument("A/d2", indexed(20));
    store->PutDocument("A/new", indexed(7));
  });
  store->Transact(Store::Mode::Write, [&] {
    store->PutDocument("A/d3", std::nullopt);
    store->PutDocument("A/d3", indexed(30));
    store->PutDocument("A/d4", std::nullopt);
    EXPECT_EQ(store->GetDocument("A/d4"), std::nullopt);
  });
  // Read before each write: a text without indexed fields, one that gains them again, a nested name that the index
  // does not keep, and one that keeps a field's name only as a value.
  for (const Map& fields : {Map{{"note", 1}}, Map{{"status", "back"}}, Map{{"n", Map{{"status", "inner"}}}},
                            Map{{"note", "status"}, {"startedAt", DateTime::FromUnixMicroseconds(9)}}}) {
    store->Transact(Store::Mode::Write, [&] {
      store->GetDocument("A/d5");
      store->PutDocument("A/d5", fields);
    });
  }
  EXPECT_EQ(places(),
            (std::vector<std::string>{"A/d2 startedAt ", "A/d2 status s20", "A/d3 startedAt ", "A/d3 status s30",
                                      "A/d5 startedAt ", "A/new startedAt ", "A/new status s7"}));
  store->Transact(Store::Mode::Read, [&] {
    std::vector<std::string> paths;
    for (const cloud::StoredDocument& document :
         store->FindDocuments({.collection = "A", .filters = {{"status", Comparison::GreaterOrEqual, ""}}})) {
      paths.push_back(document.path);
    }
    std::ranges::sort(paths);
    EXPECT_EQ(paths, (std::vector<std::string>{"A/d2", "A/d3", "A/new"}));
  });
}

/// A writer changes the counts of collections that it knows to have rows in place: one whose row is gone (as after a
/// restore of the database to an earlier point) still counts each write, from the first written since.
TEST(StoreTest, APostgresqlCollectionWhoseCountLostItsRowCountsOnFromTheNextWrite) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers know which counts have rows";
  const auto store = OpenPostgresqlStore(schema->Conninfo());
  postgresql::Database database(schema->Conninfo());
  const auto change = [&](int n) {
    store->Transact(Store::Mode::Write, [&] {
      store->Prefetch(std::vector<std::string>{"C/a", "C/b"});
      ASSERT_TRUE(store->GetDocument("C/a"));
      EXPECT_EQ(store->GetDocument("C/b"), std::nullopt);
      store->PutDocument("C/a", Map{{"n", n}});
    });
  };
  const auto versions = [&] {
    std::array<std::int64_t, 2> read{};
    store->Transact(Store::Mode::Read, [&] { read = {store->Version("C"), store->Version("C/a")}; });
    return read;
  };
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("C/a", Map{{"n", 0}}); });
  change(1);
  EXPECT_EQ(versions(), (std::array<std::int64_t, 2>{2, 2}));
  database.ExecuteScript("DELETE FROM versions WHERE path = 'C'");
  change(2);
  EXPECT_EQ(versions(), (std::array<std::int64_t, 2>{1, 3}));
  change(3);
  store->Transact(Store::Mode::Write, [&] {
    store->Prefetch(std::vector<std::string>{"C/b"});
    EXPECT_EQ(store->GetDocument("C/b"), std::nullopt);
    store->PutDocument("C/b", Map{{"n", 4}});
  });
  EXPECT_EQ(versions(), (std::array<std::int64_t, 2>{3, 4}));
  store->Transact(Store::Mode::Read, [&] { EXPECT_EQ(store->GetDocument("C/a").value().fields, (Map{{"n", 3}})); });
}

/// A writer takes the text that the process committed of a large document, without receiving it again, only while its
/// row is the one written: not after another server's write (of this version or an older one, which counts no writes
/// in the row), a deletion, or a transaction that was not kept.
TEST(StoreTest, APostgresqlWriterTakesTheTextItWroteOnlyWhileItsRowIsTheOneWritten) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose store keeps what it wrote between transactions";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  // Another server, which names the database otherwise and so shares nothing with the first.
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  postgresql::Database database(conninfo);
  const std::string path = "A/large", small = "A/small";
  const auto large = [](int seed) {
    Map fields;
    for (int i = 0; i < 300; ++i) fields[fmt::format("p{:03}", i)] = Value(seed * 1000 + i);
    return fields;
  };
  const auto put = [&](Store& store, const Map& fields) {
    cloud::SharedText text(cloud::Encode(fields));
    store.Transact(Store::Mode::Write, [&] { store.PutEncodedDocument(path, cloud::EncodedMap(text), text); });
    return text;
  };
  // What a writer of `one` reads there, as a job reads it: asked for ahead, then taken.
  const auto read = [&] {
    cloud::SharedText text;
    one->Transact(Store::Mode::Write, [&] {
      const std::array<std::string, 2> paths{path, small};
      one->Prefetch(paths);
      text = one->GetEncodedDocument(path);
    });
    return text;
  };

  cloud::SharedText written = put(*one, large(1));
  EXPECT_TRUE(read().IsSame(written)) << "taken as written";
  EXPECT_TRUE(read().IsSame(written)) << "and again";

  written = put(*other, large(2));
  cloud::SharedText got = read();
  EXPECT_EQ(got, *written) << "after another server's write";
  EXPECT_FALSE(got.IsSame(written));

  written = put(*one, large(3));
  const std::string older = cloud::Encode(large(4));
  database.Execute("UPDATE documents SET fields = $1 WHERE path = $2",
                   {postgresql::Bytes{older}, postgresql::Bytes{path}});
  EXPECT_EQ(read(), older) << "after an older server's write, which leaves the count of writes as it was";

  written = put(*one, large(5));
  struct Undo {};
  EXPECT_THROW(one->Transact(Store::Mode::Write,
                             [&] {
                               const cloud::SharedText undone(cloud::Encode(large(6)));
                               one->PutEncodedDocument(path, cloud::EncodedMap(undone), undone);
                               throw Undo{};
                             }),
               Undo);
  EXPECT_EQ(read(), *written) << "after a transaction that was not kept";

  written = put(*one, large(7));
  other->Transact(Store::Mode::Write, [&] { other->PutDocument(path, std::nullopt); });
  EXPECT_EQ(read(), std::nullopt) << "after another server deleted it";
  other->Transact(Store::Mode::Write, [&] { other->PutDocument(path, large(7)); });
  EXPECT_EQ(read(), *written) << "made anew with the same fields";
}

/// A writer whose documents the process knows takes them so without asking, and writes in one trip: the locks, the
/// statement that makes sure of what it took, the writes and the commit. Where anything it took is not so (a row that
/// another server or an older one wrote, a document made meanwhile, a receipt already stored, a session ended), the
/// transaction is done again asking, and its outcome is the one that asking gives: nothing written over, a repeat
/// changes nothing. A document stored of which the process keeps no text is asked for from then on, and one that
/// another wrote over until a writer finds it again as the process wrote it.
TEST(StoreTest, APostgresqlWriterTakesWhatTheProcessKnowsWithoutAskingOnlyWhileItIsSo) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  postgresql::Database database(conninfo);
  const std::string account = "u", hash = "h", known = "UserData/u/C/known", linked = "UserData/u/Links/l";
  const DateTime issued = DateTime::FromUnixSeconds(1'767'571'200);
  other->Transact(Store::Mode::Write, [&] {
    other->PutAccount({.id = account});
    other->PutToken({.hash = hash, .accountId = account, .issuedAt = issued});
  });
  const auto countOf = [](const std::optional<Map>& fields) {
    return fields && fields->contains("n") ? fields->at("n").AsInt() : 0;
  };
  const auto stored = [&](const std::string& path) {
    std::optional<Map> fields;
    other->Transact(Store::Mode::Read, [&] {
      if (auto document = other->GetDocument(path)) fields = std::move(document->fields);
    });
    return fields;
  };
  // A write as a commit's: the session, the documents asked for ahead, the receipt; then each written from what was
  // read (`linked` only read), and the answer once stored.
  struct Outcome {
    bool isSession = false, isNew = false;
    std::optional<std::int64_t> sequence;
    std::uint64_t trips = 0, statements = 0;
    WritesTakenAsKnown taken;
  };
  int writes = 0;
  const auto write = [&](const std::string& fresh, const std::string& writeId) {
    Outcome outcome;
    const std::uint64_t trips = postgresql::RoundTrips(), statements = postgresql::StatementsSent();
    const WritesTakenAsKnown before = CountWritesTakenAsKnown();
    one->Transact(Store::Mode::Write, [&] {
      outcome = {.isSession = one->GetToken(hash).has_value()};
      if (!outcome.isSession) return;
      one->Prefetch(std::vector{known, fresh, linked});
      outcome.isNew = one->PutReceipt(account, "d", writeId);
      if (outcome.isNew) {
        const auto read = [&](const std::string& path) {
          const cloud::SharedText text = one->GetEncodedDocument(path);
          return text ? std::optional(cloud::Decode(*text).AsMap()) : std::nullopt;
        };
        const std::int64_t base = countOf(read(linked));
        one->PutDocument(known, Map{{"n", countOf(read(known)) + 1}});
        one->PutDocument(fresh, Map{{"n", countOf(read(fresh)) + base + 1}});
      }
      one->AnswerOnceStored([&] {
        if (const auto answer = one->GetStoredEncodedDocument(fresh)) outcome.sequence = answer->sequence;
      });
    });
    outcome.trips = postgresql::RoundTrips() - trips;
    outcome.statements = postgresql::StatementsSent() - statements;
    const WritesTakenAsKnown after = CountWritesTakenAsKnown();
    outcome.taken = {after.committed - before.committed, after.wrong - before.wrong};
    ++writes;
    return outcome;
  };
  // Prepares every statement on `one`'s connection, each a trip of its own at its first use, and gets its session
  // and `known` known.
  write("UserData/u/C/warm0", "w0");
  write("UserData/u/C/warm1", "w1");
  ASSERT_EQ(write("UserData/u/C/warm2", "w2").taken.committed, 1u);

  struct Case {
    std::string_view name;
    std::function<void(const std::string& fresh)> before;
    bool isTaken;                   ///< Whether the write takes what it knows, rightly.
    bool isWrong = !isTaken;        ///< Whether it takes what it knows wrongly, and is done again.
    std::string_view writeId = {};  ///< Of a write just before, which it repeats.
    bool isSession = true;
  };
  const auto put = [&](Store& store, const std::string& path, std::int64_t n) {
    store.Transact(Store::Mode::Write, [&] { store.PutDocument(path, Map{{"n", n}}); });
  };
  const std::vector<Case> cases{
      {"as known", [](const std::string&) {}, true},
      {"another server's write", [&](const std::string&) { put(*other, known, 40); }, false},
      // Asked for, as servers may be taking turns at it, until found as this process wrote it.
      {"asked for after another server's write", [](const std::string&) {}, false, false},
      {"as known again", [](const std::string&) {}, true},
      {"an older server's write",
       [&](const std::string&) {
         const std::string text = cloud::Encode(Map{{"n", 50}});
         database.Execute("UPDATE documents SET fields = $1 WHERE path = $2",
                          {postgresql::Bytes{text}, postgresql::Bytes{known}});
       },
       false},
      {"asked for after an older server's write", [](const std::string&) {}, false, false},
      // Stored again at its path, but under another id.
      {"a document deleted and made again meanwhile",
       [&](const std::string&) {
         other->Transact(Store::Mode::Write, [&] { other->PutDocument(known, std::nullopt); });
         put(*other, known, 60);
       },
       false},
      {"asked for after it was made again", [](const std::string&) {}, false, false},
      {"a document made meanwhile", [&](const std::string& fresh) { put(*other, fresh, 7); }, false},
      {"a receipt stored", [](const std::string&) {}, false, true, "again"},
      {"a session ended",
       [&](const std::string&) { other->Transact(Store::Mode::Write, [&] { other->EraseToken(hash); }); },
       false,
       true,
       {},
       false},
      // Signed in again, which the process reads anew.
      {"a document read and stored meanwhile",
       [&](const std::string&) {
         other->Transact(Store::Mode::Write,
                         [&] { other->PutToken({.hash = hash, .accountId = account, .issuedAt = issued}); });
         put(*other, linked, 100);
       },
       false},
      {"a document read that the process keeps no text of", [](const std::string&) {}, false, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string fresh = fmt::format("UserData/u/C/r{}", writes);
    each.before(fresh);
    if (!each.writeId.empty()) write(fmt::format("UserData/u/C/r{}-first", writes), std::string(each.writeId));
    const std::optional<Map> knownBefore = stored(known), freshBefore = stored(fresh);
    const std::int64_t base = countOf(stored(linked));
    const std::string writeId = each.writeId.empty() ? fmt::format("w{}", writes) : std::string(each.writeId);
    const Outcome outcome = write(fresh, writeId);
    EXPECT_EQ(outcome.isSession, each.isSession);
    EXPECT_EQ(outcome.taken.committed, each.isTaken ? 1u : 0u);
    EXPECT_EQ(outcome.taken.wrong, each.isWrong ? 1u : 0u);
    // One trip, or the trip of the statement that failed, its rollback, and the write done again asking.
    // The account's lock, the writes that make sure first of what was taken, the session and the receipt, and the
    // commit.
    if (each.isTaken) EXPECT_EQ(outcome.trips, 1u);
    if (each.isTaken) EXPECT_EQ(outcome.statements, 3u);
    if (!each.isTaken) EXPECT_GE(outcome.trips, 2u);
    const bool isWritten = each.isSession && each.writeId.empty();
    EXPECT_EQ(outcome.isNew, isWritten);
    EXPECT_EQ(countOf(stored(known)), countOf(knownBefore) + (isWritten ? 1 : 0));
    EXPECT_EQ(countOf(stored(fresh)), isWritten ? countOf(freshBefore) + base + 1 : countOf(freshBefore));
    std::optional<std::int64_t> sequence;
    other->Transact(Store::Mode::Read, [&] {
      if (auto document = other->GetDocument(fresh)) sequence = document->sequence;
    });
    EXPECT_EQ(outcome.sequence, sequence) << "the answer tells the document as stored";
  }
}

/// A write that took what the process knows makes sure of it in the statement that writes, whatever that statement's
/// shape (new documents none, one, a few or more than it finds by position; changed ones with places in the index or
/// without): where another server wrote over a document that it took, or made one that it took to be missing, the
/// write changes nothing, fails as a check of what was taken (not as a key inserted twice or rows found short), and is
/// done again asking, storing what it reads then.
TEST(StoreTest, APostgresqlWriteMakesSureOfWhatItTookInItsOwnStatementWhateverItsShape) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  postgresql::Database database(conninfo);
  const auto countOf = [](const cloud::SharedText& text) {
    return text ? cloud::Decode(*text).AsMap().at("n").AsInt() : 0;
  };
  struct Case {
    std::string_view name;
    int made;        ///< New documents that the write makes.
    bool isIndexed;  ///< Whether the document that it changes has a place in the index.
    bool
        isMadeMeanwhile;  ///< Whether another server makes the last of those meanwhile, or writes over the changed one.
  };
  const std::vector<Case> cases{
      {"one made, written over meanwhile", 1, false, false},
      {"one made, made meanwhile", 1, false, true},
      {"a few made, indexed, made meanwhile", 3, true, true},
      {"a few made, written over meanwhile", 3, false, false},
      {"many made, made meanwhile", 70, false, true},
      {"none made, indexed, written over meanwhile", 0, true, false},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& each = cases[c];
    SCOPED_TRACE(each.name);
    const std::string collection = fmt::format("UserData/u/S{}", c), changed = collection + "/changed";
    struct Outcome {
      std::uint64_t taken, wrong, trips;
      std::vector<std::string> paths;
    };
    // Reads the changed document and each one to be made, and writes each with one more than it read.
    const auto write = [&](int round) {
      std::vector<std::string> paths{changed};
      for (int i = 0; i < each.made; ++i) paths.push_back(fmt::format("{}/r{}-{}", collection, round, i));
      const WritesTakenAsKnown before = CountWritesTakenAsKnown();
      const std::uint64_t trips = postgresql::RoundTrips();
      one->Transact(Store::Mode::Write, [&] {
        one->Prefetch(paths);
        for (const std::string& path : paths) {
          const std::int64_t n = countOf(one->GetEncodedDocument(path)) + 1;
          Map fields{{"n", n}};
          if (each.isIndexed && path == changed) fields["status"] = fmt::format("s{}", n);
          one->PutDocument(path, fields);
        }
      });
      const WritesTakenAsKnown after = CountWritesTakenAsKnown();
      return Outcome{after.committed - before.committed, after.wrong - before.wrong, postgresql::RoundTrips() - trips,
                     paths};
    };
    // The first makes the changed document; the second prepares the statement of the shape on this connection.
    write(0);
    write(1);
    const Outcome taken = write(2);
    EXPECT_EQ(taken.taken, 1u) << "the write takes what the process knows";
    EXPECT_EQ(taken.wrong, 0u);
    EXPECT_EQ(taken.trips, 1u);
    const std::string meanwhile =
        each.made > 0 && each.isMadeMeanwhile ? fmt::format("{}/r3-{}", collection, each.made - 1) : changed;
    other->Transact(Store::Mode::Write, [&] { other->PutDocument(meanwhile, Map{{"n", 40}}); });
    const Outcome wrong = write(3);
    EXPECT_EQ(wrong.taken, 0u);
    EXPECT_EQ(wrong.wrong, 1u) << "the write took what it knew wrongly, and was done again asking";
    // Each stored once, with one more than what it was when the write was done again.
    other->Transact(Store::Mode::Read, [&] {
      for (const std::string& path : wrong.paths) {
        const std::int64_t expected = path == meanwhile ? 41 : path == changed ? 4 : 1;
        const auto document = other->GetDocument(path);
        ASSERT_TRUE(document) << path;
        EXPECT_EQ(document->fields.at("n").AsInt(), expected) << path;
      }
    });
    EXPECT_EQ(
        database.QueryInt("SELECT count(*) FROM documents WHERE collection = $1", {postgresql::Bytes{collection}}),
        1 + 4 * each.made);
  }
}

/// A write that took a document as known changes it only where its row is still as taken, on the row's newest version:
/// where a writer that holds no tree's lock has changed the row, uncommitted, when the statement comes to it, and
/// commits while the statement waits for the row, the write changes nothing, fails as a check of what was taken, and is
/// done again asking, counting on from the row that was committed.
TEST(StoreTest, APostgresqlWriteTakesADocumentAsKnownOnlyOnItsNewestVersionCommittedWhileItWaits) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const std::string changed = "UserData/u/S/changed";
  const auto countOf = [](const cloud::SharedText& text) {
    return text ? cloud::Decode(*text).AsMap().at("n").AsInt() : 0;
  };
  const auto write = [&](int round) {
    const std::vector<std::string> paths{changed, fmt::format("UserData/u/S/r{}", round)};
    const WritesTakenAsKnown before = CountWritesTakenAsKnown();
    one->Transact(Store::Mode::Write, [&] {
      one->Prefetch(paths);
      for (const std::string& path : paths)
        one->PutDocument(path, Map{{"n", countOf(one->GetEncodedDocument(path)) + 1}});
    });
    const WritesTakenAsKnown after = CountWritesTakenAsKnown();
    return WritesTakenAsKnown{after.committed - before.committed, after.wrong - before.wrong};
  };
  write(0);
  write(1);
  ASSERT_EQ(write(2).committed, 1u) << "the write takes what the process knows";

  postgresql::Database locker(conninfo), watcher(conninfo);
  locker.Begin("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE");
  locker.Execute("UPDATE documents SET fields = $1, version = version + 1 WHERE path = $2",
                 {postgresql::Bytes{cloud::Encode(Map{{"n", 40}})}, postgresql::Bytes{changed}});
  WritesTakenAsKnown during{};
  std::jthread writing([&] { during = write(3); });
  bool isWaiting = false;
  for (int waited = 0; !isWaiting && waited < 20'000; ++waited) {
    std::this_thread::sleep_for(1ms);
    isWaiting = watcher.QueryInt("SELECT count(*) FROM pg_locks WHERE locktype = 'transactionid' AND NOT granted") > 0;
  }
  ASSERT_TRUE(isWaiting) << "the write never waited for the changed row";
  locker.Commit();
  writing.join();
  EXPECT_EQ(during.committed, 0u);
  EXPECT_EQ(during.wrong, 1u) << "the write took what it knew wrongly, and was done again asking";
  one->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(countOf(one->GetEncodedDocument(changed)), 41) << "the committed change is counted on from, not lost";
    EXPECT_EQ(countOf(one->GetEncodedDocument("UserData/u/S/r3")), 1);
  });
  postgresql::Database database(conninfo);
  EXPECT_EQ(database.QueryInt("SELECT count(*) FROM documents WHERE collection = $1",
                              {postgresql::Bytes{std::string("UserData/u/S")}}),
            5);
}

/// A writer as a result's is, for the tests below: it reads `read` and counts one more in `counted`. Tells how many
/// times it took what the process knows wrongly, and was done again asking.
std::uint64_t ReadAndCount(Store& store, const std::string& read, const std::string& counted) {
  const WritesTakenAsKnown before = CountWritesTakenAsKnown();
  store.Transact(Store::Mode::Write, [&] {
    store.Prefetch(std::vector{read, counted});
    store.GetEncodedDocument(read);
    const cloud::SharedText text = store.GetEncodedDocument(counted);
    const std::int64_t n = text ? cloud::Decode(*text).AsMap().at("n").AsInt() : 0;
    store.PutDocument(counted, Map{{"n", n + 1}});
  });
  return CountWritesTakenAsKnown().wrong - before.wrong;
}

/// A text that the process kept of a document that is stored no longer (deleted through another server, or lost to a
/// restore of the database) is wrong for every writer that takes it: the writer that finds so, asking, forgets it, and
/// later writers take the document to be missing, rightly, without asking.
TEST(StoreTest, APostgresqlWriterForgetsTheTextOfADocumentFoundStoredNoLonger) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  const std::string gone = "UserData/u/C/gone", counted = "UserData/u/C/counted";
  const auto put = [](Store& store, const std::string& path, std::optional<Map> fields) {
    store.Transact(Store::Mode::Write, [&] { store.PutDocument(path, fields); });
  };
  put(*one, gone, Map{{"n", 1}});
  for (int i = 0; i < 3; ++i) ReadAndCount(*one, gone, counted);
  ASSERT_EQ(ReadAndCount(*one, gone, counted), 0u);
  put(*other, gone, std::nullopt);
  EXPECT_EQ(ReadAndCount(*one, gone, counted), 1u) << "the first writer after the deletion takes the text it kept";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReadAndCount(*one, gone, counted), 0u) << "the text of a document found stored no longer, taken again";
  }
  std::optional<Map> stored;
  other->Transact(Store::Mode::Read, [&] {
    if (auto document = other->GetDocument(counted)) stored = document->fields;
  });
  EXPECT_EQ(stored, (Map{{"n", 8}}));
}

/// A document that the process wrote, and whose text it then let go of for room, is stored still: a writer does not
/// take it to be missing, which would be wrong each time, but asks for it.
TEST(StoreTest, APostgresqlWriterAsksForADocumentWhoseTextTheProcessLetGoOf) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const auto one = OpenPostgresqlStore(schema->Conninfo());
  // So many written at once that the first of them are let go of.
  one->Transact(Store::Mode::Write, [&] {
    for (int i = 0; i < 9'000; ++i) one->PutDocument(fmt::format("UserData/u/D/{}", i), Map{{"n", i}});
  });
  EXPECT_EQ(ReadAndCount(*one, "UserData/u/D/0", "UserData/u/C/counted"), 0u)
      << "a document the process wrote, and let go of for room, is taken to be missing";
  EXPECT_EQ(ReadAndCount(*one, "UserData/u/D/1", "UserData/u/C/counted"), 0u);
}

/// Two servers on one database that take turns at a device's documents, as a balancer that spreads its requests
/// makes them: each finds what the other wrote since, and a writer that took what its process wrote last, wrongly,
/// each time, would cost more trips than one that asks.
TEST(StoreTest, APostgresqlWriterOfServersTakingTurnsAtADocumentCostsNoMoreThanAsking) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers take what the process knows";
  const std::string conninfo = schema->Conninfo();
  // Apart, as the stores of two processes are: named otherwise, they share nothing that they wrote.
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  const std::string read = "UserData/u/C/read", counted = "UserData/u/C/counted";
  // Every statement prepared on both connections.
  for (int i = 0; i < 4; ++i) ReadAndCount(i % 2 ? *one : *other, read, counted);
  std::uint64_t wrong = 0;
  const std::uint64_t trips = postgresql::RoundTrips();
  constexpr int kWrites = 20;
  for (int i = 0; i < kWrites; ++i) wrong += ReadAndCount(i % 2 ? *one : *other, read, counted);
  EXPECT_LE(postgresql::RoundTrips() - trips, 2u * kWrites) << wrong << " taken wrongly";
}

/// A PostgreSQL cluster of a test's own, as it is saved, stopped and started again from what was saved, as a restore to
/// an earlier point in time starts it; with nothing that would number a transaction meanwhile.
class RewindableCluster {
 public:
  explicit RewindableCluster(std::string_view name) : folder_(fmt::format("/tmp/orvessa-{}-{}", name, ::getpid())) {
    Run("start");
  }
  ~RewindableCluster() { Run("stop"); }
  std::string Conninfo() const { return "postgresql://orvessa@/postgres?host=" + folder_; }
  /// `save` or `rewind`, as tools/postgresql-cluster does them.
  void operator()(std::string_view action) const { Run(action); }

 private:
  void Run(std::string_view action) const {
    const std::string command = fmt::format(
        "ORVESSA_POSTGRESQL_OPTIONS='-c autovacuum=off' tools/postgresql-cluster {} {} >/dev/null", action, folder_);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string folder_;
};

/// A database server started again from a copy of its files taken earlier, as a restore to an earlier point in time
/// starts it, numbers its transactions again from where the copy was taken: a text that a writer kept from before must
/// not be taken for a row that a transaction of the same number wrote since, however much alike the two look.
TEST(StoreTest, APostgresqlWriterTakesNoTextItWroteBeforeTheServerWasRestoredToAnEarlierPoint) {
  if (!test::ScratchSchema::FromEnvironment()) GTEST_SKIP() << "for PostgreSQL, in a cluster of its own";
  RewindableCluster cluster("rewound");
  const std::string conninfo = cluster.Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const std::string path = "A/large";
  const auto large = [](int seed) {
    Map fields;
    for (int i = 0; i < 300; ++i) fields[fmt::format("p{:03}", i)] = Value(seed * 1000 + i);
    return cloud::Encode(fields);
  };
  const auto put = [&](const std::string& encoded) {
    cloud::SharedText text(encoded);
    one->Transact(Store::Mode::Write, [&] { one->PutEncodedDocument(path, cloud::EncodedMap(text), text); });
  };
  // The first transaction after a restart may fail on the connection that the server ended; the next one connects.
  const auto reconnect = [&] {
    try {
      one->Transact(Store::Mode::Read, [&] { one->GetDocument(path); });
    } catch (const StoreError&) {
    }
  };
  const auto writer = [&] {
    postgresql::Database database(conninfo);
    return database.QueryInt("SELECT xmin::text::bigint FROM documents WHERE path = $1", {postgresql::Bytes{path}});
  };
  put(large(1));
  cluster("save");
  reconnect();
  put(large(2));
  const std::optional<std::int64_t> lost = writer();

  cluster("rewind");
  reconnect();
  const std::string stored = large(3);
  {
    postgresql::Database database(conninfo);
    database.Execute("UPDATE documents SET fields = $1, version = version + 1 WHERE path = $2",
                     {postgresql::Bytes{stored}, postgresql::Bytes{path}});
  }
  // Otherwise the row would be told apart by its writer alone, and this would show nothing.
  ASSERT_EQ(writer(), lost) << "the write after the restore was numbered otherwise";
  cloud::SharedText got;
  one->Transact(Store::Mode::Write, [&] {
    const std::array<std::string, 1> paths{path};
    one->Prefetch(paths);
    got = one->GetEncodedDocument(path);
  });
  EXPECT_TRUE(got == stored) << (got == large(2) ? "the text written before the restore was taken" : "another text");
}

/// A device's read as it is answered: the views of the selection's documents with the collection's version, decoded
/// here; and whether the answer was one kept from before.
struct ReadAnswer {
  std::vector<StoredDocument> documents;
  std::int64_t version = 0;
  bool wasKept = false;
  std::uint64_t trips = 0;  ///< To PostgreSQL.
  bool operator==(const ReadAnswer& other) const { return documents == other.documents && version == other.version; }
  friend void PrintTo(const ReadAnswer& answer, std::ostream* out) {
    *out << "version " << answer.version << ":";
    for (const StoredDocument& document : answer.documents) {
      *out << " " << document.path << "#" << document.sequence << " " << cloud::ToJson(Value(document.fields));
    }
  }
};
ReadAnswer ReadViews(Store& store, const Selection& selection) {
  ReadAnswer answer;
  const std::uint64_t taken = KeptAnswers::OfProcess().Taken(), trips = postgresql::RoundTrips();
  store.Transact(Store::Mode::Read, [&] {
    answer.documents.clear();
    store.PrefetchVersion(selection.collection);
    const Store::EncodedDocumentViews views = store.FindEncodedDocumentViews(selection);
    for (const cloud::EncodedDocumentView& document : views.documents) {
      answer.documents.push_back(
          {std::string(document.path), cloud::Decode(document.fields).AsMap(), document.sequence});
    }
    answer.version = store.Version(selection.collection);
  });
  answer.wasKept = KeptAnswers::OfProcess().Taken() > taken;
  answer.trips = postgresql::RoundTrips() - trips;
  return answer;
}
/// The same read as the store finds it anew, whatever it keeps.
ReadAnswer ReadPlainly(Store& store, const Selection& selection) {
  ReadAnswer answer;
  store.Transact(Store::Mode::Read, [&] {
    answer.documents = store.FindDocuments(selection);
    answer.version = store.Version(selection.collection);
  });
  return answer;
}

/// A PostgreSQL read of a selection through the index answers from what the process kept of it while its collection is
/// at the state that it was kept at, and as a plain read finds it after whatever changed the collection: this
/// process's writes (carried forward, inside and outside the selection's range, changing, making and deleting, a
/// tree's deletion), another server's, a transaction not kept; for selections with and without a limit, read by the
/// index's key alone or by other fields too.
TEST(StoreTest, APostgresqlReadTakesTheAnswerItKeptOnlyWhileItsCollectionIsAtTheStateItWasKeptAt) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose stores keep what they read between transactions";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  // Another server, which names the database otherwise and so shares nothing with the first.
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  const std::string collection = "UserData/u1/Results";
  const DateTime monday = DateTime::FromUnixSeconds(1'767'571'200);
  const auto result = [&](int day, std::string_view status) {
    return Map{{"startedAt", monday.AddDays(day)}, {"status", std::string(status)}, {"n", day}};
  };
  const auto path = [&](int i) { return fmt::format("{}/r{:02}", collection, i); };
  one->Transact(Store::Mode::Write, [&] {
    for (int i = 0; i < 20; ++i) one->PutDocument(path(i), result(i % 10, i % 3 == 0 ? "Failure" : "Success"));
    one->PutDocument(collection + "/r05/Parts/p", result(3, "Success"));
  });
  const Selection week{.collection = collection,
                       .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(monday.AddDays(2))},
                                   {"startedAt", Comparison::Less, Value(monday.AddDays(9))}}};
  const Selection successes{.collection = collection,
                            .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(monday.AddDays(1))},
                                        {"status", Comparison::Equal, Value("Success")}},
                            .orderBy = "startedAt",
                            .descending = true};
  // Through the index of its filter, and sorted by a field of no index, so that it is read whole.
  const Selection latest{.collection = collection,
                         .filters = {{"status", Comparison::Equal, Value("Success")}},
                         .orderBy = "n",
                         .limit = 5};
  const std::array<const Selection*, 3> selections{&week, &successes, &latest};
  const auto write = [&](Store& store, const std::function<void()>& work) { store.Transact(Store::Mode::Write, work); };
  struct Case {
    std::string_view name;
    std::function<void()> change;
    /// Whether the answers of `week`, `successes` and `latest` are still taken as kept after it.
    std::array<bool, 3> kept;
  };
  const std::vector<Case> cases{
      {"nothing", [] {}, {true, true, true}},
      {"a new document inside the range",
       [&] { write(*one, [&] { one->PutDocument(path(30), result(4, "Success")); }); },
       {true, true, false}},
      {"a new document outside the range",
       [&] { write(*one, [&] { one->PutDocument(path(31), result(12, "Success")); }); },
       {true, true, false}},
      {"a document changed within the range",
       [&] { write(*one, [&] { one->PutDocument(path(4), result(5, "Failure")); }); },
       {true, true, true}},
      {"a document moved out of the range",
       [&] { write(*one, [&] { one->PutDocument(path(5), result(0, "Success")); }); },
       {true, true, false}},
      {"a document moved into the range",
       [&] { write(*one, [&] { one->PutDocument(path(10), result(3, "Success")); }); },
       {true, true, false}},
      {"a document changed to the time of two others, between them in sequence",
       [&] { write(*one, [&] { one->PutDocument(path(12), result(3, "Failure")); }); },
       {true, true, true}},
      {"a document deleted",
       [&] { write(*one, [&] { one->PutDocument(path(6), std::nullopt); }); },
       {true, true, true}},
      {"a document outside the range deleted, and one below a document",
       [&] {
         write(*one, [&] {
           one->PutDocument(path(31), std::nullopt);
           one->PutDocument(collection + "/r05/Parts/p", result(4, "Failure"));
         });
       },
       {true, true, true}},
      {"one document written twice, and others, in one transaction",
       [&] {
         write(*one, [&] {
           one->PutDocument(path(7), result(6, "Failure"));
           EXPECT_TRUE(one->GetDocument(path(7)));
           one->PutDocument(path(7), result(7, "Success"));
           one->PutDocument(path(32), result(2, "Success"));
           one->PutDocument("UserData/u1/Other/x", result(3, "Success"));
         });
       },
       {true, true, false}},
      {"a transaction not kept",
       [&] {
         struct Undo {};
         EXPECT_THROW(write(*one,
                            [&] {
                              one->PutDocument(path(8), result(6, "Failure"));
                              throw Undo{};
                            }),
                      Undo);
       },
       {true, true, true}},
      {"a document of another account",
       [&] { write(*one, [&] { one->PutDocument("UserData/u2/Results/r", result(4, "Success")); }); },
       {true, true, true}},
      {"another server's new document",
       [&] { write(*other, [&] { other->PutDocument(path(33), result(5, "Success")); }); },
       {false, false, false}},
      {"another server's change outside the range",
       [&] { write(*other, [&] { other->PutDocument(path(31), result(13, "Success")); }); },
       {false, false, false}},
      {"another server's deletion",
       [&] { write(*other, [&] { other->PutDocument(path(9), std::nullopt); }); },
       {false, false, false}},
      {"this process's write after another server's",
       [&] {
         write(*other, [&] { other->PutDocument(path(34), result(6, "Success")); });
         write(*one, [&] { one->PutDocument(path(35), result(6, "Success")); });
       },
       {false, false, false}},
      {"the tree's deletion",
       [&] {
         write(*one, [&] {
           std::vector<std::string> paths;
           one->ForEachDocumentBelow("UserData/u1", [&](StoredDocument document) { paths.push_back(document.path); });
           for (const std::string& each : paths) one->PutDocument(each, std::nullopt);
         });
       },
       {true, true, false}},
      {"a document made again",
       [&] { write(*one, [&] { one->PutDocument(path(1), result(3, "Success")); }); },
       {true, true, false}},
  };
  for (const Selection* selection : selections) ReadViews(*one, *selection);
  for (const Case& each : cases) {
    each.change();
    for (std::size_t i = 0; i < selections.size(); ++i) {
      const ReadAnswer expected = ReadPlainly(*one, *selections[i]);
      const ReadAnswer got = ReadViews(*one, *selections[i]);
      EXPECT_EQ(got, expected) << each.name << ", selection " << i;
      EXPECT_EQ(got.wasKept, each.kept[i]) << each.name << ", selection " << i;
      // A kept answer that stands takes the read's one trip (after the first, which prepares its statement); one
      // that no longer does, a second at most.
      if (&each != &cases.front()) {
        EXPECT_LE(got.trips, got.wasKept ? 1u : 2u) << each.name << ", selection " << i;
      }
      const ReadAnswer again = ReadViews(*one, *selections[i]);
      EXPECT_EQ(again, expected) << each.name << ", selection " << i << ", again";
      EXPECT_TRUE(again.wasKept) << each.name << ", selection " << i << ", again";
      EXPECT_EQ(again.trips, 1u) << each.name << ", selection " << i << ", again";
      EXPECT_EQ(ReadViews(*other, *selections[i]), expected) << each.name << ", selection " << i << ", other";
    }
  }
}

/// Servers taking turns at a collection: a read whose kept answer another server's write left out of date takes a
/// second trip once, and from then on brings the documents with the state in its one trip; an answer that this
/// process's own write carries forward is taken again in one trip.
TEST(StoreTest, APostgresqlReadOfACollectionThatServersTakeTurnsAtStaysOneTrip) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose stores keep what they read between transactions";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  const std::string collection = "UserData/u1/Turns";
  const Selection all{.collection = collection, .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  const auto put = [&](Store& store, std::string_view name, int n) {
    store.Transact(Store::Mode::Write,
                   [&] { store.PutDocument(collection + "/" + std::string(name), Map{{"startedAt", n}}); });
  };
  put(*one, "a", 1);
  // Every statement prepared, the transaction's BEGIN too (a plain read and its version are two trips).
  ReadPlainly(*one, all);
  ReadViews(*one, all);
  ASSERT_TRUE(ReadViews(*one, all).wasKept);
  for (int turn = 0; turn < 3; ++turn) {
    put(*other, fmt::format("o{}", turn), turn + 2);
    const ReadAnswer got = ReadViews(*one, all);
    EXPECT_EQ(got, ReadPlainly(*one, all)) << "turn " << turn;
    EXPECT_FALSE(got.wasKept) << "turn " << turn;
    EXPECT_EQ(got.trips, turn == 0 ? 2u : 1u) << "turn " << turn;
    const ReadAnswer again = ReadViews(*one, all);
    EXPECT_TRUE(again.wasKept) << "turn " << turn;
    EXPECT_EQ(again.trips, 1u) << "turn " << turn;
  }
  put(*one, "b", 9);
  const ReadAnswer got = ReadViews(*one, all);
  EXPECT_EQ(got, ReadPlainly(*one, all));
  EXPECT_EQ(got.documents.size(), 5u);
  EXPECT_TRUE(got.wasKept);
  EXPECT_EQ(got.trips, 1u);
}

/// A week's read a day later, whose stretch moves on from one whose answer is kept: made of that answer's documents and
/// of those of the part beyond it, read alone in the read's one trip, while the collection is at the state that the
/// answer was kept at; read whole where another server wrote there since, or where the two stretches do not join.
/// Either way as a plain read finds it, the documents at the ends of both stretches among them, and so is an answer
/// that this process's write carried forward, whose written document's key its place in the index told.
TEST(StoreTest, APostgresqlReadMovedOnFromAKeptAnswerReadsOnlyThePartBeyondIt) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose stores keep what they read between transactions";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const auto other =
      OpenPostgresqlStore(conninfo + (conninfo.starts_with("postgresql://") ? "&" : " ") + "application_name=other");
  const std::string collection = "UserData/u1/Weeks";
  const DateTime monday = DateTime::FromUnixSeconds(1'767'571'200);
  int made = 0;
  const auto put = [&](Store& store, double day) {
    store.Transact(Store::Mode::Write, [&] {
      store.PutDocument(fmt::format("{}/r{:03}", collection, made),
                        Map{{"startedAt", monday.AddSeconds(day * 86'400)}, {"n", made}});
    });
    ++made;
  };
  const auto rewrite = [&](int i, double day) {
    one->Transact(Store::Mode::Write, [&] {
      one->PutDocument(fmt::format("{}/r{:03}", collection, i),
                       Map{{"startedAt", monday.AddSeconds(day * 86'400)}, {"n", i}});
    });
  };
  // At each day's start, on which one stretch ends and the next begins, and within it.
  for (int day = 0; day < 20; ++day) {
    put(*one, day);
    put(*one, day + 0.5);
  }
  const auto week = [&](int from, Comparison upTo = Comparison::Less) {
    return Selection{.collection = collection,
                     .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(monday.AddDays(from))},
                                 {"startedAt", upTo, Value(monday.AddDays(from + 7))}}};
  };
  ReadPlainly(*one, week(0));
  ReadViews(*one, week(0));
  ASSERT_TRUE(ReadViews(*one, week(0)).wasKept);
  struct Step {
    std::string_view name;
    std::function<void()> change;
    Selection selection;
    bool isMovedOn;
  };
  const std::vector<Step> steps{
      {"a day on", [] {}, week(1), true},
      {"a day on, after this process's write inside it", [&] { put(*one, 7.25); }, week(2), true},
      {"a day on, after this process's write beyond it", [&] { put(*one, 15); }, week(3), true},
      {"two days on", [] {}, week(5), true},
      // Carried forward: the document made at day 11 comes after it, though both now start at once.
      {"the same, after a document was moved to another's start, ahead of it", [&] { rewrite(20, 11); }, week(5),
       false},
      {"a day on, after another server's write", [&] { put(*other, 11.5); }, week(6), false},
      {"a day on from the answer read whole since", [] {}, week(7), true},
      {"a day on, up to the next day's start too", [] {}, week(8, Comparison::LessOrEqual), false},
      {"a day on from that", [] {}, week(9, Comparison::LessOrEqual), true},
      {"a week on, where the stretches meet", [] {}, week(16, Comparison::LessOrEqual), true},
      {"back from the latest, on from one kept before it", [] {}, week(15, Comparison::LessOrEqual), true},
      {"before all that are kept", [] {}, week(-1, Comparison::LessOrEqual), false},
      {"with a gap", [] {}, week(25, Comparison::LessOrEqual), false},
  };
  for (const Step& step : steps) {
    step.change();
    const ReadAnswer expected = ReadPlainly(*one, step.selection);
    const std::uint64_t movedOn = KeptAnswers::OfProcess().MovedOnCount();
    const ReadAnswer got = ReadViews(*one, step.selection);
    EXPECT_EQ(got, expected) << step.name;
    EXPECT_EQ(KeptAnswers::OfProcess().MovedOnCount() > movedOn, step.isMovedOn) << step.name;
    if (step.isMovedOn) EXPECT_EQ(got.trips, 1u) << step.name;
    const ReadAnswer again = ReadViews(*one, step.selection);
    EXPECT_EQ(again, expected) << step.name << ", again";
    EXPECT_TRUE(again.wasKept) << step.name << ", again";
  }
}

/// A read moved on from a kept answer after this process deleted and moved documents across the kept stretch's end, in
/// descending order, with its filters the other way round, over numbers about 2^53, integers and doubles, and over
/// texts: each as a plain read finds it.
TEST(StoreTest, APostgresqlReadMovedOnFromAKeptAnswerIsAsAPlainReadAtItsEdges) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL";
  const std::string conninfo = schema->Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const DateTime monday = DateTime::FromUnixSeconds(1'767'571'200);
  const auto put = [&](const std::string& path, Map fields) {
    one->Transact(Store::Mode::Write, [&] { one->PutDocument(path, std::move(fields)); });
  };
  const auto drop = [&](const std::string& path) {
    one->Transact(Store::Mode::Write, [&] { one->PutDocument(path, std::nullopt); });
  };
  const auto check = [&](const Selection& selection, std::string_view name) {
    const ReadAnswer expected = ReadPlainly(*one, selection);
    const std::uint64_t movedOn = KeptAnswers::OfProcess().MovedOnCount();
    const ReadAnswer got = ReadViews(*one, selection);
    EXPECT_EQ(got, expected) << name;
    EXPECT_EQ(KeptAnswers::OfProcess().MovedOnCount() > movedOn, name.find("moved on") != std::string_view::npos)
        << name;
    EXPECT_EQ(ReadViews(*one, selection), expected) << name << ", again";
  };
  // Times, ascending and descending, filters both ways round.
  const std::string times = "UserData/u7/Times";
  for (int i = 0; i < 30; ++i)
    put(fmt::format("{}/r{:03}", times, i), Map{{"startedAt", monday.AddSeconds(i * 43'200)}});
  const auto week = [&](int from, bool descending, bool swapped) {
    cloud::Filter low{"startedAt", Comparison::GreaterOrEqual, Value(monday.AddDays(from))};
    cloud::Filter high{"startedAt", Comparison::Less, Value(monday.AddDays(from + 7))};
    Selection selection{.collection = times, .filters = {low, high}, .descending = descending};
    if (swapped) std::swap(selection.filters[0], selection.filters[1]);
    return selection;
  };
  for (const bool descending : {false, true}) {
    check(week(0, descending, false), "kept");
    drop(fmt::format("{}/r{:03}", times, descending ? 4 : 5));                                        // Inside, gone.
    put(fmt::format("{}/r{:03}", times, descending ? 6 : 7), Map{{"startedAt", monday.AddDays(7)}});  // To the end.
    put(fmt::format("{}/r{:03}", times, 15), Map{{"startedAt", monday.AddSeconds(86'400 + (descending ? 1 : 0))}});
    put(fmt::format("{}/r{:03}", times, 14), Map{{"startedAt", monday.AddDays(8)}});  // Out of the new stretch.
    check(week(1, descending, true), "moved on, swapped");
    check(week(2, descending, false), "moved on again");
  }
  // Numbers about 2^53 on an indexed field, integers and doubles.
  const std::string numbers = "UserData/u7/Numbers";
  const std::int64_t big = std::int64_t{1} << 53;
  const std::vector<Value> values{Value(big - 1),
                                  Value(big),
                                  Value(big + 1),
                                  Value(big + 2),
                                  Value(big + 3),
                                  Value(big + 4),
                                  Value(big + 5),
                                  Value(static_cast<double>(big + 2)),
                                  Value(static_cast<double>(big + 4)),
                                  Value(7),
                                  Value(7.0),
                                  Value(7.5),
                                  Value(8)};
  for (std::size_t i = 0; i < values.size(); ++i) put(fmt::format("{}/n{:02}", numbers, i), Map{{"status", values[i]}});
  const auto span = [&](Value low, Value high, Comparison to) {
    return Selection{
        .collection = numbers,
        .filters = {{"status", Comparison::GreaterOrEqual, std::move(low)}, {"status", to, std::move(high)}}};
  };
  for (const Comparison to : {Comparison::Less, Comparison::LessOrEqual}) {
    check(span(Value(0), Value(big + 2), to), "numbers kept");
    check(span(Value(1), Value(big + 4), to), "numbers moved on");
    check(span(Value(0), Value(7), to), "small kept");
    check(span(Value(0.5), Value(8.0), to), "small moved on by doubles");
  }
  // Texts.
  const std::string texts = "UserData/u7/Texts";
  const std::vector<std::string> words{"a", "b", "m", std::string("m\0", 2), "ma", "n", "\xc3\xa9", "z", "\x7f"};
  for (std::size_t i = 0; i < words.size(); ++i) put(fmt::format("{}/t{:02}", texts, i), Map{{"status", words[i]}});
  const auto range = [&](std::string low, std::string high) {
    return Selection{.collection = texts,
                     .filters = {{"status", Comparison::Greater, Value(std::move(low))},
                                 {"status", Comparison::LessOrEqual, Value(std::move(high))}}};
  };
  check(range("a", "m"), "texts kept");
  check(range("a", "\xc3\xa9"), "texts moved on");
  check(range("b", "\xff"), "texts moved on again");
}

/// A kept answer whose collection has since been restored to an earlier point is not taken, though the collection's
/// count and the transaction that wrote it last are again those that it was kept at.
TEST(StoreTest, APostgresqlReadTakesNoAnswerItKeptBeforeTheServerWasRestoredToAnEarlierPoint) {
  if (!test::ScratchSchema::FromEnvironment()) GTEST_SKIP() << "for PostgreSQL, in a cluster of its own";
  RewindableCluster cluster("rewound-answers");
  const std::string conninfo = cluster.Conninfo();
  const auto one = OpenPostgresqlStore(conninfo);
  const std::string collection = "C";
  const Selection selection{.collection = collection, .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  const auto put = [&](std::string_view path, int n) {
    one->Transact(Store::Mode::Write, [&] { one->PutDocument(path, Map{{"startedAt", n}}); });
  };
  const auto reconnect = [&] {
    try {
      one->Transact(Store::Mode::Read, [&] { one->GetDocument("C/a"); });
    } catch (const StoreError&) {
    }
  };
  const auto state = [&] {
    postgresql::Database database(conninfo);
    const postgresql::Rows rows = database.Query("SELECT version, xmin::text::bigint FROM versions WHERE path = 'C'");
    return std::pair{rows.Int(0, 0), rows.Int(0, 1)};
  };
  put("C/a", 1);
  cluster("save");
  reconnect();
  ReadViews(*one, selection);
  put("C/b", 2);
  const auto lost = state();
  const ReadAnswer kept = ReadViews(*one, selection);
  ASSERT_TRUE(kept.wasKept);
  ASSERT_EQ(kept.documents.size(), 2u);

  cluster("rewind");
  reconnect();
  {
    postgresql::Database database(conninfo);
    database.Begin("BEGIN");
    database.Execute(
        R"(
        INSERT INTO documents (path, collection, fields, version, started_at_kind, started_at_number, started_at_text)
        VALUES ('C/c', 'C', $1, 1, $2, 3, '')
        )",
        {postgresql::Bytes{cloud::Encode(Map{{"startedAt", 3}})}, static_cast<std::int64_t>(cloud::ValueKind::Number)});
    database.Execute("UPDATE versions SET version = version + 1 WHERE path = 'C'");
    database.Commit();
  }
  // Otherwise the collection's state would be told apart by its row of counts alone, and this would show nothing.
  ASSERT_EQ(state(), lost) << "the write after the restore was numbered otherwise";
  const ReadAnswer got = ReadViews(*one, selection);
  EXPECT_FALSE(got.wasKept);
  EXPECT_EQ(got, ReadPlainly(*one, selection));
  ASSERT_EQ(got.documents.size(), 2u);
  EXPECT_EQ(got.documents[1].path, "C/c");
}

/// What the process keeps of the answers stays within its bound, the longest unused collections going first, a few
/// selections of each; a read whose answer went is read plainly again.
TEST(KeptAnswersTest, KeepsTheLatestUsedWithinItsBoundAndAReadOfOneLetGoIsPlain) {
  KeptAnswers answers;
  const cloud::SharedText large(std::string(std::size_t{1} << 20, 'x'));
  const auto answer = [&](std::int64_t count, int documents) {
    KeptDocuments kept;
    for (int i = 0; i < documents; ++i) {
      kept.push_back(std::make_shared<const KeptDocument>(KeptDocument{fmt::format("C/{}", i), large, i}));
    }
    return KeptAnswer::Of({count, 1, 1}, std::move(kept));
  };
  const auto selection = [](std::string collection, int n) {
    return Selection{.collection = std::move(collection), .filters = {{"startedAt", Comparison::Equal, Value(n)}}};
  };
  answers.Keep(0, selection("A", 0), answer(1, 1));
  EXPECT_EQ(answers.Find(0, selection("A", 0))->state.count, 1);
  EXPECT_FALSE(answers.Find(1, selection("A", 0))) << "another database's";
  EXPECT_FALSE(answers.Find(0, selection("A", 1)));
  answers.Keep(0, selection("A", 0), answer(0, 1));
  EXPECT_EQ(answers.Find(0, selection("A", 0))->state.count, 1) << "not replaced by one of an earlier state";
  for (int n = 1; n <= 4; ++n) answers.Keep(0, selection("A", n), answer(1, 1));
  EXPECT_FALSE(answers.Find(0, selection("A", 0))) << "beyond a collection's selections, the longest unused";
  EXPECT_TRUE(answers.Find(0, selection("A", 4)));
  // Past the bound of bytes, across the shards: the collections used last in each stay, the one used all along
  // among them.
  for (int c = 0; c < 200; ++c) {
    answers.Keep(0, selection(fmt::format("B{}", c), 0), answer(1, 1));
    ASSERT_TRUE(answers.Find(0, selection("A", 4)));
    ASSERT_LE(answers.Bytes(), KeptAnswers::kBytes);
  }
  EXPECT_TRUE(answers.Find(0, selection("B199", 0)));
  EXPECT_FALSE(answers.Find(0, selection("B0", 0)));
  answers.Keep(0, selection("D", 0), answer(1, 9));
  EXPECT_FALSE(answers.Find(0, selection("D", 0))) << "larger than an eighth of the bound";
  // One collection over a shard's share with all its selections keeps its latest used.
  for (int n = 0; n < 4; ++n) {
    answers.Keep(0, selection("G", n), answer(1, 3));
    ASSERT_LE(answers.Bytes(), KeptAnswers::kBytes);
  }
  EXPECT_TRUE(answers.Find(0, selection("G", 3)));
  EXPECT_FALSE(answers.Find(0, selection("G", 0)));
  // One carried over a write, and over many unread.
  answers.Keep(0, selection("F", 0), answer(1, 1));
  const std::size_t count = answers.Count();
  for (int i = 1; i <= KeptAnswers::kUnreadWrites; ++i) answers.CarryForward(0, "F", 1, {1 + i, 1, 1}, {});
  EXPECT_EQ(answers.Count(), count);
  EXPECT_EQ(answers.Find(0, selection("F", 0))->state.count, 1 + KeptAnswers::kUnreadWrites) << "carried, and read";
  answers.CarryForward(0, "F", 2, {4 + KeptAnswers::kUnreadWrites, 1, 1}, {});
  EXPECT_FALSE(answers.Find(0, selection("F", 0))) << "after another's write between";
  answers.Keep(0, selection("F", 0), answer(1, 1));
  for (int i = 1; i <= KeptAnswers::kUnreadWrites + 1; ++i) answers.CarryForward(0, "F", 1, {1 + i, 1, 1}, {});
  EXPECT_FALSE(answers.Find(0, selection("F", 0))) << "carried over more writes than that unread";

  // The process's own: a store's answer let go of for room is read again, and kept again.
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) return;
  const auto store = OpenPostgresqlStore(schema->Conninfo());
  const Selection all{.collection = "C", .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("C/a", Map{{"startedAt", 1}}); });
  ReadViews(*store, all);
  ASSERT_TRUE(ReadViews(*store, all).wasKept);
  for (int c = 0; c < 100; ++c) KeptAnswers::OfProcess().Keep(1000, selection(fmt::format("E{}", c), 0), answer(1, 7));
  const ReadAnswer read = ReadViews(*store, all);
  EXPECT_FALSE(read.wasKept);
  EXPECT_EQ(read, ReadPlainly(*store, all));
  EXPECT_TRUE(ReadViews(*store, all).wasKept);
}

/// An answer carried forward over this process's writes grows with what they add to it, read after each as a device
/// reads its selection after each of its writes, and stays within the same bound as one kept from a read: no larger
/// than an eighth of it, and all of them together within it.
TEST(KeptAnswersTest, AnswersCarriedForwardOverWritesStayWithinTheBound) {
  KeptAnswers answers;
  const Selection all{.collection = "A", .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  answers.Keep(0, all, KeptAnswer::Of({1, 1, 1}, {}));
  const std::string padding(std::size_t{1} << 20, 'x');
  std::vector<std::string> paths;
  for (int i = 0; i < 100; ++i) paths.push_back(fmt::format("A/{:03}", i));
  std::size_t most = 0, largest = 0;
  for (int i = 0; i < 100; ++i) {
    const cloud::SharedText fields(cloud::Encode(Map{{"startedAt", i}, {"padding", padding}}));
    const std::array written{WrittenDocument{paths[i], fields, i + 1}};
    answers.CarryForward(0, "A", 1, {i + 2, i + 2, 1}, written);
    most = std::max(most, answers.Bytes());
    if (const auto kept = answers.Find(0, all)) largest = std::max(largest, kept->bytes);
  }
  EXPECT_LE(most, KeptAnswers::kBytes) << "all the answers kept";
  EXPECT_LE(largest, KeptAnswers::kBytes / 8) << "one answer";
}

/// An answer carried forward holds the documents that the selection takes after each write, and counts their bytes as
/// counting them anew does, through writes that add documents, grow and shrink them, move them out of the selection and
/// delete them.
TEST(KeptAnswersTest, AnAnswerCarriedForwardHoldsAndCountsWhatTheSelectionTakes) {
  const Selection all{.collection = "A", .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  std::shared_ptr<const KeptAnswer> kept = KeptAnswer::Of({0, 1, 1}, {});
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) paths.push_back(fmt::format("A/{}", i));
  std::set<std::string> taken;
  std::mt19937 random(7);
  for (int write = 1; write <= 300; ++write) {
    const std::size_t at = random() % paths.size();
    const int startedAt = static_cast<int>(random() % 5) - 1;  // Below 0 out of the selection.
    const bool isDelete = random() % 5 == 0;
    const Map keys = isDelete ? Map{} : Map{{"startedAt", startedAt}};
    const cloud::SharedText fields =
        isDelete
            ? cloud::SharedText()
            : cloud::SharedText(cloud::Encode(Map{{"startedAt", startedAt}, {"pad", std::string(random() % 99, 'x')}}));
    const std::array written{WrittenDocument{paths[at], fields, static_cast<std::int64_t>(at) + 1}};
    const std::array keyed{keys};
    kept = CarriedForward(all, *kept, {write, 1, 1}, written, keyed);
    ASSERT_TRUE(kept);
    if (isDelete || startedAt < 0) {
      taken.erase(paths[at]);
    } else {
      taken.insert(paths[at]);
    }
    std::set<std::string> held;
    for (const auto& document : *kept->documents) held.insert(document->path);
    ASSERT_EQ(held, taken) << write;
    ASSERT_EQ(kept->documents->size(), taken.size()) << write;
    ASSERT_EQ(kept->bytes, KeptAnswer::Of(kept->state, *kept->documents)->bytes) << write;
  }
}

/// A write whose text of a document cannot be read leaves no answer of its collection that it would have carried: a
/// kept answer is only ever dropped, never wrong, and the commit that carries it goes on.
TEST(KeptAnswersTest, AnAnswerCarriedOverADamagedTextGoes) {
  KeptAnswers answers;
  const Selection all{.collection = "A", .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  answers.Keep(0, all, KeptAnswer::Of({1, 1, 1}, {}));
  const cloud::SharedText damaged(std::string("{\"startedAt\": 1, \"pa"));
  const std::array written{WrittenDocument{"A/a", damaged, 1}};
  EXPECT_NO_THROW(answers.CarryForward(0, "A", 1, {2, 2, 1}, written));
  EXPECT_FALSE(answers.Find(0, all));
  EXPECT_EQ(answers.Count(), 0u);
}

/// A stretch moves on from a kept one where it begins within it and ends with it or after it, filtered the same ways
/// with operands of one kind; the part beyond begins where the kept one ends, taking nothing that it took.
TEST(KeptAnswersTest, AStretchMovesOnFromAKeptOneOnlyWhereTheyJoin) {
  using enum Comparison;
  const auto stretch = [](Value low, Value high, Comparison from = GreaterOrEqual, Comparison to = Less) {
    return Selection{.collection = "A", .filters = {{"t", from, std::move(low)}, {"t", to, std::move(high)}}};
  };
  const Selection kept = stretch(0, 7);
  struct Case {
    std::string_view name;
    Selection selection;
    std::optional<Selection> beyond;
  };
  const std::vector<Case> cases{
      {"a day on", stretch(1, 8), stretch(7, 8)},
      {"the same", stretch(0, 7), stretch(7, 7)},
      {"within", stretch(1, 6), std::nullopt},
      {"meeting it", stretch(7, 14), stretch(7, 14)},
      {"with a gap", stretch(8, 14), std::nullopt},
      {"a day back", stretch(-1, 6), std::nullopt},
      {"a double's stretch", stretch(0.5, 7.5), stretch(7, 7.5)},
      {"times", stretch(DateTime::FromUnixSeconds(1), DateTime::FromUnixSeconds(8)), std::nullopt},
      {"filtered otherwise", stretch(1, 8, Greater), std::nullopt},
      {"up to its end too", stretch(1, 8, GreaterOrEqual, LessOrEqual), std::nullopt},
      {"another collection", Selection{.collection = "B", .filters = stretch(1, 8).filters}, std::nullopt},
      {"limited", Selection{.collection = "A", .filters = stretch(1, 8).filters, .limit = 3}, std::nullopt},
      {"descending", Selection{.collection = "A", .filters = stretch(1, 8).filters, .descending = true}, std::nullopt},
      {"ordered by another field", Selection{.collection = "A", .filters = stretch(1, 8).filters, .orderBy = "u"},
       std::nullopt},
      {"a third filter",
       Selection{.collection = "A", .filters = {{"t", GreaterOrEqual, 1}, {"t", Less, 8}, {"t", Less, 9}}},
       std::nullopt},
      {"from below only", Selection{.collection = "A", .filters = {{"t", GreaterOrEqual, 1}}}, std::nullopt},
  };
  for (const Case& each : cases) {
    const std::optional<Selection> beyond = StretchBeyond(kept, each.selection, "t");
    ASSERT_EQ(beyond.has_value(), each.beyond.has_value()) << each.name;
    if (beyond)
      EXPECT_EQ(cloud::ToJson(cloud::ToValue(*beyond)), cloud::ToJson(cloud::ToValue(*each.beyond))) << each.name;
  }
  // One up to its end too goes on after it, not from it.
  const Selection upTo = stretch(0, 7, GreaterOrEqual, LessOrEqual);
  const std::optional<Selection> after = StretchBeyond(upTo, stretch(1, 8, GreaterOrEqual, LessOrEqual), "t");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->filters.front().comparison, Greater);
  EXPECT_FALSE(StretchBeyond(stretch(0, 7), stretch(1, 8), "u")) << "another field";
}

/// Writers and readers of many threads at once: each thread's own collection finds the answer that its last write
/// carried forward, and none once a write of another came between; a collection that all of them keep, carry and
/// forget at once ends with nothing kept once it is forgotten, and the whole stays within the bound throughout.
TEST(KeptAnswersTest, ThreadsAtOnceFindWhatTheirWritesLeftAndNothingStale) {
  KeptAnswers answers;
  const cloud::SharedText fields(cloud::Encode(Map{{"startedAt", 1}}));
  const auto all = [](std::string collection) {
    return Selection{.collection = std::move(collection),
                     .filters = {{"startedAt", Comparison::GreaterOrEqual, Value(0)}}};
  };
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const Selection own = all(fmt::format("T{}", t)), shared = all("S");
      for (std::int64_t i = 0; i < 400; ++i) {
        const std::string path = fmt::format("T{}/{}", t, i % 4);
        const std::array written{WrittenDocument{path, fields, i + 1}};
        answers.Keep(0, own, KeptAnswer::Of({3 * i, 1, 1}, {}));
        answers.CarryForward(0, own.collection, 1, {3 * i + 1, 1, 1}, written);
        const auto carried = answers.Find(0, own);
        if (!carried || carried->state.count != 3 * i + 1 || carried->documents->empty()) ++wrong;
        answers.CarryForward(0, own.collection, 1, {3 * i + 3, 1, 1}, written);
        if (answers.Find(0, own)) ++wrong;
        // The shared one, kept, carried, forgotten and read in whatever order the threads come.
        answers.Keep(0, shared, KeptAnswer::Of({i, 1, 1}, {}));
        if (i % 3 == 0) answers.CarryForward(0, "S", 1, {i + 1, 1, 1}, written);
        if (i % 7 == 0) answers.Forget(0, "S");
        answers.Find(0, shared);
        const std::array collections{std::string_view(own.collection), std::string_view("S")};
        answers.Hold(0, collections);
        if (answers.Bytes() > KeptAnswers::kBytes) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  answers.Forget(0, "S");
  EXPECT_FALSE(answers.Find(0, all("S")));
  EXPECT_EQ(answers.Count(), 0u) << "each thread's own went at its last write of another between";
}

/// What an answer kept holds beside its documents counts towards the bound too: its selection, whose operands a
/// device chooses, and which an answer of no documents holds all the same.
TEST(KeptAnswersTest, SelectionsOfAnswersWithNoDocumentsStayWithinTheBound) {
  KeptAnswers answers;
  const std::string operand(std::size_t{1} << 20, 'x');
  for (int c = 0; c < 100; ++c) {
    const Selection selection{.collection = fmt::format("UserData/u/C{}", c),
                              .filters = {{"status", Comparison::Equal, Value(operand)}}};
    answers.Keep(0, selection, KeptAnswer::Of({1, 1, 1}, {}));
  }
  // Each holds its selection, and so its operand, at least.
  EXPECT_LE(answers.Count() * operand.size(), KeptAnswers::kBytes) << answers.Count() << " answers kept";

  // As a device's read keeps one, in a collection of its own tree that it wrote once.
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) return;
  const auto store = OpenPostgresqlStore(schema->Conninfo());
  const std::size_t before = KeptAnswers::OfProcess().Count(), bytesBefore = KeptAnswers::OfProcess().Bytes();
  for (int c = 0; c < 3; ++c) {
    const std::string collection = fmt::format("UserData/u/D{}", c);
    store->Transact(Store::Mode::Write, [&] { store->PutDocument(collection + "/a", Map{{"status", "Success"}}); });
    const ReadAnswer read =
        ReadViews(*store, {.collection = collection, .filters = {{"status", Comparison::Equal, Value(operand)}}});
    EXPECT_TRUE(read.documents.empty());
  }
  EXPECT_EQ(KeptAnswers::OfProcess().Count(), before + 3) << "kept, with no documents";
  EXPECT_GE(KeptAnswers::OfProcess().Bytes(), bytesBefore + 3 * operand.size()) << "what they hold, as counted";
}

/// A set emptied gives its nodes to the stock, and one filled after it takes them again rather than new ones; past the
/// stock's bound they come from the allocator and go back to it.
TEST(StoredTextsTest, RecycledNodesAreTakenAgainWithinTheirBound) {
  RecycledNodes nodes;
  RecycledSet<std::string_view> set{FromRecycled<void>(nodes)};
  const auto addresses = [&] {
    std::set<const void*> places;
    for (const std::string_view& key : set) places.insert(&key);
    return places;
  };
  const std::vector<std::string> keys = {"c", "a", "b", "d"};
  for (const std::string& key : keys) set.insert(key);
  const std::set<const void*> first = addresses();
  set.clear();
  for (const std::string& key : keys) set.insert(key);
  EXPECT_EQ(addresses(), first);
  EXPECT_EQ(std::vector<std::string_view>(set.begin(), set.end()), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  // More than the stock keeps, emptied and filled again: all of them stay good, as the allocator's own.
  std::vector<std::string> many;
  for (std::size_t i = 0; i < 3 * RecycledNodes::kKept; ++i) many.push_back(fmt::format("{:04}", i));
  for (int round = 0; round < 3; ++round) {
    set.clear();
    for (const std::string& key : many) set.insert(key);
    ASSERT_EQ(set.size(), many.size());
    EXPECT_EQ(*set.begin(), many.front());
  }
  // A block of another size passes through to the allocator, both ways.
  void* other = nodes.Take(3 * sizeof(void*));
  nodes.Give(other, 3 * sizeof(void*));
}

/// The caches' visit of one call's keys takes each shard's lock once, for all its keys in their order, and passes an
/// empty shard by; shards numbered past 63 are visited the same.
TEST(StoredTextsTest, EachByShardVisitsEachKeyOnceUnderItsShardsLock) {
  struct Lock {
    bool isHeld = false;
    int taken = 0;
    void lock() { isHeld = true, ++taken; }
    void unlock() { isHeld = false; }
  };
  for (const std::size_t base : {std::size_t{0}, std::size_t{62}}) {
    SCOPED_TRACE(base);
    const std::vector<std::size_t> shardOf = {base + 3, base + 1, base + 3, base, base + 1, base + 3, base + 2};
    std::vector<Lock> locks(base + 4);
    std::vector<std::size_t> visited;
    EachByShard(
        shardOf, [&](std::size_t shard) -> Lock& { return locks[shard]; },
        [&](std::size_t i) {
          EXPECT_TRUE(locks[shardOf[i]].isHeld) << i;
          visited.push_back(i);
        },
        [&](std::size_t shard) { return shard == base + 1; });
    EXPECT_EQ(visited, (std::vector<std::size_t>{0, 2, 5, 3, 6}));
    EXPECT_EQ(locks[base].taken + locks[base + 1].taken + locks[base + 2].taken + locks[base + 3].taken, 3);
    EXPECT_EQ(locks[base + 3].taken, 1);
    EXPECT_EQ(locks[base + 1].taken, 0) << "empty";
  }
}

/// What the PostgreSQL stores of a process keep of the documents they wrote stays within its bounds across its shards,
/// the longest unused of a shard going first, and each database's apart; a text larger than a shard's share is let go
/// of, so that writers ask for it.
TEST(StoredTextsTest, KeepsTheLatestUsedOfEachDatabaseWithinItsBound) {
  StoredTexts texts;
  const std::uint32_t one = texts.NumberOf("one"), two = texts.NumberOf("two");
  ASSERT_EQ(texts.NumberOf("one"), one);
  const auto text = [](int i) { return cloud::SharedText(fmt::format("{:01024}", i)); };
  texts.Keep(one, "A/0", {1, 1, 1, text(0)});
  texts.Keep(one, "A/small", {1, 1, 1, cloud::SharedText(std::string("{}"))});
  EXPECT_TRUE(texts.Find(one, "A/small")) << "however small";
  texts.Keep(one, "A/small", {});
  EXPECT_FALSE(texts.Find(one, "A/small")) << "forgotten";
  EXPECT_FALSE(texts.Find(two, "A/0")) << "another database's";
  // A transaction's documents, most of one account's tree and some of others, each found as kept, in the order asked.
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i) paths.push_back(i % 4 == 3 ? fmt::format("B/{}", i) : fmt::format("UserData/u/C/{}", i));
  std::vector<std::pair<std::string_view, StoredText>> batch;
  for (int i = 0; i < 40; ++i) batch.emplace_back(paths[i], StoredText{i, 1, 1, text(i)});
  EXPECT_TRUE(texts.Keep(one, std::move(batch)).empty());
  std::vector<std::string_view> asked(paths.rbegin(), paths.rend());
  asked.insert(asked.begin() + 5, "UserData/u/C/missing");
  const auto found = texts.Find(one, asked);
  ASSERT_EQ(found.size(), asked.size());
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto kept = std::ranges::find(paths, asked[i]);
    if (kept == paths.end()) {
      EXPECT_FALSE(found[i]) << asked[i];
    } else {
      ASSERT_TRUE(found[i]) << asked[i];
      EXPECT_EQ(found[i]->id, kept - paths.begin()) << asked[i];
    }
  }
  EXPECT_FALSE(texts.Find(two, std::span(asked))[0]) << "another database's";
  // Past its bound of count: those used last stay, the one used all along among them.
  std::size_t letGo = 0;
  const std::size_t before = texts.Count();
  for (int i = 1; i <= 3 * static_cast<int>(StoredTexts::kCount); ++i) {
    letGo += texts.Keep(one, fmt::format("A/{}", i), {i, 1, 1, text(i)}).size();
    if (i % 100 == 0) {
      ASSERT_TRUE(texts.Find(one, "A/1"));
      ASSERT_LE(texts.Count(), StoredTexts::kCount);
    }
  }
  EXPECT_EQ(letGo + texts.Count(), before + 3 * StoredTexts::kCount) << "each let go of is told";
  EXPECT_TRUE(texts.Find(one, "A/1"));
  EXPECT_FALSE(texts.Find(one, "A/2"));
  EXPECT_EQ(*texts.Find(one, "A/24576")->text, *text(24576));
  texts.Keep(two, "A/1", {7, 2, 3, text(-1)});
  EXPECT_EQ(texts.Find(two, "A/1")->id, 7);
  EXPECT_EQ(texts.Find(one, "A/1")->id, 1);
  // Past its bound of bytes.
  const cloud::SharedText large(std::string(std::size_t{1} << 20, 'x'));
  for (int i = 0; i < 300; ++i) {
    texts.Keep(one, fmt::format("L/{}", i), {i, 1, 1, large});
    ASSERT_LE(texts.Bytes(), StoredTexts::kBytes);
  }
  EXPECT_TRUE(texts.Find(one, "L/299"));
  EXPECT_FALSE(texts.Find(one, "L/0"));
  const StoredTexts::LetGo tooLarge =
      texts.Keep(one, "L/299", {1, 1, 1, cloud::SharedText(std::string(std::size_t{40} << 20, 'x'))});
  EXPECT_FALSE(texts.Find(one, "L/299")) << "larger than a shard may hold, and not the text before it either";
  EXPECT_EQ(tooLarge, (StoredTexts::LetGo{{one, "L/299"}}));
  EXPECT_LE(texts.Bytes(), StoredTexts::kBytes);

  // Writers of many threads at once, each finding what it kept last.
  std::vector<std::thread> threads;
  std::atomic<int> wrong = 0;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const std::string path = fmt::format("T{}/{}", t, i % 8);
        texts.Keep(two, path, {i, 1, 1, text(i)});
        const auto found = texts.Find(two, std::array{std::string_view(path)});
        if (!found[0] || found[0]->id != i) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(texts.Count(), StoredTexts::kCount);
}

/// The documents found stored of which the process keeps no text stay within their count across the shards, each
/// shard forgetting its older half first, and each database's apart; writers of many threads at once each find what
/// they added until they erase it.
TEST(UnkeptDocumentsTest, HoldTheirCountAcrossTheShardsTheOlderGoingFirst) {
  UnkeptDocuments unkept;
  const auto path = [](int i) { return fmt::format("UserData/u{}/Statistics/Days", i); };
  const auto contains = [&](std::uint32_t database, const std::string& one) {
    return unkept.ContainsAny(database, std::array{std::string_view(one)});
  };
  EXPECT_FALSE(contains(0, path(0)));
  const std::array added{std::string_view("A/a"), std::string_view("A/b")};
  unkept.Add(0, added);
  EXPECT_TRUE(unkept.ContainsAny(0, std::array{std::string_view("A/x"), std::string_view("A/b")}));
  EXPECT_FALSE(contains(1, "A/a")) << "another database's";
  unkept.Erase(0, std::array{std::string_view("A/a")});
  EXPECT_FALSE(contains(0, "A/a"));
  EXPECT_TRUE(contains(0, "A/b"));
  const std::vector<std::pair<std::uint32_t, std::string>> letGo{{1, "A/a"}, {2, "A/c"}};
  unkept.Add(letGo);
  EXPECT_TRUE(contains(1, "A/a"));
  EXPECT_FALSE(contains(0, "A/c"));

  const int count = static_cast<int>(UnkeptDocuments::kCount);
  for (int i = 0; i < 3 * count; ++i) {
    const std::string one = path(i);
    unkept.Add(0, std::array{std::string_view(one)});
    // One added again keeps its place, though it came first.
    if (i % 1000 == 0) unkept.Add(0, std::array{std::string_view("A/b")});
    if (i % 1000 == 0) ASSERT_LE(unkept.Count(), UnkeptDocuments::kCount);
  }
  EXPECT_LE(unkept.Count(), UnkeptDocuments::kCount);
  EXPECT_TRUE(contains(0, "A/b"));
  int first = 0, last = 0;
  for (int i = 0; i < 1000; ++i) {
    first += contains(0, path(i));
    last += contains(0, path(3 * count - 1 - i));
  }
  EXPECT_EQ(first, 0) << "the first added went";
  EXPECT_EQ(last, 1000) << "the last added stay";

  // Many threads at once, each adding its own and erasing every other one of them, while asking after others'.
  UnkeptDocuments many;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        const std::string own = fmt::format("T{}/{}", t, i), other = fmt::format("T{}/{}", (t + 1) % 8, i);
        many.Add(0, std::array{std::string_view(own)});
        many.ContainsAny(0, std::array{std::string_view(other)});
        if (i % 2 == 1) many.Erase(0, std::array{std::string_view(own)});
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  int wrong = 0;
  for (int t = 0; t < 8; ++t) {
    for (int i = 0; i < 500; ++i) {
      const std::string own = fmt::format("T{}/{}", t, i);
      wrong += many.ContainsAny(0, std::array{std::string_view(own)}) != (i % 2 == 0);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(many.Count(), 8u * 250);
}

/// A file of the version that kept every document whole opens and reads the same, and then holds documents whole and
/// in pieces side by side, as two processes on it write them: each read gives what was last written, whether it grew
/// into pieces, shrank out of them or went.
TEST(KnownTextsTest, GivesATextOnlyAtItsCountOfWritesAndKeepsTheLatestUsedWithinItsBound) {
  KnownTexts texts(1024);
  const auto text = [](int i) {
    return cloud::SharedText(std::string(std::size_t{1} << 20, static_cast<char>('a' + i % 26)));
  };
  const cloud::SharedText first = text(0);
  texts.Keep("A/0", 3, first);
  texts.Keep("A/small", 1, cloud::SharedText(std::string("{}")));
  EXPECT_TRUE(texts.Find("A/0", 3).IsSame(first));
  EXPECT_FALSE(texts.Find("A/0", 4)) << "written since";
  EXPECT_FALSE(texts.Find("A/small", 1)) << "too small to keep";
  // With the pieces as committed, which come with the text at its count of writes only.
  texts.Keep("A/0", 4, text(4), {{1, 11, 1 << 19}, {2, 22, 1 << 19}});
  EXPECT_FALSE(texts.Find("A/0", 3));
  std::vector<cloud::StoredPiece> pieces;
  EXPECT_EQ(*texts.Find("A/0", 4, &pieces), *text(4));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1].place, 2);
  EXPECT_EQ(pieces[1].hash, 22);
  texts.Keep("A/read", 1, text(1));
  EXPECT_TRUE(texts.Find("A/read", 1, &pieces));
  EXPECT_TRUE(pieces.empty()) << "a text as read comes without its pieces";
  // Past 32 MiB: those used last stay, the one just used among them.
  for (int i = 1; i <= 40; ++i) {
    texts.Keep(fmt::format("A/{}", i), 1, text(i));
    ASSERT_TRUE(texts.Find("A/0", 4)) << i;
  }
  EXPECT_FALSE(texts.Find("A/1", 1));
  EXPECT_TRUE(texts.Find("A/40", 1));
}

TEST(SqliteStoreTest, AFileOfWholeDocumentsReadsTheSameAndThenKeepsLargeOnesInPieces) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const auto large = [](int length, int seed) {
    Map fields;
    for (int i = 0; i < length; ++i) fields[fmt::format("p{:04}", i)] = Value(seed * 1000 + i);
    return fields;
  };
  std::map<std::string, Map> written{
      {"Docs/small", Map{{"a", 1}}}, {"Docs/large", large(2000, 1)}, {"Docs/other", large(1500, 2)}};
  OpenSqliteStore(file);
  {
    // As the version before pieces wrote them.
    sqlite::Database old(file, sqlite::Durability::Full);
    old.ExecuteScript("DROP TABLE document_pieces; PRAGMA user_version = 3;");
    for (const auto& [path, fields] : written) {
      ASSERT_EQ(cloud::Encode(fields).size() >= (8 << 10), path != "Docs/small");
      old.Execute("INSERT INTO documents (path, collection, fields) VALUES (?, 'Docs', ?)",
                  {path, cloud::Encode(fields)});
    }
  }
  const std::unique_ptr<Store> one = OpenSqliteStore(file), two = OpenSqliteStore(file);
  const auto expectWritten = [&](Store& store) {
    store.Transact(Store::Mode::Read, [&] {
      for (const auto& [path, fields] : written) {
        EXPECT_EQ(store.GetEncodedDocument(path), cloud::Encode(fields)) << path;
        EXPECT_EQ(store.GetDocument(path).value().fields, fields) << path;
      }
    });
    EXPECT_EQ(Find(store, {"Docs"}).size(), written.size());
  };
  expectWritten(*one), expectWritten(*two);

  const auto put = [&](Store& store, const std::string& path, std::optional<Map> fields) {
    store.Transact(Store::Mode::Write, [&] { store.PutDocument(path, fields); });
    if (fields) {
      written[path] = *fields;
    } else {
      written.erase(path);
    }
    expectWritten(*one), expectWritten(*two);
  };
  put(*one, "Docs/large", large(2100, 1));  // Into pieces, beside a large one still whole.
  sqlite::Database check(file, sqlite::Durability::Full);
  EXPECT_GT(check.QueryInt("SELECT count(*) FROM document_pieces WHERE path = 'Docs/large'"), 1);
  put(*two, "Docs/large", large(2100, 3));  // By the other process, which never read it in pieces.
  put(*one, "Docs/small", large(1200, 4));  // Grows past the bound.
  put(*two, "Docs/large", large(30, 5));    // Shrinks below it.
  put(*one, "Docs/large", large(2500, 6));
  put(*two, "Docs/small", std::nullopt);
  put(*one, "Docs/large", std::nullopt);
  EXPECT_EQ(check.QueryInt("SELECT count(*) FROM document_pieces"), 0);
  EXPECT_EQ(check.QueryInt("PRAGMA user_version"), 4);
}

/// A new file takes small pages; one made with SQLite's own keeps them, and documents that fill several pages of
/// either read back as written.
TEST(SqliteStoreTest, ANewFileTakesSmallPagesAndAnOlderOneKeepsItsOwn) {
  const TemporaryFolder folder;
  const auto pageSize = [](const std::filesystem::path& file) {
    return sqlite::Database(file, sqlite::Durability::Full).QueryInt("PRAGMA page_size");
  };
  const std::filesystem::path fresh = folder.Path() / "fresh.db", older = folder.Path() / "older.db";
  // As a version before this one made its files.
  sqlite::Database(older, sqlite::Durability::Full, 4096).ExecuteScript("CREATE TABLE made (x)");
  for (const auto& [file, expected] : {std::pair{fresh, 2048}, std::pair{older, 4096}}) {
    std::map<std::string, Map> written;
    for (const int length : {1, 60, 400, 1200}) {
      Map fields;
      for (int i = 0; i < length; ++i) fields[fmt::format("f{:04}", i)] = Value(length * 10000 + i);
      written[fmt::format("Docs/d{}", length)] = std::move(fields);
    }
    {
      const std::unique_ptr<Store> store = OpenSqliteStore(file);
      store->Transact(Store::Mode::Write, [&] {
        for (const auto& [path, fields] : written) store->PutDocument(path, fields);
      });
    }
    EXPECT_EQ(pageSize(file), expected) << file;
    const std::unique_ptr<Store> store = OpenSqliteStore(file);
    store->Transact(Store::Mode::Read, [&] {
      for (const auto& [path, fields] : written) EXPECT_EQ(store->GetDocument(path).value().fields, fields) << path;
      EXPECT_TRUE(store->CheckIntegrity().empty());
    });
  }
  EXPECT_THROW(sqlite::Database({}, sqlite::Durability::Full, 3000), sqlite::DatabaseError);
}

/// The stores of one process on a file write through one connection, one transaction at a time in turn: threads, each
/// with a store of its own, grow large documents of their own in the middle and read them in the same transaction and
/// in the next, and a store opened afterwards finds every write.
TEST(SqliteStoreTest, StoresOfOneFileWriteSideBySideAndReadWhatWasWritten) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  OpenSqliteStore(file);
  constexpr int kThreads = 6, kRounds = 40;
  std::vector<Map> written(kThreads);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      const std::unique_ptr<Store> store = OpenSqliteStore(file);
      const std::string path = fmt::format("Docs/d{}", thread);
      Map& fields = written[thread];
      for (int round = 0; round < kRounds; ++round) {
        const std::string before = round > 0 ? cloud::Encode(fields) : "";
        for (int i = 0; i < 40; ++i) fields[fmt::format("f{:02}_{:03}", i, round)] = Value(thread * 10000 + round);
        store->Transact(Store::Mode::Write, [&] {
          EXPECT_TRUE(store->GetEncodedDocument(path).value_or("") == before) << path << " in round " << round;
          store->PutDocument(path, fields);
        });
        store->Transact(Store::Mode::Read, [&] {
          EXPECT_TRUE(store->GetEncodedDocument(path) == cloud::Encode(fields)) << path << " in round " << round;
        });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::unique_ptr<Store> fresh = OpenSqliteStore(file);
  fresh->Transact(Store::Mode::Read, [&] {
    for (int thread = 0; thread < kThreads; ++thread) {
      EXPECT_TRUE(fresh->GetDocument(fmt::format("Docs/d{}", thread)).value().fields == written[thread]) << thread;
    }
    EXPECT_TRUE(fresh->CheckIntegrity().empty());
  });
}

/// A connection writes a large document against the pieces that it last read or wrote only while they are still what
/// is stored: not after a transaction that wrote it was rolled back, nor after another connection wrote it. Each text
/// shares most of its pieces with the one before, so that a piece kept from the wrong text would show.
TEST(SqliteStoreTest, ALargeDocumentIsWrittenAgainstWhatIsStoredAfterARollbackOrAnotherWriter) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const std::unique_ptr<Store> one = OpenSqliteStore(file), two = OpenSqliteStore(file);
  Map fields;
  for (int i = 0; i < 2000; ++i) fields[fmt::format("p{:04}", i)] = Value(i);
  const auto changed = [&](int from, int to, int seed) {
    for (int i = from; i < to; ++i) fields[fmt::format("p{:04}", i)] = Value(seed * 10000 + i);
    return fields;
  };
  const std::string path = "Docs/large";
  std::string stored;
  const auto put = [&](Store& store, const Map& next) {
    store.Transact(Store::Mode::Write, [&] {
      EXPECT_EQ(store.GetEncodedDocument(path).value_or(""), stored);
      store.PutDocument(path, next);
    });
    stored = cloud::Encode(next);
  };
  // As read by the two, and by a connection that knows nothing of it.
  const auto expectStored = [&](const char* after) {
    const std::unique_ptr<Store> fresh = OpenSqliteStore(file);
    for (Store* store : {one.get(), two.get(), fresh.get()}) {
      store->Transact(Store::Mode::Read, [&] { EXPECT_EQ(store->GetEncodedDocument(path), stored) << after; });
    }
    EXPECT_TRUE(fresh->CheckIntegrity().empty()) << after;
  };
  put(*one, changed(0, 0, 0));
  put(*one, changed(1900, 2000, 1));
  expectStored("two writes of one connection");

  struct Undo {};
  EXPECT_THROW(one->Transact(Store::Mode::Write,
                             [&] {
                               one->PutDocument(path, changed(0, 1000, 2));
                               EXPECT_EQ(one->GetEncodedDocument(path), cloud::Encode(fields));
                               throw Undo{};
                             }),
               Undo);
  expectStored("a write rolled back");
  put(*one, changed(1900, 2000, 3));  // Its first half is the one rolled back, not the one stored.
  expectStored("a write after the rollback");

  const Map known = fields;
  put(*two, changed(0, 1000, 4));
  fields = known;
  put(*one, changed(1900, 2000, 5));  // Its first half is the one that this connection knew, not the other's.
  expectStored("a write after another connection's");
  one->Transact(Store::Mode::Write, [&] { one->PutDocument(path, std::nullopt); });
  stored.clear();
  put(*one, changed(1900, 2000, 6));
  expectStored("a write after erasing");
}

/// A write is done first on a snapshot, beside the other writers, and then checked and made in the one writer's turn.
/// When another writer changes what it read in between (a document, one found missing, one of several, a collection, a
/// count of writes, a session's token, an account, a device's receipt, or the id that its new document was to take), it
/// is done again in the turn and ends as if it had come after that writer; otherwise, also when a write done in the
/// turn makes a document meanwhile, it is done once.
TEST(SqliteStoreTest, AWriteWhoseReadAnotherWriterChangedMeanwhileIsDoneAgainAsIfAfterIt) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const std::unique_ptr<Store> store = OpenSqliteStore(file), other = OpenSqliteStore(file);
  sqlite::Database elsewhere(file, sqlite::Durability::Full);
  other->Transact(Store::Mode::Write, [&] {
    other->PutAccount({.id = "u1"});
    other->PutToken({.hash = "h", .accountId = "u1"});
    other->PutDocument("C/read", Map{{"n", 1}});
    other->PutDocument("C/a\"b\\c", Map{{"n", 2}});
    other->PutDocument("C/\x01z", Map{{"n", 3}});
  });
  struct Case {
    const char* read;
    std::function<std::int64_t()> readIt;  ///< What the transaction makes of what it reads.
    /// By the other writer, between the snapshot and the turn; given the sequence of the transaction's new document.
    std::function<void(std::int64_t)> change;
    bool isConflict = true;
    std::function<void()> before = [] {};
  };
  const auto count = [&](const char* path) {
    const auto document = store->GetDocument(path);
    return document ? document->fields.at("n").AsInt() : 0;
  };
  const auto put = [&](const char* path, int n) {
    other->Transact(Store::Mode::Write, [&] { other->PutDocument(path, Map{{"n", n}}); });
  };
  const auto receipt = [&] { return std::int64_t{store->PutReceipt("u1", "device", "w1")}; };
  const std::vector<Case> cases{
      {"a document", [&] { return count("C/read"); }, [&](auto) { put("C/read", 10); }},
      {"a missing document", [&] { return count("C/missing"); }, [&](auto) { put("C/missing", 20); }},
      // The last of several, whose paths the turn's checks must spell as they are.
      {"one of several documents", [&] { return count("C/read") + count("C/a\"b\\c") + count("C/\x01z"); },
       [&](auto) { put("C/\x01z", 40); }},
      {"a collection", [&] { return static_cast<std::int64_t>(store->FindDocuments({"D"}).size()); },
       [&](auto) { put("D/new", 1); }},
      {"a count of writes", [&] { return store->Version("C/read"); }, [&](auto) { put("C/read", 30); }},
      {"a token", [&] { return std::int64_t{store->GetToken("h").has_value()}; },
       [&](auto) { other->Transact(Store::Mode::Write, [&] { other->EraseToken("h"); }); }},
      {"an account", [&] { return std::int64_t{store->GetAccount("u1").value().failedSignIns}; },
       [&](auto) {
         other->Transact(Store::Mode::Write, [&] { other->PutAccount({.id = "u1", .failedSignIns = 3}); });
       }},
      {"a receipt", receipt,
       [&](auto) { other->Transact(Store::Mode::Write, [&] { other->PutReceipt("u1", "device", "w1"); }); }},
      {"a new document's id", [] { return 0; },
       [&](std::int64_t sequence) {
         elsewhere.Execute("INSERT INTO documents (id, path, collection, fields) VALUES (?, 'E/theirs', 'E', '{}')",
                           {sequence});
       }},
      // Which takes an id other than the one taken on the snapshot.
      {"no document's id, where a write done in the turn makes one", [] { return 0; },
       [&](auto) {
         other->Transact(Store::Mode::Write, [&] {
           other->PutFile("f", "x");
           other->PutDocument("E/theirs", Map{});
         });
       },
       false,
       // So that the snapshot's next id is the one that SQLite would give next.
       [&] {
         elsewhere.Execute(
             "INSERT INTO documents (id, path, collection, fields) SELECT max(id) + 100, 'F/far', 'F', '{}' FROM "
             "documents");
       }},
  };
  for (const bool isChanged : {false, true}) {
    for (const Case& each : cases) {
      SCOPED_TRACE(fmt::format("{}{}", each.read, isChanged ? ", changed" : ""));
      int runs = 0;
      std::int64_t read = 0, sequence = 0, writes = 0;
      store->Transact(Store::Mode::Read, [&] { writes = store->Version("E/mine"); });
      each.before();
      store->Transact(Store::Mode::Write, [&] {
        ++runs;
        read = each.readIt();
        store->PutDocument("R/result", Map{{"n", read}});
        store->PutDocument("E/mine", Map{{"n", 1}});
        sequence = store->GetDocument("E/mine").value().sequence;
        const cloud::EncodedDocument stored = store->GetStoredEncodedDocument("E/mine").value();
        EXPECT_EQ(stored.fields, cloud::Encode(Map{{"n", 1}}));
        EXPECT_EQ(stored.sequence, sequence);
        if (isChanged && runs == 1) each.change(sequence);
      });
      EXPECT_EQ(runs, isChanged && each.isConflict ? 2 : 1);
      // As a transaction after the other writer's would have read it; a receipt is by then a repeat.
      std::int64_t expected = std::string_view(each.read) == "a receipt" ? !isChanged : 0;
      if (std::string_view(each.read) != "a receipt")
        store->Transact(Store::Mode::Read, [&] { expected = each.readIt(); });
      EXPECT_EQ(read, expected);
      store->Transact(Store::Mode::Read, [&] {
        EXPECT_EQ(store->GetDocument("R/result").value().fields.at("n").AsInt(), expected);
        EXPECT_EQ(store->GetDocument("E/mine").value().sequence, sequence);
        EXPECT_EQ(store->Version("E/mine"), writes + 1);
      });
      other->Transact(Store::Mode::Write, [&] {
        other->PutDocument("E/mine", std::nullopt);
        other->PutReceipt("u1", "device", "");
      });
      elsewhere.Execute("DELETE FROM documents WHERE path IN ('E/theirs', 'F/far')");
    }
  }
  store->Transact(Store::Mode::Read, [&] { EXPECT_TRUE(store->CheckIntegrity().empty()); });
}

/// A write on a snapshot knows from it how its document's row is stored, and so writes it in its turn: out of its
/// pieces and out of its place in the index when it changes, as any write.
TEST(SqliteStoreTest, AWriteOnASnapshotLeavesTheIndexAndThePiecesAsAnyWrite) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const std::unique_ptr<Store> store = OpenSqliteStore(file);
  Map large{{"status", "Old"}};
  for (int i = 0; i < 2000; ++i) large[fmt::format("p{:04}", i)] = Value(i);
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("C/d", large); });
  sqlite::Database check(file, sqlite::Durability::Full);
  ASSERT_GT(check.QueryInt("SELECT count(*) FROM document_pieces WHERE path = 'C/d'"), 1);
  int runs = 0;
  store->Transact(Store::Mode::Write, [&] {
    ++runs;
    ASSERT_TRUE(store->GetDocument("C/d"));
    store->PutDocument("C/d", Map{{"status", "New"}});
  });
  EXPECT_EQ(runs, 1) << "done on the snapshot";
  EXPECT_EQ(check.QueryInt("SELECT count(*) FROM document_pieces"), 0);
  // Read through the index alone, which holds the one key that the selection needs.
  for (const char* status : {"Old", "New"}) {
    const Selection selection{.collection = "C", .filters = {{"status", Comparison::Equal, status}}};
    EXPECT_EQ(FindEncoded(*store, selection).size(), std::string_view(status) == "New" ? 1u : 0u) << status;
  }
}

/// A write on a snapshot reads a large document as its snapshot has it, also where another writer of the process
/// committed a new text of it after the snapshot began: the texts that the writers know go by their counts of writes.
TEST(SqliteStoreTest, AWriteOnASnapshotReadsALargeDocumentAsItsSnapshotHasItThoughAnotherWriterChangedItSince) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const std::unique_ptr<Store> store = OpenSqliteStore(file), other = OpenSqliteStore(file);
  // Some 20 KB, stored in pieces.
  const auto large = [](int n) {
    Map fields;
    for (int i = 0; i < 400; ++i) fields[fmt::format("f{:03}", i)] = fmt::format("{:0>40}", n);
    return fields;
  };
  other->Transact(Store::Mode::Write, [&] {
    other->PutDocument("L/large", large(1));
    other->PutDocument("L/small", Map{{"n", 1}});
  });
  std::vector<std::string> read;
  store->Transact(Store::Mode::Write, [&] {
    // The snapshot begins with the first read.
    ASSERT_TRUE(store->GetDocument("L/small"));
    if (read.empty()) other->Transact(Store::Mode::Write, [&] { other->PutDocument("L/large", large(2)); });
    read.push_back(*store->GetEncodedDocument("L/large"));
  });
  ASSERT_EQ(read.size(), 1u) << "a write that writes nothing needs no turn";
  EXPECT_EQ(read[0], cloud::Encode(large(1)));
  store->Transact(Store::Mode::Write,
                  [&] { EXPECT_EQ(*store->GetEncodedDocument("L/large"), cloud::Encode(large(2))); });
}

/// The writer's commits leave copying the log into the file to a thread of their own, and however many come, the log
/// stays within a bound: three thousand pages and a commit's, not all that was ever committed. All of it reads back,
/// from the file while the writer still works and from the file alone once it has closed, which is sound.
TEST(SqliteStoreTest, TheLogIsCopiedIntoTheFileBesideTheCommitsAndStaysBounded) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db", log = folder.Path() / "backend.db-wal";
  constexpr int kWrites = 300;
  // In pieces, each of its own bytes: 80 KB, some 40 pages of 2 KiB in the log a commit, 24 MB in all.
  const auto document = [](int write) {
    Map fields;
    for (int i = 0; i < 300; ++i) fields[fmt::format("p{:03}", i)] = fmt::format("{:0>250}", write * 1000 + i);
    return fields;
  };
  const std::uintmax_t written = kWrites * cloud::Encode(document(0)).size();
  std::uintmax_t longestLog = 0;
  {
    const std::unique_ptr<Store> store = OpenSqliteStore(file);
    for (int write = 0; write < kWrites; ++write) {
      store->Transact(Store::Mode::Write, [&] { store->PutDocument(fmt::format("Docs/d{}", write), document(write)); });
      longestLog = std::max(longestLog, std::filesystem::file_size(log));
    }
    const std::unique_ptr<Store> reader = OpenSqliteStore(file);
    reader->Transact(Store::Mode::Read, [&] {
      for (int write = 0; write < kWrites; write += 37) {
        EXPECT_TRUE(reader->GetDocument(fmt::format("Docs/d{}", write)).value().fields == document(write)) << write;
      }
    });
  }
  // The bound is in bytes: 3,000 pages of 4 KiB.
  constexpr std::uintmax_t kPageInLog = 4096 + 24, kMostPages = 3000 + 100;
  EXPECT_LT(longestLog, kMostPages * kPageInLog);
  EXPECT_GT(written, 3 * kMostPages * kPageInLog / 2) << "more than the bound";
  EXPECT_GT(std::filesystem::file_size(file), written) << "copied into the file";
  EXPECT_FALSE(std::filesystem::exists(log));
  const std::unique_ptr<Store> fresh = OpenSqliteStore(file);
  fresh->Transact(Store::Mode::Read, [&] {
    EXPECT_TRUE(fresh->GetDocument(fmt::format("Docs/d{}", kWrites - 1)).value().fields == document(kWrites - 1));
    EXPECT_EQ(fresh->FindDocuments({"Docs"}).size(), static_cast<std::size_t>(kWrites));
    EXPECT_TRUE(fresh->CheckIntegrity().empty());
  });
}

/// The number of times a log has started over, from its header: its checkpoint count, big-endian after the magic
/// number, the format's version and the page size. A log that starts over is given a new header with the count one
/// higher at its next commit. 0 while there is no log.
std::uint32_t LogStarts(const std::filesystem::path& log) {
  std::ifstream file(log, std::ios::binary);
  unsigned char header[16] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  return std::uint32_t{header[12]} << 24 | std::uint32_t{header[13]} << 16 | std::uint32_t{header[14]} << 8 |
         std::uint32_t{header[15]};
}

/// Readers that never pause, as a server's backends under load, leave no moment without a reader in the log: the log
/// still starts over while the commits come, and nothing of theirs or of the file is lost meanwhile. Told by the log's
/// header, not by its length: how long the log grows between two starts depends on how soon the readers end, which a
/// busy machine moves.
TEST(SqliteStoreTest, TheLogStartsOverWhileReadersNeverPause) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db", log = folder.Path() / "backend.db-wal";
  constexpr int kReaders = 6, kDocuments = 30;
  const auto fields = [](int write) {
    Map result;
    for (int i = 0; i < 6; ++i) result[fmt::format("f{}", i)] = fmt::format("{:0>200}", write * 10 + i);
    return result;
  };
  const std::unique_ptr<Store> store = OpenSqliteStore(file);
  store->Transact(Store::Mode::Write, [&] {
    for (int i = 0; i < kDocuments; ++i) store->PutDocument(fmt::format("Read/d{}", i), fields(i));
  });
  std::atomic<bool> done = false;
  std::atomic<int> reads = 0;
  std::vector<std::jthread> readers;
  for (int reader = 0; reader < kReaders; ++reader) {
    readers.emplace_back([&] {
      const std::unique_ptr<Store> own = OpenSqliteStore(file);
      while (!done) {
        // Each stays a while in its read, so that the readers overlap and the log always has one.
        own->Transact(Store::Mode::Read, [&] {
          EXPECT_EQ(own->FindDocuments({"Read"}).size(), std::size_t{kDocuments});
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ++reads;
      }
    });
  }
  while (reads < kReaders) std::this_thread::yield();
  // Commits of a few pages each, many times the length at which the log is due to start over in all.
  const std::uint32_t startsBefore = LogStarts(log);
  std::uintmax_t longestLog = 0;
  for (int write = 0; write < 4000; ++write) {
    store->Transact(Store::Mode::Write, [&] {
      for (int i = 0; i < 4; ++i) store->PutDocument(fmt::format("W{}/d{}", i, write), fields(write));
    });
    if (write % 50 == 0) longestLog = std::max(longestLog, std::filesystem::file_size(log));
  }
  const std::uint32_t startsAfter = LogStarts(log);
  done = true;
  readers.clear();
  EXPECT_GT(startsAfter, startsBefore) << "the log grew to " << longestLog << " bytes without starting over";
  store->Transact(Store::Mode::Read, [&] { EXPECT_EQ(store->FindDocuments({"W3"}).size(), std::size_t{4000}); });
  store->Transact(Store::Mode::Read, [&] { EXPECT_TRUE(store->CheckIntegrity().empty()); });
}

}  // namespace
}  // namespace orvessa::backend
