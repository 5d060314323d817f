/*
 * Turns the findings of a capture into named scores with units and publishes them as one result.
 * The configured definition selects either the body's or the hands' metrics; the first wait for
 * `hasDepth`, the second for `hands`, so the pose components must run earlier. Both gather their
 * values in a `Scores` object that lives for one capture. Their speedometers live on between
 * captures, so one analyzer has to see the captures in order of time.
 */
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>

#include "engine/messages/motion_metric_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"
#include "simulator/analysis/measures.h"

namespace orvessa::simulator {
namespace {

constexpr std::string_view kRadians = "rad", kMetres = "m", kSpeed = "m/s", kPlain = "";

std::string NameOf(Side side) { return side == Side::Left ? "Left" : "Right"; }

std::string NameOf(Digit digit) {
  // The digit's value is the index, so the names must stand in the order of the enumeration.
  return std::array{"Thumb", "IndexFinger", "MiddleFinger", "RingFinger", "LittleFinger"}[std::size_t(digit)];
}

/// The scores of one capture.
class Scores {
 public:
  // The value is stored both as the feature and as the score, in keeping with the scoring type
  // "unchanged". Handedness stays unknown unless the overload for a side sets it.
  void Add(std::string name, float value, std::string_view unit) {
    engine::MotionMetricScore& score = scores_.emplace_back();
    score.SetMetricType(std::move(name));
    score.SetAggregatedFeatures(value);
    score.SetUnit(std::string(unit));
    score.SetScore(value);
    score.SetScoringType(engine::ScoringType::Unchanged);
    score.SetHandedness(engine::Handedness::Unknown);
  }
  void Add(Side side, const std::string& name, float value, std::string_view unit) {
    Add(NameOf(side) + name, value, unit);
    // Refers to the score added on the line before, so nothing may come between the two.
    scores_.back().SetHandedness(HandednessOf(side));
  }

  // Puts the same person on all scores at the end and moves them out, so it is the last call on
  // the object. Without scores no result is published.
  void Publish(Findings& findings, int label) {
    if (scores_.empty()) return;
    for (engine::MotionMetricScore& score : scores_) score.SetPersonId(label);
    findings.Publish<engine::MotionMetricResult>().MutableMotionMetricScores() = std::move(scores_);
  }

 private:
  std::vector<engine::MotionMetricScore> scores_;
};

/// The mean speed of a point along its path over the last fifth of a second.
class Speedometer {
 public:
  float Measure(double time, Vector3 position) {
    // Old samples are dropped next, but two always stay, so captures half a second apart still
    // give a speed.
    samples_.push_back({time, position});
    while (samples_.size() > 2 && time - samples_.front().time > 0.21) samples_.pop_front();
    // Follows the path and not the straight line between its ends: 0.1 m out and back within 0.2 s
    // is 1 m/s, not 0.
    float path = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i) path += Distance(samples_[i - 1].position, samples_[i].position);
    // A single sample spans no time and reads 0. Times must grow from call to call, or the span to
    // divide by could be zero.
    return samples_.size() > 1 ? path / float(time - samples_.front().time) : 0;
  }
  /// Answers whether the point was being followed.
  bool Lose() { return !std::exchange(samples_, {}).empty(); }

 private:
  struct Sample {
    double time;
    Vector3 position;
  };
  std::deque<Sample> samples_;
};

/// Readers keep the last value of a metric, so the speeds of a limb that was lost are reported once more, as 0.
class BodyMetrics : public Analyzer {
 public:
  void Analyze(Findings& findings) override {
    // `hasDepth` is set only once `people` is present, so `people` can be read without a further
    // test.
    if (!findings.hasDepth) return;
    const bool isAnyoneSeen = !findings.people->empty();
    const int label = isAnyoneSeen ? findings.people->front() : 0;
    // With nobody in view an empty skeleton takes the person's place, so the loop below still
    // reaches the branches that close the speeds of lost limbs.
    const Skeleton person = isAnyoneSeen ? findings.capture.people[label] : Skeleton{};
    const bool hasTrunk =
        person.HasAll(std::array{Joint::LeftShoulder, Joint::RightShoulder, Joint::LeftHip, Joint::RightHip});
    const double time = findings.capture.Timestamp();

    Scores scores;
    if (hasTrunk) MeasureTrunk(scores, person, findings.capture);
    for (Side side : kSides) {
      const Joint wrist = OnSide(Joint::LeftWrist, side), ankle = OnSide(Joint::LeftAnkle, side);
      // The trunk is needed because the wrist is measured against the hips; losing the trunk
      // therefore counts as losing the wrist.
      if (hasTrunk && person.Has(wrist) && person.Has(OnSide(Joint::LeftElbow, side))) {
        MeasureArm(scores, person, side);
        // Against the hips, so that walking is no movement of the arms.
        scores.Add(side, "WristSpeed", wrists_[side].Measure(time, person[wrist] - person.Between(Joint::LeftHip)),
                   kSpeed);
      } else if (wrists_[side].Lose()) {
        // `Lose` also clears the samples, so it answers true once and the zero is not repeated on
        // later captures.
        scores.Add(side, "WristSpeed", 0, kSpeed);
      }
      // The ankle is followed in the world and not against the hips, so it needs no trunk and
      // walking does count.
      if (person.Has(ankle)) {
        scores.Add(side, "AnkleSpeed", ankles_[side].Measure(time, person[ankle]), kSpeed);
      } else if (ankles_[side].Lose()) {
        scores.Add(side, "AnkleSpeed", 0, kSpeed);
      }
    }
    scores.Publish(findings, label);
  }

 private:
  void MeasureTrunk(Scores& scores, const Skeleton& person, const Capture& capture) {
    scores.Add("TorsoBending", TorsoBending(person), kRadians);
    scores.Add("HipLineRotation", LineRotation(person, Joint::LeftHip), kRadians);
    scores.Add("ShoulderLineRotation", LineRotation(person, Joint::LeftShoulder), kRadians);
    // With a wrist missing, the three trunk scores above still go out and only those that need
    // both wrists are left out.
    if (!person.Has(Joint::LeftWrist) || !person.Has(Joint::RightWrist)) return;

    scores.Add("WristDistance", Distance(person[Joint::LeftWrist], person[Joint::RightWrist]), kMetres);
    // The wrists' mean height, which stays the same while one arm mirrors the other half a cycle later.
    if (capture.number >= nextCoordination_) {
      // At most five times a second, counted in capture numbers: at 30 captures a second, one
      // taken at capture 100 is followed by the next at 106 or later.
      nextCoordination_ = capture.number + kCapturesPerSecond / 5;
      // Wrists 0.2 m above and 0.2 m below the shoulders' middle cancel out to 0.
      scores.Add("BilateralCoordination", person.Between(Joint::LeftWrist).y - person.Between(Joint::LeftShoulder).y,
                 kPlain);
    }
  }

  static void MeasureArm(Scores& scores, const Skeleton& person, Side side) {
    // The factor is linear, so a wrist 0.28 m from the shoulder reads 0.075.
    constexpr float kShoulderDistanceUnits = 0.15f / 0.56f;  // A straight arm reads 0.15.
    const Vector3 wrist = person[OnSide(Joint::LeftWrist, side)];
    const Vector3 reach = wrist - person[OnSide(Joint::LeftShoulder, side)];
    scores.Add(side, "ElbowFlexion", ElbowFlexion(person, side), kRadians);
    scores.Add(side, "ShoulderAbduction", ShoulderAbduction(person, side), kRadians);
    scores.Add(side, "HandReach", reach.y, kMetres);
    // Without a sign; the score for the wrist outside the shoulder, below, keeps the direction of
    // the same offset.
    scores.Add(side, "HandLateralDeviation", std::abs(reach.x), kMetres);
    scores.Add(side, "WristAboveShoulder", reach.y, kMetres);
    scores.Add(side, "WristOutsideShoulder", reach.x * Outward(side), kMetres);
    scores.Add(side, "WristAboveHip", wrist.y - person[OnSide(Joint::LeftHip, side)].y, kMetres);
    // Each wrist is measured against both shoulders, which gives names such as
    // "LeftWristRightShoulderDistance".
    for (Side shoulder : kSides) {
      const float distance = Distance(wrist, person[OnSide(Joint::LeftShoulder, shoulder)]);
      scores.Add(side, "Wrist" + NameOf(shoulder) + "ShoulderDistance", distance * kShoulderDistanceUnits, kPlain);
    }
    if (person.Has(Joint::LeftHeel) && person.Has(Joint::RightHeel)) {
      // The lower heel stands for the floor, so lifting one foot does not raise it: heels at 0.02
      // and 0.3 put it at 0.02.
      scores.Add(side, "WristAboveFloor", wrist.y - std::min(person[Joint::LeftHeel].y, person[Joint::RightHeel].y),
                 kMetres);
    }
  }

  BothSides<Speedometer> wrists_, ankles_;
  std::int64_t nextCoordination_ = 0;
};

class HandMetrics : public Analyzer {
 public:
  void Analyze(Findings& findings) override {
    // An unset `hands` means that the hand pose skipped this capture, so the speedometers keep
    // their samples. A list that is set but lacks a hand means that the hand is lost.
    if (!findings.hands) return;
    const double time = findings.capture.Timestamp();
    Scores scores;
    for (Side side : kSides) {
      if (const FoundHand* hand = findings.Hand(side)) {
        constexpr float kSpeedOfFullShaking = 1.2f;
        MeasureFingers(scores, hand->joints, side);
        // At the base knuckle, which tells how the hand moves whatever its fingers do.
        const float speed = knuckles_[side].Measure(time, hand->joints[JointOf(side, Digit::Middle, Knuckle::Base)]);
        scores.Add(side, "MiddleFingerSpeed", speed, kSpeed);
        // Half of the full speed, 0.6 m/s, reads 0.5; from 1.2 m/s on it stays at 1.
        scores.Add(side, "HandShaking", Clamp01(speed / kSpeedOfFullShaking), kPlain);
      } else if (knuckles_[side].Lose()) {
        // Both scores come from the one speed, so both must be brought back to 0.
        scores.Add(side, "MiddleFingerSpeed", 0, kSpeed);
        scores.Add(side, "HandShaking", 0, kPlain);
      }
    }
    // When no hand is left, the closing zeros go out under label 0.
    scores.Publish(findings, findings.hands->empty() ? 0 : findings.hands->front().label);
  }

 private:
  static void MeasureFingers(Scores& scores, const Skeleton& hand, Side side) {
    scores.Add(side, "FingersClenched", Clenching(hand, side), kPlain);
    for (Digit finger : kFingers) {
      scores.Add(side, NameOf(finger) + "BendingAngleBase", FingerBend(hand, side, finger, Knuckle::Base), kRadians);
      // Despite the name, this bend is taken at the middle knuckle.
      scores.Add(side, NameOf(finger) + "BendingAngleTip", FingerBend(hand, side, finger, Knuckle::Middle), kRadians);
    }
    // Three gaps for each finger: tip to tip, thumb tip to the finger's upper knuckle, and the
    // thumb's upper knuckle to the finger's tip. The place of "Knuckle" in the name tells whose
    // knuckle is meant.
    for (Digit finger : {Digit::Index, Digit::Middle}) {
      const auto gap = [&](Knuckle onThumb, Knuckle onFinger) {
        return ThumbGap(hand, side, onThumb, finger, onFinger);
      };
      scores.Add(side, "Thumb" + NameOf(finger) + "Distance", gap(Knuckle::Tip, Knuckle::Tip), kMetres);
      scores.Add(side, "Thumb" + NameOf(finger) + "KnuckleDistance", gap(Knuckle::Tip, Knuckle::Upper), kMetres);
      scores.Add(side, "ThumbKnuckle" + NameOf(finger) + "Distance", gap(Knuckle::Upper, Knuckle::Tip), kMetres);
    }
  }

  BothSides<Speedometer> knuckles_;
};

}  // namespace

// Answers null when no definition is configured, which the caller has to expect; an unknown one
// throws.
std::unique_ptr<Analyzer> MakeMetrics(const Parameters& parameters) {
  const std::string definition = parameters.Text("MetricsConfig");
  if (definition == "metrics.body.modelconfigjson") return std::make_unique<BodyMetrics>();
  if (definition == "metrics.hand.modelconfigjson") return std::make_unique<HandMetrics>();
  if (definition.empty()) return nullptr;
  throw std::invalid_argument("there is no metrics definition \"" + definition + "\"");
}

}  // namespace orvessa::simulator
