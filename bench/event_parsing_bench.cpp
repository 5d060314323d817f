// Parses the same holistic pose result with our classes and with protoc's own.
#include <benchmark/benchmark.h>

#include "engine/messages/holistic_pose3d_result.h"
#include "stock/tavrinengine.pb.h"

namespace orvessa::engine {
namespace {

// Gives one object's landmarks with every stored float at 0.5. Only the first `namedSlots` slots
// get a definition, so a block can carry many points and an empty index map.
Landmarks Block(int slots, int namedSlots) {
  Landmarks block;
  block.SetNumObjects(1);
  block.SetNumLandmarks(slots);
  block.SetChannelFormat(ChannelFormat::Location3DScore);
  block.SetObjectPropertyFormat(LandmarkObjectPropertyFormat::V1);
  // The storage is a fixed 20 floats and four more for each slot: 33 slots make 152, 478 make
  // 1932.
  block.MutableStorage().assign(20 + 4 * slots, 0.5f);
  block.SetTransform(Float4x4(Matrix4x4()));
  block.MutableMetadata().SetFlags(5);
  for (int slot = 0; slot < namedSlots; ++slot) {
    // Definitions start at 1, so slot 0 gets 1 and slot 32 gets 33; the value 0 is never set.
    block.MutableMetadata().MutableIndexToLandmarkDefinition().Set(slot, static_cast<LandmarkDefinition>(slot + 1));
  }
  return block;
}

/// One person with both hands, and with a face of so many points.
std::vector<std::uint8_t> HolisticResult(int facePoints) {
  HolisticPose3DResult result;
  result.SetTimestamp(12.5);
  DeviceCamera& camera = result.MutableCamera();
  camera.MutableIntrinsicsMatrix().MutableM().assign(9, 1);
  camera.SetCameraPose(Float4x4(Matrix4x4()));
  camera.SetViewMatrix(Float4x4(Matrix4x4()));
  camera.MutableImageDimension().SetWidth(720);
  camera.MutableImageDimension().SetHeight(1280);
  HolisticPosePrediction& person = result.MutablePoseGroupsInCameraCoordinates().emplace_back();
  person.SetCamera(camera);
  person.SetLandmarks(Block(33, 33));
  person.SetLeftHandLandmarks(Block(21, 21));
  person.SetRightHandLandmarks(Block(21, 21));
  // With 0 points the face is left unset rather than set to an empty block, so that run parses no
  // face at all.
  if (facePoints > 0) person.SetFaceLandmarks(Block(facePoints, 0));
  return result.ToByteArray();
}

void ParseHolisticPose(benchmark::State& state) {
  // Serialized once, ahead of the loop, so that only parsing and freeing the result are timed.
  const auto bytes = HolisticResult(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto result = HolisticPose3DResult::Parse(bytes);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ParseHolisticPose)->ArgName("face")->Arg(0)->Arg(478);

void ParseHolisticPoseWithStockCode(benchmark::State& state) {
  const auto bytes = HolisticResult(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tavrin_ai_engine_tavrinengine::HolisticPose3DResult result;
    // The partial parse skips protobuf's check for missing required fields; malformed bytes still
    // make it return false, which marks the run as failed.
    if (!result.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) state.SkipWithError("Refused");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ParseHolisticPoseWithStockCode)->ArgName("face")->Arg(0)->Arg(478);

}  // namespace
}  // namespace orvessa::engine
