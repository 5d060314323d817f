#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::screens {
class AppScreensManager;
class MainScreenController;
class TabBarController;
}  // namespace orvessa::screens

/// The therapist's screens: the patients tab with a patient's detail, the therapy plan editor and its pickers.
namespace orvessa::content {

/// The patients tab's panel, for the main screen's tabs.
void BuildPatientsTab(SceneObject& root, screens::MainScreenController& mainScreen);
/// The banner that names the patient whom the therapist plays as, with its stop button.
void BuildPlayingAsBanner(SceneObject& root);
void BuildTherapyPlanEditor(SceneObject& root);
/// A patient's plans: the active one, a new one, and the earlier ones to start from.
void BuildTherapyPlanOverview(SceneObject& root);
/// The settings' card with which a patient's own account joins their therapist.
void BuildTherapistLinkCard(SceneObject& root);

void SetTherapistTemplates(screens::AppScreensManager& stack);

}  // namespace orvessa::content
