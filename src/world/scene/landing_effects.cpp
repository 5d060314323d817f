/*
 * Shows a flame at once and runs a timed routine for each of two dust clouds.
 */
#include "world/scene/landing_effects.h"

#include "platform/animation/animator/animator.h"

namespace orvessa::world {

namespace {

Routine RaiseDust(Ref<ParticleSystem> dust, float seconds) {
  co_await Seconds(3.5);
  dust->Object().SetActive(true);
  // Follows the first wait: dust1's animator starts after 9 s, dust2's after 8.5 s.
  co_await Seconds(seconds);
  dust->Object().Get<Animator>().SetEnabled(true);
}

}  // namespace

void LandingEffects::OnEnable() {
  flameSphere->SetActive(true);
  StartRoutine(RaiseDust(dust1, 5.5f));
  StartRoutine(RaiseDust(dust2, 5));
}

}  // namespace orvessa::world
