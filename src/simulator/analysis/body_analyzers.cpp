/*
 * Turns the people of a capture into body, face and combined results, one small component for
 * each. They pass their progress on through the shared `Findings`, so their order matters: the 2D
 * pose fills `people`, the 3D pose needs it and sets `hasDepth`, and the holistic pose needs that.
 * In the same way face regions lead to face meshes, whose flag lets the holistic pose add faces. A
 * component whose input is missing returns without publishing.
 */
#include <numeric>

#include "engine/messages/face_mesh_result.h"
#include "engine/messages/frame_meta.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"
#include "simulator/analysis/measures.h"

namespace orvessa::simulator {
namespace {

/// A component without state or parameters.
std::unique_ptr<Analyzer> Stateless(void (*analyze)(Findings&)) {
  // A plain function pointer accepts only lambdas without captures, so nothing can be carried from
  // one capture to the next by way of this type.
  struct Plain : Analyzer {
    void Analyze(Findings& findings) override { analyze(findings); }
    void (*analyze)(Findings&);
  };
  auto analyzer = std::make_unique<Plain>();
  analyzer->analyze = analyze;
  return analyzer;
}

// Reads `people` without a test, so the caller must have made sure that it is set; an empty list
// still publishes a result.
template <class Result>
void PublishBodies(Findings& findings) {
  auto& result = findings.Publish<Result>();
  DescribeCamera(result, findings.capture.lens);
  result.SetLandmarks(BodyBlock(findings.capture, *findings.people));
  result.MutableActiveTracks() = *findings.people;
  // Positions in `people`, whereas the active tracks are labels: people 0 and 2 give the tracks 0,
  // 2 and the indices 0, 1.
  auto& relevant = result.MutableRelevantObjectIndices();
  relevant.resize(findings.people->size());
  std::iota(relevant.begin(), relevant.end(), 0);
}

class Pose2d : public Analyzer {
 public:
  explicit Pose2d(const Parameters& parameters) : rate_(parameters.Number("PoseTargetFPS", 30)) {
    const std::string mode = parameters.Text("PoseTrackerMode", "SINGLE_PERSON");
    // An unknown mode falls back to a single person.
    mostPeople_ = mode == "MULTI_PERSON" ? 8 : mode == "TWO_PERSON" ? 2 : 1;
  }

  void Analyze(Findings& findings) override {
    // A refused capture leaves `people` untouched, and the components that wait for it stay silent
    // too.
    if (!rate_.Admits()) return;
    findings.people = PeopleInView(findings.capture);
    // Labels come in ascending order, so the lowest survive: 1, 3, 4 in two-person mode become 1,
    // 3.
    if (findings.people->size() > mostPeople_) findings.people->resize(mostPeople_);
    PublishBodies<engine::KeyPointPose2dResult>(findings);
  }

 private:
  RateLimit rate_;
  std::size_t mostPeople_;
};

bool ShowsFace(const Capture& capture, int label) { return capture.lens.Sees(capture.people[label][Joint::Nose]); }

void AddPrediction(engine::HolisticPose3DResult& result, const Findings& findings, int label) {
  const Capture& capture = findings.capture;
  auto& prediction = result.MutablePoseGroupsInCameraCoordinates().emplace_back();
  DescribeCamera(prediction, capture.lens);
  prediction.SetLandmarks(BodyBlock(capture, std::array{label}));
  prediction.SetLabel(label);
  // Read back from the block set just above, which holds this one person and so has its score at
  // index 0.
  prediction.SetScore(prediction.Landmarks()->GetObjectScore(0));
  prediction.MutableRelevantObjectIndices() = {0};
  for (Side side : kSides) {
    const FoundHand* hand = findings.Hand(side);
    // A hand joins the prediction only when it was found on this very person.
    if (!hand || hand->label != label) continue;
    (side == Side::Left ? prediction.MutableLeftHandLandmarks() : prediction.MutableRightHandLandmarks()) =
        SidedHandBlock(capture.lens, *hand);
  }
  // The player's face as a whole mesh; anyone else's by its named landmarks alone, for the event buffer's sake.
  if (findings.hasFaceMeshes && ShowsFace(capture, label))
    prediction.SetFaceLandmarks(FaceBlock(capture, std::array{label}, label == findings.people->front()));
}

}  // namespace

std::unique_ptr<Analyzer> MakeFramePublisher(const Parameters&) {
  return Stateless(
      [](Findings& findings) { DescribeCamera(findings.Publish<engine::FrameMeta>(), findings.capture.lens); });
}

std::unique_ptr<Analyzer> MakePose2d(const Parameters& parameters) { return std::make_unique<Pose2d>(parameters); }

std::unique_ptr<Analyzer> MakePose3d(const Parameters&) {
  return Stateless([](Findings& findings) {
    if (!findings.people) return;
    findings.hasDepth = true;
    PublishBodies<engine::KeyPointPose3dResult>(findings);
  });
}

std::unique_ptr<Analyzer> MakeFaceDetector(const Parameters&) {
  return Stateless([](Findings& findings) { findings.hasFaceRegions = true; });
}

std::unique_ptr<Analyzer> MakeFaceMesh(const Parameters&) {
  return Stateless([](Findings& findings) {
    if (!findings.hasFaceRegions) return;
    findings.hasFaceMeshes = true;
    // Looks for people afresh instead of reading `people`, so the mesh needs no body pose.
    std::vector<int> labels = PeopleInView(findings.capture);
    // Comes before the cut to one, or a first person whose nose is out of sight would take the
    // only place from a second who shows theirs.
    std::erase_if(labels, [&](int label) { return !ShowsFace(findings.capture, label); });
    if (labels.size() > 1) labels.resize(1);  // The mesh model follows one face.
    auto& result = findings.Publish<engine::FaceMeshResult>();
    DescribeCamera(result, findings.capture.lens);
    result.SetFaceMeshes(FaceBlock(findings.capture, labels));
  });
}

std::unique_ptr<Analyzer> MakeHolisticPose3d(const Parameters&) {
  return Stateless([](Findings& findings) {
    // `hasDepth` is set only where `people` was present, so the loop below may dereference it.
    // With nobody in view the result goes out with a camera and no predictions.
    if (!findings.hasDepth) return;
    auto& result = findings.Publish<engine::HolisticPose3DResult>();
    DescribeCamera(result, findings.capture.lens);
    for (int label : *findings.people) AddPrediction(result, findings, label);
  });
}

}  // namespace orvessa::simulator
