/*
 * Finds the palms in a capture and turns them into hand poses. Two interchangeable detectors fill
 * `palms`: one searches everybody at its own rate, the other only the people whom a body pose has
 * found. The hand pose then copies the palms into `hands`, cuts their number, brings them to one
 * size and publishes them, so a detector has to run before it.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/messages/hand_pose_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"

namespace orvessa::simulator {
namespace {

/// Adds the person's hands whose palms are in the picture and large enough to be made out.
void FindPalms(std::vector<FoundHand>& palms, const Capture& capture, int label) {
  // Metres times the lens's scale at the wrist give pixels: a palm of 0.1 m passes at 200 pixels
  // per metre (20) and fails at 150 (15).
  constexpr float kLeastPalmPixels = 16;
  const Skeleton& person = capture.people[label];
  for (Side side : kSides) {
    const Vector3 wrist = person[OnSide(Joint::LeftWrist, side)];
    const Vector3 knuckle = person[JointOf(side, Digit::Middle, Knuckle::Base)];
    // `HasAll` stands first, so the positions read above count only when the whole hand exists. Of
    // the two, only the knuckle has to be in the picture.
    if (person.HasAll(HandJoints(side)) && capture.lens.Sees(knuckle) &&
        Distance(wrist, knuckle) * capture.lens.Scale(wrist) >= kLeastPalmPixels) {
      palms.push_back({label, side, person});
    }
  }
}

class PalmDetector : public Analyzer {
 public:
  explicit PalmDetector(const Parameters& parameters)
      : rate_(parameters.Number("HandPalmTargetFPS", 30)), mode_(parameters.Text("HandPalmDetectionMode", "ALL")) {}

  void Analyze(Findings& findings) override {
    if (!rate_.Admits()) return;
    // From here on `palms` is set even if nothing is found. The hand pose then publishes an empty
    // result, whereas an unset `palms` makes it publish nothing.
    auto& palms = findings.palms.emplace();
    for (int label = 0; label < std::ssize(findings.capture.people); ++label) FindPalms(palms, findings.capture, label);
    // The maximum of an empty range is undefined, hence the test.
    if (mode_ != "ALL" && !palms.empty()) {
      // The mode ranks and does not filter: with "LEFT" and only right hands in view, a right one
      // is kept. Among equals the first wins, which is the one with the lowest label.
      palms = {std::ranges::max(palms, {}, [&](const FoundHand& palm) { return Preference(palm); })};
    }
  }

 private:
  /// Left and right are the player's own.
  float Preference(const FoundHand& palm) const {
    const Vector3 wrist = palm.joints[OnSide(Joint::LeftWrist, palm.side)];
    if (mode_ == "TOP") return wrist.y;
    if (mode_ == "BOTTOM") return -wrist.y;
    return palm.side == (mode_ == "LEFT" ? Side::Left : Side::Right) ? 1 : 0;
  }

  RateLimit rate_;
  std::string mode_;
};

// Has no rate of its own: when the body pose skips a capture, so does this.
class PalmDetectorFromPose : public Analyzer {
  void Analyze(Findings& findings) override {
    if (!findings.people) return;
    auto& palms = findings.palms.emplace();
    for (int label : *findings.people) FindPalms(palms, findings.capture, label);
  }
};

class HandPose : public Analyzer {
 public:
  explicit HandPose(const Parameters& parameters)
      : rate_(parameters.Number("HandPoseTargetFPS", 30)),
        mostHands_(TruncateToInt(parameters.Number("MaxNumberOfHandsPerFrame", 2))),
        handSize_(parameters.Number("HandSize", 0.17f)) {
    // Written as a negated comparison so that NaN is refused as well. A negative number would put
    // the cut in `Analyze` before the start of the list.
    if (mostHands_ < 0 || !(handSize_ > 0)) throw std::invalid_argument("the hands' number and size must be positive");
  }

  void Analyze(Findings& findings) override {
    // The limiter is asked only about captures that have palms.
    if (!findings.palms || !rate_.Admits()) return;
    auto& hands = findings.hands.emplace(*findings.palms);
    if (std::ssize(hands) > mostHands_) hands.erase(hands.begin() + mostHands_, hands.end());
    for (FoundHand& hand : hands) Rescale(hand);

    auto& result = findings.Publish<engine::HandPoseResult>();
    DescribeCamera(result, findings.capture.lens);
    result.SetHandsLandmarks(HandsBlock(findings.capture.lens, hands));
    for (int i = 0; i < std::ssize(hands); ++i) result.MutableRelevantObjectIndices().push_back(i);
  }

 private:
  /// One camera cannot tell a hand's size, so every hand is taken to have the configured one.
  void Rescale(FoundHand& hand) const {
    const Vector3 wrist = hand.joints[OnSide(Joint::LeftWrist, hand.side)];
    // Summed bone by bone from the wrist along the middle finger, so a bent finger measures as
    // long as a straight one.
    float length = 0;
    Vector3 previous = wrist;
    for (Knuckle knuckle : kKnucklesFromPalm) {
      const Vector3 next = hand.joints[JointOf(hand.side, Digit::Middle, knuckle)];
      length += Distance(std::exchange(previous, next), next);
    }
    // Scales about the wrist, which stays in place: a length of 0.2 with a size of 0.17 gives
    // 0.85, and a joint 0.1 from the wrist moves to 0.085. The length must be complete before any
    // joint moves.
    for (Joint joint : HandJoints(hand.side))
      hand.joints.Set(joint, wrist + (hand.joints[joint] - wrist) * (handSize_ / length));
  }

  RateLimit rate_;
  int mostHands_;
  float handSize_;
};

}  // namespace

std::unique_ptr<Analyzer> MakePalmDetector(const Parameters& parameters) {
  return std::make_unique<PalmDetector>(parameters);
}
std::unique_ptr<Analyzer> MakePalmDetectorFromPose(const Parameters&) {
  return std::make_unique<PalmDetectorFromPose>();
}
std::unique_ptr<Analyzer> MakeHandPose(const Parameters& parameters) { return std::make_unique<HandPose>(parameters); }

}  // namespace orvessa::simulator
