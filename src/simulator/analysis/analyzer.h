#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema/public_event.h"
#include "simulator/capture.h"

namespace orvessa::simulator {

/// A component's parameters, by the last part of their dotted keys.
class Parameters {
 public:
  /// Throws unless the text is a JSON object.
  explicit Parameters(std::string_view json);

  /// Each throws when the value is of another kind.
  float Number(std::string_view name, float fallback) const;
  std::string Text(std::string_view name, std::string_view fallback = "") const;
  std::vector<std::string> Texts(std::string_view name) const;

 private:
  const nlohmann::json* Find(std::string_view name) const;

  std::shared_ptr<const nlohmann::json> values_;
};

struct FoundHand {
  int label;  ///< Of its owner.
  Side side;
  Skeleton joints;
};

/// What the components have made of one capture so far. A finding is absent when the component that makes it is not
/// loaded or has skipped the frame, and whatever needs it then stays silent.
struct Findings {
  const Capture& capture;
  std::function<bool(std::string_view eventId)> isSubscribed;

  std::optional<std::vector<int>> people = {};  ///< The labels of those tracked, the player first.
  bool hasDepth = false;                        ///< They were lifted to 3D.
  std::optional<std::vector<FoundHand>> palms = {};
  std::optional<std::vector<FoundHand>> hands = {};
  bool hasFaceRegions = false;
  bool hasFaceMeshes = false;
  std::vector<std::unique_ptr<engine::PublicEvent>> events = {};

  /// A new event with the capture's time, for the caller to fill in.
  template <class Event>
  Event& Publish() {
    auto event = std::make_unique<Event>();
    event->SetTimestamp(capture.Timestamp());
    event->SetUid(capture.number);
    return static_cast<Event&>(*events.emplace_back(std::move(event)));
  }
  /// The first hand of that side, or null.
  const FoundHand* Hand(Side side) const;
};

/// One loaded engine component.
class Analyzer {
 public:
  virtual ~Analyzer() = default;
  virtual void Analyze(Findings& findings) = 0;
};

/// Thins the captures out to a component's target rate.
class RateLimit {
 public:
  /// Throws unless the rate is positive.
  explicit RateLimit(float perSecond);
  /// Call once for each capture.
  bool Admits();

 private:
  float perSecond_;
  float credit_ = kCapturesPerSecond;
};

}  // namespace orvessa::simulator
