/*
 * Gathers the labs' registrations in one call; a new lab needs its header above and a line in
 * RegisterLabs, and without that line its scene is not registered here.
 */
#include "content/labs/labs.h"

#include "content/labs/avatar/avatar_lab.h"
#include "content/labs/character/character_lab.h"
#include "content/labs/effects/effects_lab.h"
#include "content/labs/guideline_lab.h"
#include "content/labs/layout/layout_lab.h"
#include "content/labs/pose/pose_lab.h"
#include "content/labs/props/prop_gallery.h"
#include "content/labs/tracing/trace_demo_lab.h"
#include "content/labs/widgets/widget_gallery.h"

namespace orvessa::content {

void RegisterLabs() {
  RegisterPoseLab();
  RegisterPropGallery();
  RegisterWidgetGallery();
  RegisterCharacterLab();
  RegisterGuidelineLab();
  RegisterEffectsLab();
  RegisterAvatarLabs();
  RegisterTraceDemo();
  RegisterLayoutLab();
}

}  // namespace orvessa::content
