#include "content/screens/home/gamified_home.h"

namespace orvessa::content {

// The home's only cut-scene, the intro flight, is authored with its own path and cameras; until it joins, the home
// starts straight in the cockpit.
void AddHomeIntro(SceneObject&, screens::GamifiedUserHomeController&) {}

}  // namespace orvessa::content
