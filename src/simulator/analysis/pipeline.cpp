/*
 * Keeps the loaded analyzers in a map and runs them over each capture in a fixed order. Load
 * matches the last part of a component id to a row of the stage table and stores what that row's
 * maker builds under a key that begins with the row number. Walking the map therefore follows the
 * table. Analyze hands one Findings object down that walk, so an analyzer can use what earlier
 * ones left in it, and RequiredStaging reads the same map to say how the person should be placed.
 */
#include "simulator/analysis/pipeline.h"

#include <algorithm>
#include <stdexcept>

#include "engine/messages/hand_pose_result.h"
#include "pose/descriptors/component_catalog.h"
#include "simulator/analysis/analyzers.h"

namespace orvessa::simulator {
namespace {

struct Stage {
  std::string_view component;  ///< The last part of its id.
  std::unique_ptr<Analyzer> (*make)(const Parameters&);
};

// The order of the rows is the order of the run, whatever the order of loading. Moving a row
// changes which findings are there when its analyzer's turn comes.
constexpr Stage kStages[]{
    {"ARPublisher", MakeFramePublisher},
    {"CameraPublisher", MakeFramePublisher},
    {"Pose2DAnalytics", MakePose2d},
    {"PosePresenceAnalytics", MakePresence},
    {"MultiPoseInterferenceAnalytics", MakeInterference},
    {"Pose3DAnalytics", MakePose3d},
    {"HandPalmDetectorAnalytics", MakePalmDetector},
    {"HandPose2dDetectorAnalytics", MakePalmDetectorFromPose},
    {"HandPoseAnalytics", MakeHandPose},
    {"FaceDetectorAnalytics", MakeFaceDetector},
    {"FacePose2dDetectorAnalytics", MakeFaceDetector},
    {"FaceMeshDetectorAnalytics", MakeFaceMesh},
    {"HolisticPose3DAnalytics", MakeHolisticPose3d},
    {"SkeletonPose3DAnalytics", MakeSkeletonPose3d},
    {"ObjectTracking", MakeObjectTracking},
    {"PoseActionDetectorAnalytics", MakeActionDetector},
    {"HandMatchingAnalytics", MakeHandMatching},
    {"PoseMetricsAnalytics", MakeMetrics},
};

/// Past the last stage for a catalog component that the stand-in loads but does not simulate, such as the device's
/// sensors, balls, objects or facial expressions: it is accepted and publishes nothing. No level of the app loads one.
std::size_t StageOf(std::string_view componentId) {
  // An id without a dot is compared whole, because npos + 1 wraps to 0. An id that ends in
  // ".Pose3DAnalytics" yields 5.
  return std::ranges::find(kStages, componentId.substr(componentId.rfind('.') + 1), &Stage::component) - kStages;
}

}  // namespace

void Pipeline::Load(const std::string& componentId, const std::string& name, std::string_view parametersText) {
  if (!pose::TavrinComponentUtils::ComponentIdToType().Find(componentId))
    throw std::invalid_argument("there is no such component");
  const Parameters parameters(parametersText);
  const std::string hand = parameters.Text("HandPosePreferredHandedness");
  const std::size_t stage = StageOf(componentId);
  // The right side is evaluated first, so a maker that throws leaves no empty entry behind.
  // Replacing an analyzer also discards the state it had gathered.
  analyzers_[{stage, componentId, name}] = stage < std::size(kStages) ? kStages[stage].make(parameters) : nullptr;
  // Any other text keeps the preference of an earlier load.
  if (hand == "LEFT" || hand == "RIGHT") preferredHand_ = hand == "LEFT" ? Side::Left : Side::Right;
}

bool Pipeline::IsLoaded(const std::string& componentId, const std::string& name) const {
  return analyzers_.contains({StageOf(componentId), componentId, name});
}

Staging Pipeline::RequiredStaging() const {
  const auto has = [&](std::string_view component) {
    return std::ranges::any_of(analyzers_,
                               [&](const auto& loaded) { return loaded.first.stage == StageOf(component); });
  };
  const bool hands = has("HandPoseAnalytics") || has("HandPalmDetectorAnalytics") ||
                     has("HandPose2dDetectorAnalytics") || has("HandMatchingAnalytics");
  return {.wantsHandCloseUp = has("HandPoseAnalytics") && !has("Pose2DAnalytics"),
          .wantsHands = hands,
          .preferredHand = preferredHand_};
}

std::vector<std::unique_ptr<engine::PublicEvent>> Pipeline::Analyze(
    const Capture& capture, std::function<bool(std::string_view)> isSubscribed) {
  Findings findings{capture, std::move(isSubscribed)};
  for (const auto& [instance, analyzer] : analyzers_) {
    if (analyzer) analyzer->Analyze(findings);
  }
  // Whoever watches both for somebody in view goes by the last result, which must be the body's.
  std::ranges::stable_partition(
      findings.events, [](const auto& event) { return event->EventType() == engine::HandPoseResult::kEventId; });
  // A member of a local is not moved implicitly, and a vector of unique_ptr cannot be copied.
  return std::move(findings.events);
}

}  // namespace orvessa::simulator
