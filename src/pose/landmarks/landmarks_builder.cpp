/*
 * Collects landmark objects one by one and packs them into a single block of floats. `AddObject`
 * appends a header and a full set of absent landmarks, `Set` then overwrites single records of
 * that newest object, and `Build` puts all headers before all records. Once another object is
 * added, the earlier ones can no longer be changed.
 */
#include "pose/landmarks/landmarks_builder.h"

#include <algorithm>
#include <stdexcept>

namespace orvessa::pose {
namespace {

constexpr auto kChannels = engine::ChannelFormat::Location3DScore;

std::shared_ptr<const engine::LandmarkModelMetadata> MakeMetadata(std::span<const LandmarkDefinition> definitions,
                                                                  int64_t flags) {
  // The flags are set here because the pointer is handed on as pointer to const.
  auto metadata = std::make_shared<engine::LandmarkModelMetadata>(definitions);
  metadata->SetFlags(flags);
  return metadata;
}

}  // namespace

LandmarksBuilder::LandmarksBuilder(std::span<const LandmarkDefinition> definitions, int64_t flags)
    : LandmarksBuilder(static_cast<int>(definitions.size()), MakeMetadata(definitions, flags)) {}

LandmarksBuilder::LandmarksBuilder(int numLandmarks, std::shared_ptr<const engine::LandmarkModelMetadata> metadata)
    : numLandmarks_(numLandmarks), metadata_(std::move(metadata)) {}

LandmarksBuilder& LandmarksBuilder::AddObject(const ObjectHeader& header) {
  ++numObjects_;
  // The order is fixed: side, score, label, region. Whole numbers are stored as floats, which are
  // exact up to 16,777,216.
  headers_.insert(headers_.end(), {static_cast<float>(header.handedness), header.score,
                                   static_cast<float>(header.label), static_cast<float>(header.regionOfInterestIndex)});
  for (int slot = 0; slot < numLandmarks_; ++slot) {
    // Fills every slot in advance, so each object has the same size and a landmark that is not set
    // later counts as absent.
    records_.insert(records_.end(), {0, 0, 0, engine::Landmarks::InvalidLandmarkScore});
  }
  return *this;
}

LandmarksBuilder& LandmarksBuilder::Set(int slot, Vector3 position, float score) {
  if (numObjects_ == 0 || slot < 0 || slot >= numLandmarks_) throw std::out_of_range("No such landmark to set.");
  // Counts back from the end, where the newest object lies. With 21 slots of four floats, slot 0
  // starts 84 floats before the end and slot 20 starts 4 before it.
  const auto record = records_.end() - (numLandmarks_ - slot) * engine::GetSize(kChannels);
  std::ranges::copy(std::initializer_list<float>{position.x, position.y, position.z, score}, record);
  return *this;
}

LandmarksBuilder& LandmarksBuilder::Set(LandmarkDefinition landmark, Vector3 position, float score) {
  // A name the model lacks becomes slot -1, which the other overload rejects with its exception.
  return Set(metadata_->IndexOf(landmark).value_or(-1), position, score);
}

engine::Landmarks LandmarksBuilder::Build() const {
  // Copies the headers instead of moving them, so the builder can go on and build again. Two
  // objects of 21 landmarks give 8 header floats followed by 168 record floats.
  std::vector<float> storage = headers_;
  storage.insert(storage.end(), records_.begin(), records_.end());
  return {numObjects_,
          numLandmarks_,
          kChannels,
          std::move(storage),
          metadata_,
          transform_,
          engine::LandmarkObjectPropertyFormat::V0};
}

}  // namespace orvessa::pose
