#pragma once

namespace orvessa {
class SceneObject;
}

namespace orvessa::people {

/// Adds this module's managers to the bundle, in the order they need. The user manager must exist when they are
/// created.
void AddPeopleServices(SceneObject& bundle);

}  // namespace orvessa::people
