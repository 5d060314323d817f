// Checks all message classes against the stock protocol-buffer library.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <bit>
#include <numeric>
#include <optional>

#include "engine/messages/all.h"
#include "engine/schema/event_registry.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/strings.h"

namespace orvessa::engine {
namespace {

namespace stock = google::protobuf;

// Makes random messages with the stock library from the schema's descriptors, so that the engine's
// own classes can be held against its bytes. Two schemas are kept, one as it is and one with
// packed lists, and StockMessage picks between them by class name. The classes under test come in
// through Parse.
class WireReference : public ::testing::Test {
 protected:
  WireReference() {
    stock::FileDescriptorSet files;
    // The descriptors lie beside the test program, so the working directory does not matter.
    // Without the file, value() throws and the test fails at once.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    files.ParseFromString(ReadFile(folder / "tavrinengine.descriptors").value());
    // Only the first file of the set is built, so it may not import another one: BuildFile returns
    // null when a dependency is unknown to the pool.
    schema = pool_.BuildFile(files.file(0));
    // The same schema with every list of numbers packed, as another writer may send them.
    stock::FileDescriptorProto packed = files.file(0);
    for (stock::DescriptorProto& type : *packed.mutable_message_type()) Pack(type);
    // A pool of its own is needed, as one pool cannot hold two differing files with the same name
    // and types.
    packedSchema = packedPool_.BuildFile(packed);
  }

  /// A message with random values in a random choice of fields, as the stock library writes it.
  Bytes RandomEncoding(MessageType type) {
    const std::unique_ptr<stock::Message> message(StockMessage(type));
    Fill(*message);
    return StockBytes(*message);
  }
  static Bytes StockBytes(const stock::Message& message) {
    // The partial form does not insist on required fields, which a random choice may leave out.
    const std::string bytes = message.SerializePartialAsString();
    return {bytes.begin(), bytes.end()};
  }

  /// An empty stock message of the class, of the schema or of its packed form.
  std::unique_ptr<stock::Message> StockMessage(MessageType type, bool packed = false) {
    // Finds top-level types only, by their name without the package.
    const stock::Descriptor* found = (packed ? packedSchema : schema)->FindMessageTypeByName(std::string(type->name));
    return std::unique_ptr<stock::Message>((packed ? packedFactory_ : factory_).GetPrototype(found)->New());
  }

  const stock::FileDescriptor* schema = nullptr;
  const stock::FileDescriptor* packedSchema = nullptr;
  RandomSource random{7};
  /// When set, every list of values has this many.
  std::optional<int> listLength;

 private:
  // Enums and booleans count as numbers here, since the format lets them be packed; strings,
  // bytes, messages and groups cannot be. Nested types are done by recursion.
  static void Pack(stock::DescriptorProto& type) {
    using Field = stock::FieldDescriptorProto;
    for (Field& field : *type.mutable_field()) {
      const bool number = field.type() != Field::TYPE_STRING && field.type() != Field::TYPE_BYTES &&
                          field.type() != Field::TYPE_MESSAGE && field.type() != Field::TYPE_GROUP;
      if (field.label() == Field::LABEL_REPEATED && number) field.mutable_options()->set_packed(true);
    }
    for (stock::DescriptorProto& nested : *type.mutable_nested_type()) Pack(nested);
  }

  void Fill(stock::Message& message) {
    const stock::Descriptor& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
      const auto* field = type.field(i);
      // Now and then a longer list of values, as the writers take runs of elements in steps.
      const bool values = field->cpp_type() != stock::FieldDescriptor::CPPTYPE_MESSAGE;
      // A single field gets 0 or 1 values. Key and value of a map entry are always set, as the
      // library writes both. The fixed list length holds for plain values only: with 1000 messages
      // in each list, nested ones would multiply beyond measure.
      const int count = !field->is_repeated()           ? type.options().map_entry() || random.Chance(0.8f)
                        : values && listLength          ? *listLength
                        : values && random.Chance(0.1f) ? random.Range(4, 40)
                                                        : random.Range(0, 4);
      for (int n = 0; n < count; ++n) AddValue(message, field);
    }
  }

  void AddValue(stock::Message& message, const stock::FieldDescriptor* field) {
    using Field = stock::FieldDescriptor;
    using R = stock::Reflection;
    const R& access = *message.GetReflection();
    // Add and Set have the same signature for a given type, so one call can serve lists and single
    // fields alike.
    const auto put = [&](auto add, auto set, auto value) {
      (access.*(field->is_repeated() ? add : set))(&message, field, value);
    };
    // Keys come from a counter and so never repeat within a test. Two entries with one key would
    // fall together into one, and the bytes written back would differ.
    const bool isKey = message.GetDescriptor()->options().map_entry() && field->number() == 1;
    // The shift spreads the values over all magnitudes, and with them the lengths of varints:
    // shifted by 60, at most 15 is left, which takes one byte.
    const std::uint64_t bits = isKey ? ++lastKey_ : random.Next() >> (random.Chance(0.3f) ? 0 : random.Range(0, 64));
    switch (field->cpp_type()) {
      case Field::CPPTYPE_INT32:
        return put(&R::AddInt32, &R::SetInt32, static_cast<std::int32_t>(bits));
      case Field::CPPTYPE_INT64:
        return put(&R::AddInt64, &R::SetInt64, static_cast<std::int64_t>(bits));
      case Field::CPPTYPE_FLOAT:
        // Any bit pattern can come up, NaN included, so the equality of messages has to hold for
        // NaN as well.
        return put(&R::AddFloat, &R::SetFloat, std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
      case Field::CPPTYPE_DOUBLE:
        return put(&R::AddDouble, &R::SetDouble, std::bit_cast<double>(bits));
      case Field::CPPTYPE_BOOL:
        return put(&R::AddBool, &R::SetBool, bits % 2 == 1);
      case Field::CPPTYPE_ENUM:
        return put(&R::AddEnumValue, &R::SetEnumValue, static_cast<int>(bits % field->enum_type()->value_count()));
      case Field::CPPTYPE_STRING:
        // The letter takes two bytes in UTF-8, so a length counted in characters would be wrong: 5
        // gives two characters but three bytes. Zero gives a string that is set but empty.
        return put(&R::AddString, &R::SetString, bits == 0 ? "" : "א" + std::to_string(bits));
      default:
        // The parent owns the message returned here; it is filled in place.
        return Fill(field->is_repeated() ? *access.AddMessage(&message, field)
                                         : *access.MutableMessage(&message, field));
    }
  }

  // The pools stand before the factories so that they are destroyed after them: a factory's
  // messages refer to the descriptors in its pool.
  stock::DescriptorPool pool_, packedPool_;
  stock::DynamicMessageFactory factory_, packedFactory_;
  std::uint64_t lastKey_ = 0;
};

// Merging into a new message is the same as parsing. Damaged input leaves as a ParseError.
std::shared_ptr<Message> Parse(MessageType type, const Bytes& bytes) {
  auto message = type->create();
  message->MergeFrom(bytes);
  return message;
}

TEST_F(WireReference, EveryMessageWritesBackWhatTheStockLibraryWrote) {
  // Guards against classes dropping out of the loops unnoticed. A class added to the registry
  // changes this number, and also the total that the damaged input is checked against.
  ASSERT_EQ(AllMessageTypes().size(), 141u);
  ASSERT_EQ(schema->enum_type_count(), 28);
  for (const MessageType type : AllMessageTypes()) {
    SCOPED_TRACE(type->name);
    for (int round = 0; round < 20; ++round) {
      Bytes bytes = RandomEncoding(type);
      const auto message = Parse(type, bytes);
      // Byte for byte, so the order of fields and the form of each number have to agree as well,
      // not just the values.
      ASSERT_EQ(message->ToByteArray(), bytes);
      ASSERT_EQ(message->CalculateSize(), bytes.size());

      // Merging two messages is the same as parsing one encoding after the other.
      const Bytes more = RandomEncoding(type);
      message->MergeFrom(*Parse(type, more));
      bytes.insert(bytes.end(), more.begin(), more.end());
      const auto expected = Parse(type, bytes);
      ASSERT_EQ(message->ToByteArray(), expected->ToByteArray());
      ASSERT_TRUE(*message == *expected);
      ASSERT_EQ(message->GetHashCode(), expected->GetHashCode());
    }
  }
}

TEST_F(WireReference, ListsOfAnyLengthReadPackedOrNotAndWriteAsTheStockLibraryDoes) {
  int packedOnes = 0;
  for (const int length : {0, 1, 2, 3, 5, 7, 8, 9, 15, 17, 48, 63, 64, 65, 71, 72, 73, 127, 128, 129, 1000}) {
    listLength = length;
    for (const MessageType type : AllMessageTypes()) {
      SCOPED_TRACE(fmt::format("{} with lists of {}", type->name, length));
      for (int round = 0; round < 3; ++round) {
        const Bytes bytes = RandomEncoding(type);
        ASSERT_EQ(Parse(type, bytes)->ToByteArray(), bytes);
        ASSERT_EQ(Parse(type, bytes)->CalculateSize(), bytes.size());
        const auto packed = StockMessage(type, true);
        // A reader takes both forms of a list whatever its schema says, so the packed schema can
        // read the plain bytes and write them out packed.
        ASSERT_TRUE(packed->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
        const Bytes packedBytes = StockBytes(*packed);
        // The packed form is accepted but not kept: the lists are written back one element at a
        // time.
        ASSERT_EQ(Parse(type, packedBytes)->ToByteArray(), bytes);
        // Packing saves a tag per element but adds a length. Three one-byte values with a one-byte
        // tag take 6 bytes plain and 5 packed, while a single one takes 2 and 3.
        packedOnes += packedBytes.size() < bytes.size();
      }
    }
  }
  EXPECT_GT(packedOnes, 300);  // The packed schema does pack.
}

TEST_F(WireReference, StringsAndBytesOfEveryShortLengthWriteAsTheStockLibraryDoes) {
  // Short ones are copied in pieces that meet in the middle: each length from none to past the pieces' reach. Then
  // lengths about where the length itself takes a second or third byte, and where a message is appended instead.
  std::vector<int> lengths(41);
  std::iota(lengths.begin(), lengths.end(), 0);
  lengths.insert(lengths.end(), {127, 128, 129, 16383, 16384, 20000});
  int checked = 0;
  for (const int length : lengths) {
    for (const MessageType type : AllMessageTypes()) {
      const std::unique_ptr<stock::Message> message(StockMessage(type));
      const stock::Descriptor& descriptor = *message->GetDescriptor();
      const stock::Reflection& access = *message->GetReflection();
      bool any = false;
      for (int i = 0; i < descriptor.field_count(); ++i) {
        const stock::FieldDescriptor* field = descriptor.field(i);
        // This kind covers both strings and bytes.
        if (field->cpp_type() != stock::FieldDescriptor::CPPTYPE_STRING) continue;
        std::string value;
        // The letters go a, h, o, v, c and repeat only after 26, so a piece copied to the wrong
        // place shows. The field's index shifts the pattern, which tells one field's text from the
        // next one's.
        for (int n = 0; n < length; ++n) value += static_cast<char>('a' + (n * 7 + i) % 26);
        for (int copy = 0; copy < (field->is_repeated() ? 2 : 1); ++copy) {
          if (field->is_repeated()) {
            access.AddString(message.get(), field, value);
          } else {
            access.SetString(message.get(), field, value);
          }
        }
        any = true;
      }
      // Classes without such a field would only compare empty messages; the count at the end makes
      // sure that enough others were checked.
      if (!any) continue;
      SCOPED_TRACE(fmt::format("{} with strings of {}", type->name, length));
      const Bytes bytes = StockBytes(*message);
      ASSERT_EQ(Parse(type, bytes)->ToByteArray(), bytes);
      ++checked;
    }
  }
  EXPECT_GT(checked, 41 * 10);
}

TEST_F(WireReference, DamagedInputGivesAnErrorOrAStableMessage) {
  int parsed = 0, refused = 0;
  for (const MessageType type : AllMessageTypes()) {
    std::vector<Bytes> samples(10);
    for (Bytes& sample : samples) sample = RandomEncoding(type);
    for (int round = 0; round < 710; ++round) {
      Bytes bytes = random.Pick(samples);
      if (random.Chance(0.3f)) bytes.resize(random.Range(0, static_cast<int>(bytes.size())));
      for (int changes = random.Range(0, 4); changes > 0 && !bytes.empty(); --changes) {
        random.Pick(bytes) = static_cast<std::uint8_t>(random.Next());
      }
      bytes.shrink_to_fit();  // So that the address sanitizer sees a read past the end.
      try {
        const Bytes written = Parse(type, bytes)->ToByteArray();
        ++parsed;
        // The first writing may differ from the damaged input, for instance where a number was
        // longer than needed. Writing must settle after that, so the second is compared with the
        // first.
        EXPECT_EQ(Parse(type, written)->ToByteArray(), written) << type->name << ' ' << EncodeHex(bytes);
        // Runs after the count, so a refusal by post-processing still leaves the message counted
        // as parsed.
        PublicEventGenerator::GeneratePublicEvent(bytes, type->eventId);
      } catch (const ParseError&) {
        ++refused;
      } catch (const MissingFieldError&) {  // These two are how post-processing refuses.
      } catch (const std::out_of_range&) {
      }
    }
  }
  // Each round has to end in exactly one of the two counts. Another exception out of Parse itself
  // would leave a gap here.
  EXPECT_EQ(parsed + refused, 141 * 710);
  EXPECT_GT(std::min(parsed, refused), 10'000);
}

TEST_F(WireReference, RefusesDamagedInputExactlyWhenTheStockLibraryDoes) {
  const stock::LogSilencer quiet;  // It complains of strings that are not UTF-8, which it reads all the same.
  int refused = 0;
  for (const MessageType type : AllMessageTypes()) {
    for (int round = 0; round < 200; ++round) {
      Bytes bytes = RandomEncoding(type);
      if (random.Chance(0.5f)) bytes.resize(random.Range(0, static_cast<int>(bytes.size())));
      for (int changes = random.Range(0, 3); changes > 0 && !bytes.empty(); --changes) {
        random.Pick(bytes) = static_cast<std::uint8_t>(random.Next());
      }
      bytes.shrink_to_fit();
      const auto theirs = StockMessage(type);
      // The partial form again, so that a missing required field is no reason to refuse and only
      // the encoding is judged.
      const bool stockReads = theirs->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
      bool oursReads = true;
      std::string fault;
      try {
        Parse(type, bytes);
      } catch (const ParseError& error) {
        oursReads = false;
        fault = error.what();
      }
      // A key of more than 32 bits, which the stock library cuts short, is refused.
      if (stockReads && fault.ends_with("bad field number")) continue;
      // The input is printed in hex, so a failing case can be repeated without the random source.
      ASSERT_EQ(oursReads, stockReads) << type->name << ' ' << EncodeHex(bytes);
      refused += !oursReads;
    }
  }
  EXPECT_GT(refused, 5'000);
}

}  // namespace
}  // namespace orvessa::engine
