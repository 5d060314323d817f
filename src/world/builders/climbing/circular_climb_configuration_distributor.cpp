/*
 * Spreads the climbing asset's elements round the object as its children. Each entry of a group
 * picks a configuration by index and can turn and lift it as a whole. Whatever is placed is listed
 * in `spawnedObjects`, which the next update destroys before it builds again.
 */
#include "world/builders/climbing/circular_climb_configuration_distributor.h"

#include "platform/core/errors.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

const CircularClimbingConfiguration::Configuration& CircularClimbingConfiguration::GetConfiguration(int index) const {
  return At(configurations, index);
}

const CircularClimbingConfiguration::Configuration* CircularClimbingConfiguration::GetConfigurationByName(
    std::string_view name) const {
  const auto found = std::ranges::find(configurations, name, &Configuration::name);
  return found == configurations.end() ? nullptr : &*found;
}

void CircularClimbConfigurationDistributor::UpdateConfiguration() {
  if (!climbingAsset) throw MissingReferenceError("The climbing tower " + Object().Path() + " has no configuration");
  Clear();
  for (const EntryGroup& group : groups) {
    for (const Entry& entry : group.entries) {
      // A bad index throws here, when the old pieces are already gone; those placed so far stay
      // listed for `Clear`.
      const auto& configuration = climbingAsset->GetConfiguration(entry.configurationIndex);
      for (const auto& element : configuration.entries) {
        // One yaw serves for both place and facing: angles of 100, 50 and 30 add up to 180, which
        // puts the piece at z -5.5 for a radius of 5.5.
        const Vector3 turn{0, configuration.GetFinalAngle(element) + entry.addedAngle, 0};
        const Vector3 position =
            Quaternion::Euler(turn) * Vector3{0, element.verticalOffset + entry.verticalOffset, radius};
        spawnedObjects.emplace_back(PlaceUnder(Object(), element.prefab, position, turn, element.size * element.scale));
      }
    }
  }
}

void CircularClimbConfigurationDistributor::Clear() { DestroyAll(spawnedObjects); }

}  // namespace orvessa::world
