#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::screens {
class AppScreenContainer;
}

/// The templates of the screens around the catalog.
namespace orvessa::content {

void BuildTermsScreen(SceneObject& root);
void BuildPrivacyScreen(SceneObject& root);
void BuildMaintenanceScreen(SceneObject& root);
void BuildUpgradeScreen(SceneObject& root);
void BuildAppIntro(SceneObject& root);
/// A story in panels over the whole app; its music is registered once.
void BuildGamifiedAppIntro(SceneObject& root);
void RegisterGamifiedAppIntroMusic();

void BuildLoginScreen(SceneObject& root);
void BuildSignUpScreen(SceneObject& root);
void BuildVerificationScreen(SceneObject& root);

void BuildSettingsScreen(SceneObject& root);
void BuildDebugScreen(SceneObject& root);

void BuildDialog(SceneObject& root);
void BuildPicker(SceneObject& root);
void BuildToast(SceneObject& root);
void BuildLoadingScreen(SceneObject& root);
/// On a canvas of its own; it belongs among the process-wide managers.
void BuildLoader(SceneObject& root);

/// Adds the lock's cover and the desktop's biometric prompt to the scene, each on a canvas above the screens.
void AddAppLock(SceneObject& sceneRoot, screens::AppScreenContainer& container);

}  // namespace orvessa::content
