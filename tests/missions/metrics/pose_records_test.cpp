// Holds a level's recording to the stock protocol-buffer library, as a recording can be megabytes of events.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "missions/messages/pose_records.h"
#include "platform/core/files.h"
#include "platform/core/random.h"

namespace orvessa::missions {
namespace {

namespace stock = google::protobuf;
using Bytes = std::vector<std::uint8_t>;

// Makes random recordings through the reflection of the stock library, so that the expected bytes
// owe nothing to PoseRecords. The random source has a fixed seed, which makes a failing round come
// back on the next run.
class PoseRecordsWire : public ::testing::Test {
 protected:
  PoseRecordsWire() {
    stock::FileDescriptorSet files;
    // The schema is looked up beside the test binary, so the working directory does not matter.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    files.ParseFromString(ReadFile(folder / "pose_records.descriptors").value());
    const stock::FileDescriptor* schema = pool_.BuildFile(files.file(0));
    records_ = factory_.GetPrototype(schema->FindMessageTypeByName("PoseRecords"));
  }

  /// Records of every shape: events absent, empty, short and long, times whole, partial or absent, and now and then
  /// fields that the schema does not list, at every level.
  Bytes RandomRecording(int count, int longestEvent) {
    const std::unique_ptr<stock::Message> records(records_->New());
    const stock::Reflection& access = *records->GetReflection();
    const stock::FieldDescriptor* list = records->GetDescriptor()->FindFieldByName("records");
    for (int i = 0; i < count; ++i) {
      stock::Message& record = *access.AddMessage(records.get(), list);
      const stock::Reflection& recordAccess = *record.GetReflection();
      if (random_.Chance(0.9f)) {
        // Of the records with data, a tenth are empty; four in ten of the others stay within about
        // 600 bytes.
        const int length = random_.Chance(0.1f)   ? 0
                           : random_.Chance(0.4f) ? random_.Range(1, 600)
                                                  : random_.Range(600, longestEvent);
        std::string data(static_cast<std::size_t>(length), '\0');
        for (char& byte : data) byte = static_cast<char>(random_.Next());
        recordAccess.SetString(&record, record.GetDescriptor()->FindFieldByName("data"), data);
      }
      if (random_.Chance(0.8f)) {
        stock::Message& time = *recordAccess.MutableMessage(&record, record.GetDescriptor()->FindFieldByName("time"));
        const stock::Reflection& timeAccess = *time.GetReflection();
        if (random_.Chance(0.8f)) {
          // Shifting by a random number of bits spreads the seconds over many magnitudes, and so
          // over varints of many lengths.
          timeAccess.SetInt64(&time, time.GetDescriptor()->FindFieldByName("seconds"),
                              static_cast<std::int64_t>(random_.Next() >> random_.Range(0, 64)));
        }
        if (random_.Chance(0.8f)) {
          // The range starts at -1 because a negative int32 is written as a ten-byte varint, far
          // longer than its size suggests.
          timeAccess.SetInt32(&time, time.GetDescriptor()->FindFieldByName("nanos"), random_.Range(-1, 1'000'000'000));
        }
        MaybeUnknown(time);
      }
      MaybeUnknown(record);
    }
    MaybeUnknown(*records);
    const std::string bytes = records->SerializePartialAsString();
    return {bytes.begin(), bytes.end()};
  }

 private:
  void MaybeUnknown(stock::Message& message) {
    if (!random_.Chance(0.15f)) return;
    stock::UnknownFieldSet& unknown = *message.GetReflection()->MutableUnknownFields(&message);
    // A varint and sometimes a length-delimited field, under numbers the schema lacks. They have
    // to survive the round trip, as the bytes are compared whole.
    unknown.AddVarint(7, random_.Next());
    if (random_.Chance(0.5f)) unknown.AddLengthDelimited(9, std::string(random_.Range(0, 2000), 'u'));
  }

  // The factory uses descriptors owned by the pool, and records_ points to a prototype owned by
  // the factory. Members are destroyed in reverse order, so the pool has to stay first.
  stock::DescriptorPool pool_;
  stock::DynamicMessageFactory factory_;
  const stock::Message* records_ = nullptr;
  RandomSource random_{11};
};

TEST_F(PoseRecordsWire, ARecordingOfAnySizeWritesBackWhatTheStockLibraryWrote) {
  RandomSource random(3);
  int small = 0, large = 0;
  for (int round = 0; round < 40; ++round) {
    // First a few short ones, then recordings of up to megabytes.
    const Bytes bytes = round < 10 ? RandomRecording(round, 1'000) : RandomRecording(random.Range(0, 60), 40'000);
    SCOPED_TRACE(fmt::format("round {}, {} bytes", round, bytes.size()));
    const PoseRecords records = PoseRecords::Parse(bytes);
    // ASSERT ends the test at the first bad round, which the trace names along with its size.
    ASSERT_EQ(records.CalculateSize(), bytes.size());
    ASSERT_EQ(records.ToByteArray(), bytes);
    // The encoded temporary lives until the end of this statement, so its view must not be kept
    // beyond it.
    ASSERT_TRUE(std::ranges::equal(records.Encode().View(), bytes));
    small += bytes.size() < 10'000;
    large += bytes.size() > 300'000;
  }
  // Guards the generator: at least four recordings below 10,000 bytes and four above 300,000 are
  // needed, or the rounds would not cover both sizes.
  EXPECT_GT(std::min(small, large), 3);
}

}  // namespace
}  // namespace orvessa::missions
