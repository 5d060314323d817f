#pragma once

#include <map>
#include <string>

#include "simulator/analysis/analyzer.h"

namespace orvessa::simulator {

/// How the loaded components need the person to be placed.
struct Staging {
  bool wantsHandCloseUp = false;  ///< They look at hands, and at no body.
  bool wantsHands = false;        ///< They look at the joints of the fingers.
  std::optional<Side> preferredHand;
};

/// The loaded components of one runtime, run in the order in which they feed each other.
class Pipeline {
 public:
  /// Adds the component, or replaces the one with that id and name. One of the engine's catalogue that the simulator
  /// does not implement loads, and stays silent. Throws for an unknown id or unusable parameters, changing nothing.
  void Load(const std::string& componentId, const std::string& name, std::string_view parameters);
  bool IsLoaded(const std::string& componentId, const std::string& name) const;
  Staging RequiredStaging() const;

  /// The events of one capture, in the order in which to send them.
  std::vector<std::unique_ptr<engine::PublicEvent>> Analyze(const Capture& capture,
                                                            std::function<bool(std::string_view)> isSubscribed);

 private:
  struct Instance {
    std::size_t stage;
    std::string componentId, name;

    auto operator<=>(const Instance&) const = default;
  };

  std::map<Instance, std::unique_ptr<Analyzer>> analyzers_;
  std::optional<Side> preferredHand_;
};

}  // namespace orvessa::simulator
