/*
 * Keeps a running list of matched pose ids for each hand by applying every match report as a
 * change. The lists carry over between results, so a pose that a result does not mention keeps its
 * last state.
 */
#include "input/providers/hand/hand_match_input_provider.h"

#include <algorithm>

#include "engine/messages/hand_match_result.h"

namespace orvessa::input {

std::vector<engine::MessageType> HandMatchInputProvider::RequestedEvents() const {
  return engine::TypesOf<engine::HandMatchResult>();
}

void HandMatchInputProvider::ProcessHandMatchResult(const engine::HandMatchResult& result) {
  for (const engine::HandMatch& match : result.HandMatches()) {
    const bool isLeft = match.Symmetry() == engine::Symmetry::Left;
    // Skips matches that belong to no single hand, and those without a reference pose, whose id is
    // read below.
    if (!match.ReferencePose() || (!isLeft && match.Symmetry() != engine::Symmetry::Right)) continue;
    auto& matches = isLeft ? inputData_->LeftHandMatches : inputData_->RightHandMatches;
    const std::string& id = match.ReferencePose()->Id();
    if (!match.Matched()) {
      std::erase(matches, id);
    } else if (std::ranges::count(matches, id) == 0) {
      // Added just once however often the match is reported, so readers see no duplicates.
      matches.push_back(id);
    }
  }
}

}  // namespace orvessa::input
