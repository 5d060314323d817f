#pragma once

#include <string>

#include "content/kit/kit.h"
#include "platform/animation/animator/animator.h"

/// The look that all of a level's overlays share: white on dark glass, large enough to read from two metres.
namespace orvessa::content {

/// Sorting orders of a level's canvases. The instruction cards lie between the HUD and the score.
inline constexpr int kHudOrder = 10, kScoreOrder = 60, kLevelSettingsOrder = 70, kResultScreenOrder = 80;

inline constexpr Color kGlass = Theme::kScrim;
inline constexpr Color kHudGood = Color::Hex(0x4BE39A), kHudBad = Color::Hex(0xFF6B6B);
inline constexpr LabelStyle kHudText = Theme::kHud.Sized(60);

/// A row on a rounded piece of dark glass.
SceneObject& AddHudPill(Element parent, std::string name, bool mirrorable = true);
SceneObject& MakeHudPill(SceneObject& object, bool mirrorable = true);
/// A column on the same glass, in the middle of its parent.
SceneObject& AddHudCard(Element parent, std::string name, Vector2 offset = {});
/// A one-line text of digits, which read the same way in every language.
Text& AddFigure(Element parent, std::string_view text, const LabelStyle& style);
Image& AddSprite(Element parent, std::string name, Sprite sprite, float size);
/// Turns a `Surface` button into the golden one that leads on.
void Gild(Button& button);
/// A canvas of its own below the level's root.
SceneObject& AddOverlay(SceneObject& parent, std::string name, int sortingOrder);

/// Sets the alpha of a joint's canvas group: for `FigurePose::Set`.
void SetJointAlpha(SceneObject& joint, float alpha);
/// Makes the element spring up each time that it is activated.
void PopIn(Element element);
/// Makes it swell and shrink for as long as it is active.
void Throb(Element element, float seconds = 0.8f);
/// Plays an effect each time that the element is activated.
void SoundOnShow(Element element, std::string_view sfxKey, float volume = 0.8f);

}  // namespace orvessa::content
