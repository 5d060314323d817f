#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/messages/landmarks.h"
#include "pose/landmarks/landmark_definition.h"

namespace orvessa::pose {

/// What a block says about one person, hand or face as a whole.
struct ObjectHeader {
  Handedness handedness = Handedness::Unknown;
  float score = 1;
  int label = 0;  ///< The person's id.
  int regionOfInterestIndex = 0;
};

/// Writes a landmark block as the engine does: scored records, short headers and a transform.
class LandmarksBuilder {
 public:
  /// Slot i is named `definitions[i]`. `flags` is a set of `engine::LandmarkMetadataFlag` bits.
  explicit LandmarksBuilder(std::span<const LandmarkDefinition> definitions, int64_t flags = 0);
  /// For a model whose slots need not all have names, such as a face mesh.
  LandmarksBuilder(int numLandmarks, std::shared_ptr<const engine::LandmarkModelMetadata> metadata);

  /// Starts the next object, with every landmark absent.
  LandmarksBuilder& AddObject(const ObjectHeader& header = {});
  /// Sets a landmark of the latest object. Throws `std::out_of_range` without such an object, slot or name.
  LandmarksBuilder& Set(int slot, Vector3 position, float score = 1);
  LandmarksBuilder& Set(LandmarkDefinition landmark, Vector3 position, float score = 1);

  /// Places the block's model space in the camera's; the identity by default.
  LandmarksBuilder& SetTransform(const Matrix4x4& transform) {
    transform_ = transform;
    return *this;
  }

  engine::Landmarks Build() const;

 private:
  int numLandmarks_;
  int numObjects_ = 0;
  std::shared_ptr<const engine::LandmarkModelMetadata> metadata_;
  std::vector<float> headers_;
  std::vector<float> records_;
  Matrix4x4 transform_ = Matrix4x4::Identity();
};

}  // namespace orvessa::pose
