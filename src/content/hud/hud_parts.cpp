/*
 * Holds the styling and small animations that the overlays of a level share. The `Add` functions
 * create a child and return the part that callers go on to change, while `MakeHudPill`, `Gild` and
 * the animation helpers work on what already exists. Pills and cards get their glass from one
 * helper, so they differ in radius and padding but not in border.
 */
#include "content/hud/hud_parts.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "content/audio/sound_effects.h"
#include "platform/audio/audio_source.h"

namespace orvessa::content {
namespace {

// Half of it is the corner radius, so a pill of this height has fully round ends of 64.
constexpr float kPillHeight = 128;

// The empty name addresses the animated element itself, not one of its children.
FigurePose Sized(float scale) { return FigurePose().Scale("", Vector3::One() * scale); }

void PaintGlass(Image& ground, float radius) {
  ground.cornerRadius = radius;
  ground.borderWidth = 4;
  ground.borderColor = Color::White().WithAlpha(0.22f);
}

}  // namespace

SceneObject& MakeHudPill(SceneObject& object, bool mirrorable) {
  MakeRow(object, {.gap = 18,
                   .padding = Insets{26, 36, 8, 8},
                   .align = Alignment::Center,
                   .color = kGlass,
                   .mirrorable = mirrorable});
  // Must follow `MakeRow`, which supplies the background image painted here.
  PaintGlass(object.Get<Image>(), kPillHeight / 2);
  LayoutOf(object).minHeight = kPillHeight;
  return object;
}

SceneObject& AddHudPill(Element parent, std::string name, bool mirrorable) {
  return MakeHudPill(AddUiChild(parent.object, std::move(name)), mirrorable);
}

SceneObject& AddHudCard(Element parent, std::string name, Vector2 offset) {
  SceneObject& card = AddColumn(parent, {.name = std::move(name),
                                         .gap = 20,
                                         .padding = Insets::Symmetric(56, 40),
                                         .align = Alignment::Center,
                                         .color = kGlass.WithAlpha(0.82f)});
  PaintGlass(card.Get<Image>(), 64);
  Float(card, Alignment::Center, offset, false);
  return card;
}

Text& AddFigure(Element parent, std::string_view text, const LabelStyle& style) {
  Text& figure = AddLabel(parent, text, style);
  // `AddLabel` attaches a component that translates the text. It is removed at once, so the digits
  // are not treated as a key.
  figure.Object().Get<catalog::LocalizedTMPExtension>().DestroyNow();
  figure.wrap = false;
  figure.lineHeight = 1.15f;
  return figure;
}

Image& AddSprite(Element parent, std::string name, Sprite sprite, float size) {
  // White leaves the colours of the sprite as they are.
  Image& image = AddShape(parent, std::move(name), Color::White(), {size, size}, 0);
  image.sprite = std::move(sprite);
  image.fit = ImageFit::Contain;
  return image;
}

void Gild(Button& button) {
  button.Object().Get<Image>().color = Theme::kStar;
  // Needs a button that has both an icon and a label.
  IconOf(button).color = LabelOf(button).color = Theme::kInk;
}

SceneObject& AddOverlay(SceneObject& parent, std::string name, int sortingOrder) {
  return MakeCanvas(parent.AddChild(std::move(name)), sortingOrder).Object();
}

// The first call adds a canvas group if the joint has none; later calls reuse it.
void SetJointAlpha(SceneObject& joint, float alpha) { joint.GetOrAdd<CanvasGroup>().alpha = alpha; }

// Grows from 0.3 to full size in 0.35 seconds, and `OutBack` overshoots a little before it
// settles. This and `Throb` write the same scale, so an element should have just one of them.
void PopIn(Element element) {
  element.object.Add<Animator>().SetController(
      AnimatorController::Playing(AnimationClip::Once(0.35f).Key(0, Sized(0.3f)).Key(0.35f, Sized(1), Ease::OutBack)));
}

void Throb(Element element, float seconds) {
  // At 0.8 seconds it reaches 1.1 after 0.4, which leaves the second half for the way back.
  element.object.Add<Animator>().SetController(
      AnimatorController::Playing(AnimationClip::Loop(seconds).Key(0, Sized(1)).Key(seconds / 2, Sized(1.1f))));
}

void SoundOnShow(Element element, std::string_view sfxKey, float volume) {
  element.object.Add<AudioSource>({.clip = Sfx(sfxKey), .volume = volume, .playOnEnable = true});
}

}  // namespace orvessa::content
