/*
 * Shifts the joints that are present by errors kept for each place in the list of people, which
 * carry over from one call to the next.
 */
#include "simulator/sensor_noise.h"

#include <cmath>
#include <span>

namespace orvessa::simulator {

/// Keeps a deviation of 1 on each axis.
Vector3 SensorNoise::Drift(Vector3& error) {
  // The squares of 0.8 and 0.6 add up to 1, so mixing in fresh noise leaves the variance at 1.
  error = error * 0.8f + Vector3{random_.Gaussian(), random_.Gaussian(), random_.Gaussian()} * 0.6f;
  return error;
}

void SensorNoise::Disturb(std::vector<Skeleton>& people, float deviation) {
  errors_.resize(people.size());
  for (std::size_t person = 0; person < people.size(); ++person) {
    Skeleton& skeleton = people[person];
    Errors& errors = errors_[person];
    const auto shift = [&](Joint joint, Vector3 error) {
      if (!skeleton.Has(joint)) return;
      skeleton.Set(joint, skeleton[joint] + error * (deviation * std::abs(skeleton[joint].z) / 2.8f));
    };
    // The drift advances even for an absent joint, so the random sequence does not depend on which
    // joints are present.
    for (Joint joint : kBodyJoints) shift(joint, Drift(errors[std::size_t(joint)]));
    for (Side side : kSides) {
      const auto hand = HandJoints(side);
      for (Joint joint : std::span(hand).subspan(1)) {
        shift(joint, errors[std::size_t(hand[0])] + Drift(errors[std::size_t(joint)]) * 0.4f);
      }
    }
  }
}

}  // namespace orvessa::simulator
