#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

// home.cpp
void BuildHomeScreen(SceneObject& root);
void BuildSeeAllScreen(SceneObject& root);
void BuildLevelsScreen(SceneObject& root);
/// A category whose games lie on pages side by side.
void BuildPagedCategory(SceneObject& root);
/// The row that leads to the levels screen.
void BuildGameModeRow(SceneObject& root);

// game_intro.cpp
void BuildGameIntroScreen(SceneObject& root);
void BuildModeIntroScreen(SceneObject& root);
void BuildGameSettingsScreen(SceneObject& root);
void BuildDiagnosisRow(SceneObject& root);

// media.cpp
/// A `screens::GameAboutPopup`.
void BuildAboutPopup(SceneObject& root);
void BuildImageViewer(SceneObject& root);
void BuildVideoViewer(SceneObject& root);

// progression.cpp
void BuildProgressionCard(SceneObject& root);
/// Covers the screens' canvas.
void BuildProgressionPanel(SceneObject& root);
void BuildRankJourney(SceneObject& root);

// mission_row.cpp
void BuildMissionRow(SceneObject& root);
/// The home's card of the active mission.
void BuildMissionCard(SceneObject& root);

}  // namespace orvessa::content
