#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "platform/cloud/model/document_table.h"
#include "platform/cloud/model/mutation.h"
#include "platform/cloud/ordered_json.h"
#include "platform/core/files.h"
#include "platform/core/ordered_map.h"
#include "platform/core/random.h"
#include "support/log_capture.h"

namespace orvessa::cloud {
namespace {

enum class Hand { None, Left };
struct Inner {
  float ratio = 0;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (ratio))
struct Sample {
  int count = 7;
  Hand hand = Hand::None;
  std::optional<DateTime> at;
  std::vector<Inner> items;
  OrderedMap<std::string, std::string> settings;
};
BOOST_DESCRIBE_STRUCT(Sample, (), (count, hand, at, items, settings))
struct Shown {
  std::string title = "a";
  Hand hand = Hand::None;
  std::optional<float> best;
  std::vector<Inner> items{{NAN}, {0.25f}};
};
BOOST_DESCRIBE_STRUCT(Shown, (), (title, hand, best, items))

struct NotedItem {
  int size = 0;
  static constexpr std::string_view kRecordName = "NotedItem";
};
BOOST_DESCRIBE_STRUCT(NotedItem, (), (size))
struct Noted {
  std::string title;
  std::vector<NotedItem> items;
  static constexpr std::string_view kRecordName = "Noted";
};
BOOST_DESCRIBE_STRUCT(Noted, (), (title, items))

Map Fields(std::string_view json) { return ParseJson(json).AsMap(); }

TEST(Value, EncodingKeepsEveryType) {
  const Value value = Array{nullptr,
                            true,
                            1,
                            1.0,
                            INT64_MIN,
                            NAN,
                            -INFINITY,
                            "שלום",
                            DateTime::FromUnixMicroseconds(-5),
                            FieldValue::ServerTimestamp,
                            Map{{"$time", 5}},
                            Map{{"$map", Map{{"$do", "delete"}}}},
                            Map{}};
  EXPECT_TRUE(Decode(Encode(value)) == value) << Encode(value);
  EXPECT_FALSE(Value(1) == Value(1.0));
  for (const std::string& bad : {std::string("{"), std::string(R"({"$time":"x"})"), std::string(R"({"$map":1})"),
                                 std::string(5000, '[') + std::string(5000, ']')}) {
    EXPECT_THROW(Decode(bad), ConversionError);
  }
}

TEST(Record, MapsFieldsByName) {
  const Sample sample{1, Hand::Left, {}, {{0.5f}}, {{"a", "b"}}};
  EXPECT_EQ(ToJson(ToValue(sample)),
            R"({"at":null,"count":1,"hand":"Left","items":[{"ratio":0.5}],"settings":{"a":"b"}})");

  const auto read = FromFields<Sample>(
      Fields(R"({"unknown":1,"count":null,"hand":"Left","items":[{"ratio":2}],"settings":{"a":"b"}})"));
  EXPECT_EQ(read.count, 7);
  EXPECT_EQ(read.hand, Hand::Left);
  EXPECT_EQ(read.items.at(0).ratio, 2);
  EXPECT_EQ(read.settings.At("a"), "b");

  EXPECT_EQ(FromFields<Sample>(Fields(R"({"hand":1})")).hand, Hand::Left);
  for (const char* bad : {R"({"count":1.5})", R"({"count":3000000000})", R"({"hand":"Both"})", R"({"hand":2})",
                          R"({"hand":-5})", R"({"at":"today"})"}) {
    EXPECT_THROW(FromFields<Sample>(Fields(bad)), ConversionError) << bad;
  }
  EXPECT_THAT([] { FromFields<Sample>(Fields(R"({"items":[{"ratio":"x"}]})")); },
              testing::ThrowsMessage<ConversionError>("items: ratio: expected a number but found a text"));
}

TEST(Record, ARecordThatNamesItselfWarnsOfEachFieldThatItSkips) {
  test::LogCapture log;
  const auto read = FromFields<Noted>(Fields(R"({"title":"a","colour":"red","items":[{"size":2,"weight":3}]})"));
  EXPECT_EQ(read.title, "a");
  EXPECT_EQ(read.items.at(0).size, 2);
  EXPECT_EQ(log.Count("Noted: the stored field \"colour\" is not one of its fields, and is skipped"), 1);
  EXPECT_EQ(log.Count("NotedItem: the stored field \"weight\""), 1);
  EXPECT_EQ(log.Count("is skipped"), 2);

  // Moved from, and a record without a name, alike.
  FromValue<Noted>(ParseJson(R"({"extra":null})"));
  EXPECT_EQ(log.Count("\"extra\""), 1);
  FromFields<Sample>(Fields(R"({"unknown":1})"));
  EXPECT_EQ(log.Count("is skipped"), 3);
}

TEST(Record, OrderedJsonKeepsTheDeclaredOrderAndReadsBack) {
  const std::string json = ToOrderedJson(Shown{.hand = Hand::Left});
  EXPECT_EQ(json, R"({"title":"a","hand":1,"best":null,"items":[{"ratio":null},{"ratio":0.25}]})");
  const auto read = FromValue<Shown>(ParseJson(json));
  EXPECT_EQ(read.hand, Hand::Left);
  EXPECT_EQ(read.items.at(1).ratio, 0.25f);
}

TEST(Mutation, ChangesWhatItNamesAndNoMore) {
  using enum MutationKind;
  const Map before = Fields(R"({"a":{"b":1,"c":2},"d":3})");
  const std::pair<Mutation, const char*> cases[] = {
      {{Set, "x/y", {{"e", FieldValue::ServerTimestamp}}}, R"({"e":"now"})"},
      {{Merge, "x/y", {{"a", Map{{"b", FieldValue::Delete}, {"z", 1}}}, {"d.e", 1}}},
       R"({"a":{"c":2,"z":1},"d":3,"d.e":1})"},
      {{Update, "x/y", {{"a", Map{{"z", 1}}}}}, R"({"a":{"z":1},"d":3})"},
      {{Update, "x/y", {{"a.b", FieldValue::Delete}, {"d.e.f", 1}, {"q.r", FieldValue::Delete}}},
       R"({"a":{"c":2},"d":{"e":{"f":1}}})"},
      {{Delete, "x/y"}, "null"},
  };
  for (const auto& [mutation, after] : cases) {
    EXPECT_NO_THROW(mutation.Validate());
    EXPECT_EQ(ToJson(ToValue(mutation.ApplyTo(before, "now"))), after);
  }
  for (const Mutation& bad : {Mutation{Set, "x"}, Mutation{Set, "x/.."}, Mutation{Set, "x//y/z"},
                              Mutation{Set, "x/y", {{"a", FieldValue::Delete}}}, Mutation{Update, "x/y", {{"a..b", 1}}},
                              Mutation{Merge, "x/y", {{"a", Array{FieldValue::Delete}}}},
                              Mutation{MutationKind(99), "x/y"}, Mutation{MutationKind(-5), "x/y"}}) {
    EXPECT_THROW(bad.Validate(), Error) << ToJson(ToValue(bad));
  }
  EXPECT_THROW((Mutation{MutationKind(99), "x/y"}.ApplyTo(before, "now")), Error);
  EXPECT_THROW(FromValue<Mutation>(Fields(R"({"kind":99,"path":"x/y"})")), ConversionError);
}

TEST(Mutation, ADocumentMayTakeAsManyBytesAsTheLimitAndNoMore) {
  const auto accepted = [](const Map& fields) {
    try {
      RequireDocumentSize("x/y", fields);
      return true;
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), ErrorCode::InvalidArgument);
      return false;
    }
  };
  // {"t":"..."} of exactly the limit, and one byte more; of texts that encode a byte in six, or as they stand; of
  // many numbers, times and nested maps.
  const std::size_t around = std::string_view(R"({"t":""})").size();
  for (const char byte : {'x', '\x01', '\xFF'}) {
    const std::size_t each = byte == 'x' ? 1 : byte == '\x01' ? 6 : 3;
    const std::size_t bytes = (kMaxDocumentBytes - around) / each;
    const Map fits{{"t", std::string(bytes, byte)}};
    ASSERT_LE(Encode(fits).size(), kMaxDocumentBytes);
    EXPECT_TRUE(accepted(fits));
    EXPECT_FALSE(accepted({{"t", std::string(bytes + 1 + (kMaxDocumentBytes - around) % each, byte)}}));
  }
  Array many(kMaxDocumentBytes / 40, Map{{"at", DateTime::FromUnixMicroseconds(-1)}, {"n", -0.125}});
  EXPECT_TRUE(accepted({{"a", many}}));
  many.resize(many.size() * 2, Map{{"$x", 1e300}});
  EXPECT_FALSE(accepted({{"a", many}}));
}

TEST(Selection, FiltersWithinOneKindAndBreaksTiesByAge) {
  const std::vector<StoredDocument> documents{{"c/late", {{"n", 2.0}}, 5}, {"c/text", {{"n", "2"}}, 1},
                                              {"c/none", {}, 2},           {"c/early", {{"n", 2}}, 3},
                                              {"c/low", {{"n", 1}}, 4},    {"c/high", {{"n", 3}}, 6}};
  const auto names = [&](const Selection& selection) {
    std::string text;
    for (const StoredDocument& document : selection.Apply(documents)) text += document.path.substr(2) + " ";
    return text;
  };
  EXPECT_EQ(names({"c"}), "text none early low late high ");
  EXPECT_EQ(names({.filters = {{"n", Comparison::GreaterOrEqual, 1}, {"n", Comparison::Less, 3}}}), "low early late ");
  EXPECT_EQ(names({.orderBy = "n", .descending = true, .limit = 3}), "text high late ");
  // The same by the values of the one field that the selection reads, as a store gives them that found the documents
  // through that field's index, which holds those that have it.
  const auto namesByKey = [&](const Selection& selection) {
    std::vector<EncodedDocumentView> views;
    std::vector<Value> keys;
    for (const StoredDocument& document : documents) {
      if (const Value* key = FindField(document.fields, "n")) {
        views.push_back({document.path, "{}", document.sequence});
        keys.push_back(*key);
      }
    }
    std::string text;
    for (const EncodedDocumentView& view : selection.ApplyByKey(std::move(views), keys)) {
      text += std::string(view.path.substr(2)) + " ";
    }
    return text;
  };
  for (const Selection& selection :
       {Selection{.filters = {{"n", Comparison::GreaterOrEqual, 1}, {"n", Comparison::Less, 3}}},
        Selection{.orderBy = "n", .descending = true, .limit = 3}, Selection{.orderBy = "n"},
        Selection{.filters = {{"n", Comparison::Equal, "2"}}}}) {
    EXPECT_EQ(namesByKey(selection), names(selection)) << Encode(ToValue(selection));
  }
}

TEST(DocumentTable, AnswersThroughItsIndexesAsAFullScanWould) {
  RandomSource random(1);
  const Array values{nullptr,
                     false,
                     true,
                     -1,
                     0,
                     2,
                     2.0,
                     2.5,
                     NAN,
                     INFINITY,
                     -INFINITY,
                     "",
                     "a",
                     "b",
                     DateTime::FromUnixSeconds(1),
                     DateTime::FromUnixSeconds(2),
                     Array{1},
                     Array{2},
                     Map{}};
  const std::vector<std::string> fields{"startedAt", "trainingPlanReference.planId", "notIndexed"};
  sqlite::Database database({}, sqlite::Durability::Rebuildable);
  DocumentTable table(database);
  for (int i = 0; i < 400; ++i) {
    const std::string path = fmt::format("{}/{}", i % 4 ? "c" : "c/0/sub", random.Range(0, 120));
    Map document;
    for (const std::string& field : fields) {
      if (random.Chance(0.9f)) SetField(document, field, random.Pick(values));
    }
    random.Chance(0.1f) ? table.Erase(path) : void(table.Put(path, document));
  }
  const std::vector<StoredDocument> all = table.Find({"c"});
  ASSERT_GT(all.size(), 80u);

  for (int i = 0; i < 1000; ++i) {
    Selection selection{"c"};
    for (int count = random.Range(0, 3); count > 0; --count) {
      selection.filters.push_back(
          {random.Pick(fields), static_cast<Comparison>(random.Range(0, 5)), random.Pick(values)});
    }
    if (random.Chance(0.5f)) selection.orderBy = random.Pick(fields);
    selection.descending = random.Chance(0.5f);
    if (random.Chance(0.5f)) selection.limit = random.Range(0, 10);
    ASSERT_TRUE(table.Find(selection) == selection.Apply(all)) << Encode(ToValue(selection));
  }
}

/// A large document is kept in pieces: every read gives it whole, through whichever way it is read, and adding to it,
/// changing it inside or dropping part of it writes anew only a few pieces.
TEST(DocumentTable, KeepsALargeDocumentInPiecesOfWhichAChangeWritesFew) {
  RandomSource random(7);
  sqlite::Database database({}, sqlite::Durability::Rebuildable);
  DocumentTable table(database, 4096);
  const auto point = [&](int at) {
    return Value(Map{{"d", DateTime::FromUnixSeconds(at)}, {"v", random.Range(0, 100) / 8.0}});
  };
  Map insights{{"days", Array{}}, {"series", Map{{"a", Array{}}, {"b", Array{}}}}, {"streak", 0}};
  // A piece written anew may take the place of one that went, so a piece is told by its place and its bytes' hash.
  const auto places = [&] {
    std::set<std::pair<std::int64_t, std::int64_t>> all;
    for (auto rows = database.Query("SELECT place, hash FROM document_pieces WHERE path = 'c/big'"); rows.Next();) {
      all.emplace(rows.Int(0), rows.Int(1));
    }
    return all;
  };
  // The same text is cut the same, whatever came before: as in a table that has only ever held this text.
  sqlite::Database freshDatabase({}, sqlite::Durability::Rebuildable);
  DocumentTable fresh(freshDatabase, 4096);
  const auto sizes = [](sqlite::Database& in) {
    std::vector<std::int64_t> all;
    for (auto rows = in.Query("SELECT length(bytes) FROM document_pieces ORDER BY place"); rows.Next();) {
      all.push_back(rows.Int(0));
    }
    return all;
  };
  int at = 0;
  std::size_t mostPieces = 0;
  for (int round = 0; round < 300; ++round) {
    Map& series = *insights.find("series")->second.TryGet<Map>();
    Array& a = *series.find("a")->second.TryGet<Array>();
    Array& b = *series.find("b")->second.TryGet<Array>();
    const int change = random.Range(0, 10);
    if (change < 6) {
      for (int i = 0; i < 6; ++i) a.push_back(point(++at)), b.push_back(point(at));  // Points at two series' ends.
    } else if (change < 8 && !a.empty()) {
      a.insert(a.begin() + random.Range(0, static_cast<int>(a.size())), point(++at));
    } else if (change < 9) {
      a.erase(a.begin(), a.begin() + std::min<int>(static_cast<int>(a.size()), 10));
    } else if (random.Chance(0.2f)) {
      a.clear(), b.clear();  // Small again.
    }
    insights["streak"] = round;
    const auto before = places();
    const std::string encoded = Encode(insights);
    table.Put("c/big", insights, {}, random.Chance(0.5f) ? std::optional<std::string_view>(encoded) : std::nullopt);
    table.Put(fmt::format("c/small{}", round % 3), {{"round", round}});
    fresh.Erase("c/big"), fresh.Put("c/big", insights);
    ASSERT_EQ(sizes(database), sizes(freshDatabase)) << round;
    // Now and then it changes again before anyone reads it.
    if (random.Chance(0.2f)) continue;

    ASSERT_EQ(table.GetEncoded("c/big"), encoded) << round;
    ASSERT_EQ(Encode(table.Get("c/big").value().fields), encoded) << round;
    const std::vector<StoredDocument> found = table.Find({"c"});
    ASSERT_EQ(found.size(), round < 2 ? round + 2 : 4u);
    ASSERT_EQ(Encode(found.front().fields), encoded);
    ASSERT_EQ(table.FindEncoded({"c"}).front().fields, encoded);
    std::string visited;
    table.ForEachBelow("c/big", [&](StoredDocument document) { visited = Encode(document.fields); });
    ASSERT_EQ(visited, encoded);

    const auto after = places();
    mostPieces = std::max(mostPieces, after.size());
    if (encoded.size() < 4096) {
      ASSERT_TRUE(after.empty()) << "a small document is kept whole";
    } else if (change < 6 && !before.empty()) {
      std::vector<std::pair<std::int64_t, std::int64_t>> added;
      std::ranges::set_difference(after, before, std::back_inserter(added));
      EXPECT_LE(added.size(), 6u) << "of " << after.size() << " pieces, after adding points at two ends";
    }
  }
  EXPECT_GT(mostPieces, 10u);
  table.Put("c/big", insights);
  table.Erase("c/big");
  EXPECT_TRUE(places().empty());
  EXPECT_FALSE(table.GetEncoded("c/big"));
}

/// Text that repeats itself, as a list of equal values, offers no cut of its own: an insertion inside such a repeat, or
/// at the end, still writes anew only the pieces near it, not all those after it, and the text is cut as in a table
/// that has only ever held it.
TEST(DocumentTable, CutsTextThatRepeatsItselfWhereTheRepeatChanges) {
  sqlite::Database database({}, sqlite::Durability::Rebuildable), freshDatabase({}, sqlite::Durability::Rebuildable);
  DocumentTable table(database, 4096), fresh(freshDatabase, 4096);
  // As the finishing times of a month's plays of one level, on ten days in turn: 28 KB in runs of one time each.
  std::array<int, 10> plays{};
  plays.fill(100);
  const auto document = [&] {
    Array times;
    for (int day = 0; day < 10; ++day) {
      for (int play = 0; play < plays[day]; ++play) times.push_back(DateTime::FromUtc({2026, 2, 10 + day, 12}));
    }
    return Map{{"levels", Map{{"climb_1", Map{{"0", std::move(times)}}}}}};
  };
  struct Piece {
    std::int64_t place, hash, size;
    auto operator<=>(const Piece&) const = default;
  };
  const auto pieces = [](sqlite::Database& in) {
    std::vector<Piece> all;
    for (auto rows = in.Query("SELECT place, hash, length(bytes) FROM document_pieces ORDER BY place"); rows.Next();) {
      all.push_back({rows.Int(0), rows.Int(1), rows.Int(2)});
    }
    return all;
  };
  table.Put("c/big", document());
  for (const int day : {4, 0, 9, 9, 2, 7}) {
    SCOPED_TRACE(day);
    const auto before = pieces(database);
    ++plays[day];
    table.Put("c/big", document());
    const auto after = pieces(database);
    std::vector<Piece> added;
    std::ranges::set_difference(after, before, std::back_inserter(added));
    EXPECT_LE(added.size(), 2u) << "of " << after.size() << " pieces";
    EXPECT_TRUE(table.GetEncoded("c/big") == Encode(document()));
    fresh.Erase("c/big"), fresh.Put("c/big", document());
    const auto sizes = [](const auto& all) {
      std::vector<std::int64_t> each;
      for (const Piece& piece : all) each.push_back(piece.size);
      return each;
    };
    EXPECT_EQ(sizes(after), sizes(pieces(freshDatabase)));
  }
}

/// A piece changed inside is written over where it lies, under the place of the one that it replaces, rather than that
/// one dropped and another added at the table's end, which would change more of the file; the text reads back whole.
TEST(DocumentTable, APieceChangedInsideIsWrittenOverWhereItLies) {
  sqlite::Database database({}, sqlite::Durability::Rebuildable);
  DocumentTable table(database, 4096);
  Map fields;
  for (int i = 0; i < 400; ++i) fields[fmt::format("f{:03}", i)] = Value(i);
  table.Put("c/big", fields);
  const auto rows = [&] {
    std::vector<std::pair<std::int64_t, std::int64_t>> all;
    for (auto each = database.Query("SELECT rowid, place FROM document_pieces ORDER BY place"); each.Next();) {
      all.emplace_back(each.Int(0), each.Int(1));
    }
    return all;
  };
  const auto before = rows();
  ASSERT_GT(before.size(), 3u);
  for (const int changed : {200, 3, 397}) {
    SCOPED_TRACE(changed);
    fields[fmt::format("f{:03}", changed)] = Value(changed + 1);
    table.Put("c/big", fields);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(table.GetEncoded("c/big") == Encode(fields));
  }
}

/// A stored piece is kept only where its bytes are the same, never because its hash and size are: a document's text
/// may come from whoever writes it, and another process on the same file may have written it since this one read it.
/// Here the other process leaves pieces of other bytes under the same hashes, as text made to collide would.
TEST(DocumentTable, KeepsAStoredPieceOnlyWhereItsBytesAreTheSame) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "documents.db";
  RandomSource random(11);
  Map fields;
  for (int i = 0; i < 200; ++i) {
    std::string text;
    for (int k = 0; k < 60; ++k) text += static_cast<char>('a' + random.Range(0, 3));
    fields[fmt::format("f{:03}", i)] = text;
  }
  const std::string encoded = Encode(fields);
  for (const bool readBefore : {true, false}) {
    SCOPED_TRACE(readBefore ? "read before it writes" : "writes unread");
    sqlite::Database database(file, sqlite::Durability::Full), other(file, sqlite::Durability::Full);
    DocumentTable table(database, 4096), otherTable(other, 4096);
    table.Put("c/big", fields);
    if (readBefore) ASSERT_EQ(table.GetEncoded("c/big"), encoded);
    other.Execute("UPDATE document_pieces SET bytes = CAST(replace(CAST(bytes AS TEXT), 'a', 'b') AS BLOB)");
    ASSERT_TRUE(otherTable.GetEncoded("c/big") != encoded);

    table.Put("c/big", fields);
    EXPECT_TRUE(otherTable.GetEncoded("c/big") == encoded) << "other bytes kept for the same hashes";
    EXPECT_TRUE(table.Get("c/big").value().fields == fields);
    table.Erase("c/big");
  }
}

/// A transaction that its caller did not keep may have landed all the same, as a commit that meets an I/O error can:
/// what it wrote is then read again and written against what is stored, not against what stood before it. Each text
/// shares half of its pieces with the one before, so that a piece kept from the wrong text would show.
TEST(DocumentTable, ADocumentWrittenInATransactionNotKeptIsReadAgain) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "documents.db";
  sqlite::Database database(file, sqlite::Durability::Full);
  DocumentTable table(database, 4096);
  Map fields;
  const auto changed = [&](int from, int to, int seed) {
    for (int i = from; i < to; ++i) fields[fmt::format("p{:04}", i)] = Value(seed * 10000 + i);
    return fields;
  };
  const auto write = [&](const Map& next, bool reportedKept) {
    sqlite::Transaction transaction(database);
    table.Put("c/big", next);
    transaction.Commit();
    table.EndTransaction(reportedKept);
  };
  write(changed(0, 1000, 1), true);
  write(changed(0, 500, 2), false);  // Landed, though reported as failed.
  {
    sqlite::Transaction transaction(database);
    EXPECT_TRUE(table.GetEncoded("c/big") == Encode(fields)) << "read as it stood before";
    table.Put("c/big", changed(500, 1000, 3));
    transaction.Commit();
    table.EndTransaction(true);
  }
  sqlite::Database other(file, sqlite::Durability::Full);
  EXPECT_TRUE(DocumentTable(other, 4096).GetEncoded("c/big") == Encode(fields)) << "pieces kept from what stood before";
  EXPECT_TRUE(other.CheckIntegrity().empty());
}

}  // namespace
}  // namespace orvessa::cloud
