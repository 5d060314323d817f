/*
 * Builds the single parameter that each of the two object components sends.
 */
#include "pose/descriptors/object_components.h"

namespace orvessa::pose {
namespace {

constexpr std::string_view kObjectdetectionParameters = "rid.ododoviv.odidez.analytics.objectdetection.parameters.";

}  // namespace

engine::ComponentParameters ObjectDetector::Parameters() const {
  return {{Key(kObjectdetectionParameters, "ObjectDetectionModelParameter"), objectDetectionModelParameter}};
}

// The key lies in the objectdetection package, although the component's own Identifier lies in
// objecttracking.
engine::ComponentParameters ObjectTracking::Parameters() const {
  return {{Key(kObjectdetectionParameters, "MOTDetectionMaxLiveTimeParameter"), mOTDetectionMaxLiveTimeParameter}};
}

}  // namespace orvessa::pose
