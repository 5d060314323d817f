#include <algorithm>

#include "engine/messages/object_tracklets.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"
#include "simulator/analysis/measures.h"

/// The object detector and tracker: they find what the body shows, the person, the face and each hand, and follow each
/// under a track id of its own: the person's label times ten, and then 0, 1, 2 or 3.
namespace orvessa::simulator {
namespace {

/// The detector's class indices, as its class list names them.
enum class ObjectClass { Person, Face, Hand };

struct Found {
  int part;  ///< 0 the person, 1 the face, 2 the left hand, 3 the right.
  ObjectClass kind;
  std::vector<Joint> joints;
  float margin;  ///< Metres around the joints.
  float confidence;
};

std::vector<Found> PartsOf() {
  std::vector<Joint> body(kBodyJoints.begin(), kBodyJoints.end());
  return {{0, ObjectClass::Person, body, 0.08f, 0.9f},
          {1, ObjectClass::Face, {Joint::Nose, Joint::LeftEar, Joint::RightEar, Joint::Head}, 0.06f, 0.85f},
          {2, ObjectClass::Hand, {Joint::LeftWrist}, 0.09f, 0.7f},
          {3, ObjectClass::Hand, {Joint::RightWrist}, 0.09f, 0.7f}};
}

class ObjectTracking : public Analyzer {
 public:
  void Analyze(Findings& findings) override {
    if (!findings.people) return;
    const Capture& capture = findings.capture;
    auto& result = findings.Publish<engine::ObjectTracklets>();
    result.SetCamera(CameraOf(capture.lens));
    for (int label : *findings.people) {
      const Skeleton& person = capture.people.at(label);
      for (const Found& part : parts_) {
        Vector2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
        bool seen = false;
        for (Joint joint : part.joints) {
          if (!person.Has(joint) || !capture.lens.Sees(person[joint])) continue;
          seen = true;
          const float pixels = part.margin * capture.lens.Scale(person[joint]);
          low = Min(low, capture.lens.Project(person[joint]) - Vector2{pixels, pixels});
          high = Max(high, capture.lens.Project(person[joint]) + Vector2{pixels, pixels});
        }
        if (!seen) continue;
        auto& tracklet = result.MutableObjectTracklets_().emplace_back();
        tracklet.SetTrackletID(label * 10 + part.part);
        auto& detection = tracklet.MutableNoisyTrajectory().emplace_back();
        detection.SetTimestamp(capture.Timestamp());
        detection.SetConfidence(part.confidence);
        detection.SetClassIdx(static_cast<int>(part.kind));
        auto& rect = detection.MutableRect();
        rect.SetX(low.x);
        rect.SetY(low.y);
        rect.SetZ(high.x - low.x);
        rect.SetW(high.y - low.y);
      }
    }
  }

 private:
  std::vector<Found> parts_ = PartsOf();
};

}  // namespace

std::unique_ptr<Analyzer> MakeObjectTracking(const Parameters&) { return std::make_unique<ObjectTracking>(); }

}  // namespace orvessa::simulator
