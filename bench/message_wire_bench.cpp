// Parses and writes every event kind, and a level's recording, with our message classes and with protoc's own, on the
// same bytes. Each benchmark times both sides in turns, so that the machine's load falls on both alike; its counters
// give the nanoseconds of each side and `ratio`, ours over stock's. The kinds with a list of numbers are measured again
// with lists of 0, 1, 48 and 1,000 elements ("WireSerialize/LongListMetricUpdateEvent/48"). For the median of 31
// alternating rounds:
//
//   orvessa-bench --benchmark_filter=Wire --benchmark_min_time=0.05 --benchmark_repetitions=31 \
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <chrono>
#include <map>

#include "engine/messages/all.h"
#include "engine/schema/public_event.h"
#include "missions/messages/pose_records.h"
#include "pose/descriptors/component_catalog.h"
#include "pose/descriptors/motion_components.h"
#include "simulator/analysis/pipeline.h"
#include "simulator/body/body.h"
#include "stock/pose_records.pb.h"
#include "stock/tavrinengine.pb.h"

namespace orvessa::engine {
namespace {

namespace stock = google::protobuf;
using Bytes = std::vector<std::uint8_t>;

/// One message kind, as both libraries see it, with the bytes that both parse.
struct Fixture {
  std::string name;
  MessageType ours;
  const stock::Message* stockPrototype;
  Bytes bytes;
};

/// The events that the simulated engine sends for a body that climbs, then shows a hand: the largest of each kind.
std::map<std::string, Bytes> SimulatedEvents() {
  simulator::Pipeline pipeline;
  for (const auto& [id, component] : pose::TavrinComponentUtils::ComponentIdToType()) {
    const bool metrics = id == pose::PoseMetricsAnalytics::Identifier;
    pipeline.Load(id, "", metrics ? R"({"MetricsConfig":"metrics.body.modelconfigjson"})" : "{}");
  }
  simulator::Body body;
  simulator::Capture capture;
  std::map<std::string, Bytes> largest;
  for (const simulator::Movement movement : {simulator::Movement::Climb, simulator::Movement::ShowHand}) {
    body.Set(movement);
    for (int frame = 0; frame < 2 * simulator::kCapturesPerSecond; ++frame) {
      body.Advance(1.0f / simulator::kCapturesPerSecond);
      capture.people = body.People();
      ++capture.number;
      for (const auto& event : pipeline.Analyze(capture, [](std::string_view) { return true; })) {
        Bytes bytes = event->ToByteArray();
        Bytes& kept = largest[std::string(event->Descriptor().name)];
        if (bytes.size() > kept.size()) kept = std::move(bytes);
      }
    }
  }
  return largest;
}

/// Sets every field of a stock message, with lists of a few elements, to values that vary from field to field.
class Filler {
 public:
  /// `listLength` elements in each list of numbers, strings or enums.
  explicit Filler(int listLength = 12) : listLength_(listLength) {}

  void Fill(stock::Message& message, int depth = 0) {
    const stock::Descriptor& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
      const stock::FieldDescriptor* field = type.field(i);
      if (field->cpp_type() == stock::FieldDescriptor::CPPTYPE_MESSAGE && depth >= 6) continue;
      const int count = !field->is_repeated()                                          ? 1
                        : field->is_map()                                              ? 3
                        : field->cpp_type() == stock::FieldDescriptor::CPPTYPE_MESSAGE ? 2
                                                                                       : listLength_;
      for (int n = 0; n < count; ++n) Add(message, field, depth);
    }
  }

 private:
  void Add(stock::Message& message, const stock::FieldDescriptor* field, int depth) {
    using Field = stock::FieldDescriptor;
    using R = stock::Reflection;
    const R& access = *message.GetReflection();
    const auto put = [&](auto add, auto set, auto value) {
      (access.*(field->is_repeated() ? add : set))(&message, field, value);
    };
    const int n = ++counter_;
    switch (field->cpp_type()) {
      case Field::CPPTYPE_INT32:
        return put(&R::AddInt32, &R::SetInt32, n % 700);
      case Field::CPPTYPE_INT64:
        return put(&R::AddInt64, &R::SetInt64, 1'700'000'000'000LL + n);
      case Field::CPPTYPE_FLOAT:
        return put(&R::AddFloat, &R::SetFloat, 0.37f * static_cast<float>(n % 97) - 11);
      case Field::CPPTYPE_DOUBLE:
        return put(&R::AddDouble, &R::SetDouble, 1234.5 + 0.01 * n);
      case Field::CPPTYPE_BOOL:
        return put(&R::AddBool, &R::SetBool, n % 2 == 1);
      case Field::CPPTYPE_ENUM:
        return put(&R::AddEnumValue, &R::SetEnumValue,
                   field->enum_type()->value(n % field->enum_type()->value_count())->number());
      case Field::CPPTYPE_STRING:
        return put(&R::AddString, &R::SetString, "value_" + std::to_string(n));
      default:
        return Fill(
            field->is_repeated() ? *access.AddMessage(&message, field) : *access.MutableMessage(&message, field),
            depth + 1);
    }
  }

  int listLength_;
  int counter_ = 0;
};

/// The list lengths that the kinds with a list of numbers are also measured with.
constexpr int kListLengths[] = {0, 1, 48, 1000};

/// Whether a message has a list of numbers of its own, not inside a sub-message.
bool HasNumberList(const stock::Descriptor& type) {
  for (int i = 0; i < type.field_count(); ++i) {
    const stock::FieldDescriptor* field = type.field(i);
    if (field->is_repeated() && !field->is_map() && field->cpp_type() != stock::FieldDescriptor::CPPTYPE_MESSAGE &&
        field->cpp_type() != stock::FieldDescriptor::CPPTYPE_STRING) {
      return true;
    }
  }
  return false;
}

Bytes StockBytes(const stock::Message& message) {
  const std::string bytes = message.SerializePartialAsString();
  return {bytes.begin(), bytes.end()};
}

/// Ten seconds of a level's recorded body events, as the recorder stores them.
Bytes Recording(const Bytes& event) {
  missions::PoseRecords records;
  for (int i = 0; i < 300; ++i) {
    missions::PoseRecord& record = records.MutableRecords().emplace_back();
    record.SetData(event);
    record.MutableTime().SetSeconds(1'767'000'000 + i / 30);
    record.MutableTime().SetNanos(i % 30 * 33'333'333);
  }
  return records.ToByteArray();
}

/// Every event kind: the simulated engine's own where it sends that kind, otherwise one with every field set.
std::vector<Fixture> MakeFixtures() {
  const stock::FileDescriptor* schema = tavrin_ai_engine_tavrinengine::HolisticPose3DResult::descriptor()->file();
  const auto prototypeOf = [](const stock::Descriptor* type) {
    return stock::MessageFactory::generated_factory()->GetPrototype(type);
  };
  const auto simulated = SimulatedEvents();
  std::vector<Fixture> fixtures;
  for (const MessageType type : AllMessageTypes()) {
    if (type->eventId.empty()) continue;
    const stock::Message* prototype = prototypeOf(schema->FindMessageTypeByName(std::string(type->name)));
    Bytes bytes;
    if (const auto found = simulated.find(std::string(type->name)); found != simulated.end()) {
      bytes = found->second;
    } else {
      const std::unique_ptr<stock::Message> filled(prototype->New());
      Filler().Fill(*filled);
      bytes = StockBytes(*filled);
    }
    fixtures.push_back({std::string(type->name), type, prototype, std::move(bytes)});
  }
  // Then each kind with a list of numbers, at each list length; the name carries the length.
  for (const MessageType type : AllMessageTypes()) {
    if (type->eventId.empty()) continue;
    const stock::Message* prototype = prototypeOf(schema->FindMessageTypeByName(std::string(type->name)));
    if (!HasNumberList(*prototype->GetDescriptor())) continue;
    for (const int length : kListLengths) {
      const std::unique_ptr<stock::Message> filled(prototype->New());
      Filler(length).Fill(*filled);
      fixtures.push_back({fmt::format("{}/{}", type->name, length), type, prototype, StockBytes(*filled)});
    }
  }
  fixtures.push_back({"PoseRecords", TypeOf<missions::PoseRecords>(),
                      prototypeOf(MissionController::Recorder::PoseRecords::descriptor()),
                      Recording(simulated.at("HolisticPose3DResult"))});
  return fixtures;
}

std::shared_ptr<Message> OursParsed(const Fixture& fixture) {
  auto message = fixture.ours->create();
  message->MergeFrom(fixture.bytes);
  return message;
}

std::unique_ptr<stock::Message> StockParsed(const Fixture& fixture) {
  std::unique_ptr<stock::Message> message(fixture.stockPrototype->New());
  if (!message->ParsePartialFromArray(fixture.bytes.data(), static_cast<int>(fixture.bytes.size())))
    throw std::runtime_error(fixture.name + ": the stock library refuses the bytes");
  return message;
}

/// Empty when both libraries read the same values from the bytes and write what the other reads back alike.
std::string Disagreement(const Fixture& fixture) {
  const auto ours = OursParsed(fixture);
  const auto theirs = StockParsed(fixture);
  const Bytes oursWritten = ours->ToByteArray();
  const std::unique_ptr<stock::Message> readBack(fixture.stockPrototype->New());
  if (!readBack->ParsePartialFromArray(oursWritten.data(), static_cast<int>(oursWritten.size())))
    return "the stock library refuses what we wrote";
  if (!stock::util::MessageDifferencer::Equals(*readBack, *theirs)) return "the values differ";
  auto oursReadBack = fixture.ours->create();
  oursReadBack->MergeFrom(StockBytes(*theirs));
  if (!oursReadBack->Equals(*ours)) return "we read back other values from what the stock library wrote";
  return {};
}

using Clock = std::chrono::steady_clock;

/// Runs `ours` and `theirs` in turns, each `batch` times in a row, and reports both and their ratio.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, const Fixture& fixture, Ours&& ours, Theirs&& theirs) {
  if (const std::string fault = Disagreement(fixture); !fault.empty()) {
    state.SkipWithError((fixture.name + ": " + fault).c_str());
    return;
  }
  const int batch = std::max<int>(1, static_cast<int>(20'000 / (fixture.bytes.size() + 100)));
  Clock::duration oursTime{}, theirsTime{};
  bool oursFirst = true;
  const auto time = [&](auto&& work, Clock::duration& total) {
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) work();
    total += Clock::now() - start;
  };
  for (auto _ : state) {
    if (oursFirst) time(ours, oursTime);
    time(theirs, theirsTime);
    if (!oursFirst) time(ours, oursTime);
    oursFirst = !oursFirst;
  }
  const double runs = static_cast<double>(state.iterations()) * batch;
  const auto nanoseconds = [&](Clock::duration total) {
    return std::chrono::duration<double, std::nano>(total).count() / runs;
  };
  state.counters["ours_ns"] = nanoseconds(oursTime);
  state.counters["stock_ns"] = nanoseconds(theirsTime);
  state.counters["ratio"] = nanoseconds(oursTime) / nanoseconds(theirsTime);
  state.counters["bytes"] = static_cast<double>(fixture.bytes.size());
}

void Parse(benchmark::State& state, const Fixture& fixture) {
  Compare(
      state, fixture, [&] { benchmark::DoNotOptimize(OursParsed(fixture)); },
      [&] { benchmark::DoNotOptimize(StockParsed(fixture)); });
}

void Serialize(benchmark::State& state, const Fixture& fixture) {
  const auto ours = OursParsed(fixture);
  const auto theirs = StockParsed(fixture);
  Compare(
      state, fixture, [&] { benchmark::DoNotOptimize(ours->ToByteArray()); },
      [&] { benchmark::DoNotOptimize(theirs->SerializePartialAsString()); });
}

/// The recorder's way: storage that is not zeroed before the encoding fills it.
void Encode(benchmark::State& state, const Fixture& fixture) {
  const auto ours = OursParsed(fixture);
  const auto theirs = StockParsed(fixture);
  Compare(
      state, fixture, [&] { benchmark::DoNotOptimize(ours->Encode()); },
      [&] { benchmark::DoNotOptimize(theirs->SerializePartialAsString()); });
}

const bool kRegistered = [] {
  // The fixtures are made on first use, so that running other benchmarks does not start the simulated engine.
  static std::vector<Fixture> fixtures;
  const auto fixture = [](const std::string& name) -> const Fixture& {
    if (fixtures.empty()) fixtures = MakeFixtures();
    return *std::ranges::find(fixtures, name, &Fixture::name);
  };
  // The names of MakeFixtures, known without making the fixtures.
  std::vector<std::string> names;
  for (const MessageType type : AllMessageTypes()) {
    if (!type->eventId.empty()) names.emplace_back(type->name);
  }
  names.emplace_back("PoseRecords");
  const stock::FileDescriptor* schema = tavrin_ai_engine_tavrinengine::HolisticPose3DResult::descriptor()->file();
  for (const MessageType type : AllMessageTypes()) {
    if (type->eventId.empty() || !HasNumberList(*schema->FindMessageTypeByName(std::string(type->name)))) continue;
    for (const int length : kListLengths) names.push_back(fmt::format("{}/{}", type->name, length));
  }
  for (const std::string& name : names) {
    for (const auto [operation, run] :
         {std::pair{"Parse", &Parse}, std::pair{"Serialize", &Serialize}, std::pair{"Encode", &Encode}}) {
      if (run == &Encode && name != "PoseRecords") continue;
      benchmark::RegisterBenchmark(fmt::format("Wire{}/{}", operation, name).c_str(),
                                   [=](benchmark::State& state) { run(state, fixture(name)); });
    }
  }
  return true;
}();

}  // namespace
}  // namespace orvessa::engine
