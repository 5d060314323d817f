/*
 * Publishes an event when a hand changes state, such as from open to pinched. A rule maps the hand
 * and its former state to the present one; the detector keeps a state for each side, compares, and
 * reports a difference. Because the rules see the former state, they can hold it through small
 * movements. The factory picks the rule by the definition's name.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/messages/action_detection.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"
#include "simulator/analysis/measures.h"

namespace orvessa::simulator {
namespace {

constexpr std::string_view kOpen = "open";

/// The state that a hand is in now, given the one it was in.
using StateRule = std::string_view (*)(const FoundHand& hand, std::string_view state);

// A pinch begins below 0.03 and lasts until its gap reaches 0.045, so it doesn't flicker around
// one limit: a gap of 0.04 keeps a pinch but starts none. A held pinch wins even if another finger
// is nearer.
std::string_view PinchState(const FoundHand& hand, std::string_view state) {
  constexpr std::array<std::string_view, 4> kPinches{"index_finger_pinch", "middle_finger_pinch", "ring_finger_pinch",
                                                     "little_finger_pinch"};
  constexpr float kTouching = 0.03f, kParted = 0.045f;
  std::array<float, 4> gaps;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    gaps[i] = ThumbGap(hand.joints, hand.side, Knuckle::Tip, kFingers[i], Knuckle::Tip);
    if (state == kPinches[i] && gaps[i] < kParted) return state;
  }
  const auto nearest = std::ranges::min_element(gaps);
  return *nearest < kTouching ? kPinches[nearest - gaps.begin()] : kOpen;
}

std::string_view OpenCloseState(const FoundHand& hand, std::string_view state) {
  // A clenching of 0.5 leaves the hand as it was: closing takes more than 0.6, opening 0.4 or
  // less.
  return Clenching(hand.joints, hand.side) > (state == "closed" ? 0.4f : 0.6f) ? "closed" : kOpen;
}

/// Reports a hand's first state and every change after it.
class ActionDetector : public Analyzer {
 public:
  ActionDetector(std::string action, StateRule rule) : action_(std::move(action)), rule_(rule) {}

  void Analyze(Findings& findings) override {
    if (!findings.isSubscribed(engine::ActionDetection::kEventId)) return;
    for (Side side : kSides) {
      const FoundHand* hand = findings.Hand(side);
      // A hand out of view keeps its state, so its return in the same state reports nothing.
      if (!hand) continue;
      const std::string_view state = rule_(*hand, states_[side].name);
      if (state != states_[side].name) Report(findings, *hand, state);
    }
  }

 private:
  struct State {
    // Empty until the first report, so that neither rule's result equals it. It views a string
    // literal, which outlives the detector; a new rule must return such views too.
    std::string_view name;
    double since = 0;
  };

  void Report(Findings& findings, const FoundHand& hand, std::string_view state) {
    const double now = findings.capture.Timestamp();
    const State previous = std::exchange(states_[hand.side], {state, now});
    auto& detection = findings.Publish<engine::ActionDetection>();
    detection.SetConfidence(1);
    detection.SetPersonId(hand.label);
    detection.SetHandedness(HandednessOf(hand.side));
    detection.SetStatus(state == kOpen ? engine::ActionStatus::Completed : engine::ActionStatus::Started);
    detection.MutableAction().SetActionTypeIdentifier(action_);
    // Opening completes the action, which then spans from the former state's start to now.
    detection.MutableAction().SetStart(state == kOpen ? previous.since : now);
    detection.MutableAction().SetEnd(now);
    detection.MutableStateChange().SetPreviousActionState(std::string(previous.name));
    detection.MutableStateChange().SetCurrentActionState(std::string(state));
    detection.MutableStateChange().SetScore(1);
  }

  std::string action_;
  StateRule rule_;
  BothSides<State> states_;
};

}  // namespace

std::unique_ptr<Analyzer> MakeActionDetector(const Parameters& parameters) {
  const std::string definition = parameters.Text("ActionDetectorConfig", "action.jumpingjack");
  if (definition == "action.finger-pinch.modelconfigjson")
    return std::make_unique<ActionDetector>("finger-pinch", PinchState);
  if (definition == "action.open-close.modelconfigjson")
    return std::make_unique<ActionDetector>("open-close", OpenCloseState);
  // Null rather than an error; the prefix also takes the default name, which has no suffix.
  if (definition.starts_with("action.jumpingjack")) return nullptr;
  throw std::invalid_argument("there is no action definition \"" + definition + "\"");
}

}  // namespace orvessa::simulator
