/*
 * Tracks enabled lights in the order of enabling, so the last entry is the newest. Sun() uses it
 * only when the environment's sun is missing or disabled.
 */
#include "platform/render/lighting/light.h"

#include "platform/render/lighting/environment.h"
#include "platform/scene/enabled_list.h"

namespace orvessa {

void Light::OnEnable() { EnabledList<Light>().push_back(this); }
void Light::OnDisable() { std::erase(EnabledList<Light>(), this); }

Ref<Light> Light::Sun() {
  if (const Ref<Light> sun = Environment::Get().sun; sun && sun->IsActiveAndEnabled()) return sun;
  const auto& lights = EnabledList<Light>();
  return lights.empty() ? nullptr : lights.back();
}

}  // namespace orvessa
