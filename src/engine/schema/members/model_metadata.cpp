/*
 * Translates between landmarks and their integer indices for two metadata messages that store the
 * relation in opposite forms. LandmarkModelMetadata holds index to landmark and has to be
 * inverted; SkeletonModelMetadata holds landmark and index pairs that are copied into a hash map.
 * Either map is built at the first lookup and then kept, so the entries must be complete before
 * IndexOf or the map getter is called: later changes do not reach it. The other queries read the
 * stored field directly and do follow changes.
 */
#include "engine/messages/landmark_model_metadata.h"
#include "engine/messages/skeleton_model_metadata.h"

namespace orvessa::engine {
namespace {

using IndexMap = std::unordered_map<LandmarkDefinition, int>;

std::optional<int> Find(const IndexMap& indices, LandmarkDefinition landmark) {
  const auto found = indices.find(landmark);
  return found == indices.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

// Slots are positions counted from 0, so the third definition gets slot 2.
LandmarkModelMetadata::LandmarkModelMetadata(std::span<const LandmarkDefinition> definitions) {
  for (int slot = 0; slot < std::ssize(definitions); ++slot)
    MutableIndexToLandmarkDefinition().Set(slot, definitions[slot]);
}

const IndexMap& LandmarkModelMetadata::LandmarkDefinitionToIndex() const {
  return indices_.Get([&] {
    IndexMap indices;
    // A landmark found in two slots keeps the one iterated last, because the assignment
    // overwrites.
    for (const auto& [slot, landmark] : IndexToLandmarkDefinition()) indices[landmark] = slot;
    return indices;
  });
}

bool LandmarkModelMetadata::HasIndices() const { return !IndexToLandmarkDefinition().empty(); }

int LandmarkModelMetadata::FirstIndex() const { return HasIndices() ? IndexToLandmarkDefinition().begin()->first : -1; }

LandmarkDefinition LandmarkModelMetadata::FirstLandmark() const {
  return HasIndices() ? IndexToLandmarkDefinition().begin()->second : LandmarkDefinition::None;
}

std::vector<LandmarkDefinition> LandmarkModelMetadata::AvailableLandmarks() const {
  std::vector<LandmarkDefinition> landmarks;
  for (const auto& [slot, landmark] : IndexToLandmarkDefinition()) landmarks.push_back(landmark);
  return landmarks;
}

std::optional<int> LandmarkModelMetadata::IndexOf(LandmarkDefinition landmark) const {
  return Find(LandmarkDefinitionToIndex(), landmark);
}

const IndexMap& SkeletonModelMetadata::LandmarkToIndex() const {
  return indices_.Get([&] {
    IndexMap indices;
    for (const auto& pair : LandmarkDefinitionToIndex()) indices[pair.Key()] = pair.Value();
    return indices;
  });
}

bool SkeletonModelMetadata::HasIndices() const { return !LandmarkDefinitionToIndex().empty(); }

// The index held by the first pair of the list, which need not be the smallest; -1 means that
// there are no pairs.
int SkeletonModelMetadata::FirstIndex() const { return HasIndices() ? LandmarkDefinitionToIndex()[0].Value() : -1; }

LandmarkDefinition SkeletonModelMetadata::FirstLandmark() const {
  return HasIndices() ? LandmarkDefinitionToIndex()[0].Key() : LandmarkDefinition::None;
}

std::vector<LandmarkDefinition> SkeletonModelMetadata::AvailableLandmarks() const {
  std::vector<LandmarkDefinition> landmarks;
  for (const auto& pair : LandmarkDefinitionToIndex()) landmarks.push_back(pair.Key());
  return landmarks;
}

std::optional<int> SkeletonModelMetadata::IndexOf(LandmarkDefinition landmark) const {
  return Find(LandmarkToIndex(), landmark);
}

}  // namespace orvessa::engine
