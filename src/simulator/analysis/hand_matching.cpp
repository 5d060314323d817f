/*
 * Compares the shape of each hand with chosen reference poses and publishes only the verdicts that
 * change. The references are built once, in the constructor, from simulated skeletons. After that
 * each capture with `hands`, which the hand pose has to fill first, is scored against all of them,
 * and the outcome goes into a sliding window for each side and reference. The verdict is drawn
 * from that window, so a single odd capture seldom turns it.
 */
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>

#include "engine/messages/hand_match_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/measures.h"
#include "simulator/body/movement.h"

namespace orvessa::simulator {
namespace {

using Shape = std::array<Vector3, 5>;

// Reached when no tip is farther than about 0.4 palm lengths from its place.
constexpr float kMatchingThreshold = 0.6f;

/// A reference pose is the shape that a healthy hand takes in that movement.
constexpr std::pair<std::string_view, Movement> kReferences[]{{"open", Movement::ShowHand},
                                                              {"fist", Movement::Fist},
                                                              {"point", Movement::Point},
                                                              {"index_pinch", Movement::PinchIndex},
                                                              {"middle_pinch", Movement::PinchMiddle}};

/// 1 for the same shape, 0 when a tip is a palm's length away from its place.
float Likeness(const Shape& a, const Shape& b) {
  // The worst tip decides, not the mean: four tips off by 0.1 and one by 0.5 score 0.5, which is
  // no match.
  float farthest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) farthest = std::max(farthest, Distance(a[i], b[i]));
  return Clamp01(1 - farthest);
}

/// Reports each hand's first verdict on each reference pose, and every change after it.
class HandMatching : public Analyzer {
 public:
  explicit HandMatching(const Parameters& parameters)
      : windowSize_(TruncateToInt(parameters.Number("PoseWindowSize", 20))),
        toMatch_(TruncateToInt(parameters.Number("LowerBoundForMatch", 13))),
        toKeep_(TruncateToInt(parameters.Number("UpperBoundForNoMatch", 10))) {
    if (windowSize_ < 1) throw std::invalid_argument("the window must hold a pose");
    for (const std::string& definition : parameters.Texts("HandMatchingDefinitionConfigs")) AddReference(definition);
  }

  void Analyze(Findings& findings) override {
    // Captures without a hand pose or a subscriber leave the windows as they are.
    if (!findings.hands || !findings.isSubscribed(engine::HandMatchResult::kEventId)) return;
    std::vector<engine::HandMatch> changes;
    for (Side side : kSides) {
      const FoundHand* hand = findings.Hand(side);
      for (Reference& reference : references_) {
        // A side without a hand scores 0 and still enters the window, so a match runs out after
        // the hand has gone instead of freezing.
        const float score = hand ? Likeness(HandShape(hand->joints, side), reference.shape) : 0;
        // Has to run for every side and reference, changed or not, since it also moves the window
        // on.
        if (!UpdateVerdict(reference.verdicts[side], score >= kMatchingThreshold)) continue;
        engine::HandMatch& match = changes.emplace_back();
        match.MutableReferencePose().SetId(reference.id);
        match.MutableReferencePose().SetMatchingThreshold(kMatchingThreshold);
        match.SetSymmetry(side == Side::Left ? engine::Symmetry::Left : engine::Symmetry::Right);
        match.SetScore(score);
        match.SetStart(findings.capture.Timestamp());
        match.SetMatched(reference.verdicts[side].matched == true);
      }
    }
    if (!changes.empty()) findings.Publish<engine::HandMatchResult>().MutableHandMatches() = std::move(changes);
  }

 private:
  struct Verdict {
    std::deque<bool> window;
    // Empty until the first verdict, which therefore counts as a change whichever way it falls.
    std::optional<bool> matched;
  };
  struct Reference {
    std::string id;
    Shape shape;
    BothSides<Verdict> verdicts = {};
  };

  void AddReference(const std::string& definition) {
    for (const auto& [id, movement] : kReferences) {
      // The identifier sits in the middle of the name, as in "hand-match.fist.modelconfigjson".
      if (definition != "hand-match." + std::string(id) + ".modelconfigjson") continue;
      BothSides<Effort> efforts;
      // Only the right hand is posed. `HandShape` mirrors its axes by side, so the one shape
      // serves for both hands.
      efforts.right.amounts[std::size_t(movement)] = 1;
      references_.push_back({std::string(id), HandShape(SkeletonOf(PostureOf(efforts)), Side::Right)});
      return;
    }
    throw std::invalid_argument("there is no hand-matching definition \"" + definition + "\"");
  }

  /// Answers whether it changed.
  bool UpdateVerdict(Verdict& verdict, bool isAlike) const {
    verdict.window.push_back(isAlike);
    if (std::ssize(verdict.window) > windowSize_) verdict.window.pop_front();
    // Two bounds keep the verdict from flickering. With the defaults a match begins at 13 alike of
    // the last 20 and lasts while there are at least 10, so 11 alike leaves either verdict
    // standing. The window need not be full: the first capture already gives a verdict, by default
    // "not matched".
    const bool matched = std::ranges::count(verdict.window, true) >= (verdict.matched == true ? toKeep_ : toMatch_);
    // An empty optional differs from both true and false, which makes the first verdict a change.
    return std::exchange(verdict.matched, matched) != matched;
  }

  int windowSize_, toMatch_, toKeep_;
  std::vector<Reference> references_;
};

}  // namespace

std::unique_ptr<Analyzer> MakeHandMatching(const Parameters& parameters) {
  return std::make_unique<HandMatching>(parameters);
}

}  // namespace orvessa::simulator
