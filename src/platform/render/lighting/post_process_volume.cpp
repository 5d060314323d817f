/*
 * Tracks enabled volumes in the order of enabling; Current() takes the last, so disabling it
 * brings back the one before.
 */
#include "platform/render/lighting/post_process_volume.h"

#include "platform/scene/enabled_list.h"

namespace orvessa {

void PostProcessVolume::OnEnable() { EnabledList<PostProcessVolume>().push_back(this); }
void PostProcessVolume::OnDisable() { std::erase(EnabledList<PostProcessVolume>(), this); }

Ref<PostProcessVolume> PostProcessVolume::Current() {
  const auto& volumes = EnabledList<PostProcessVolume>();
  return volumes.empty() ? nullptr : volumes.back();
}

}  // namespace orvessa
