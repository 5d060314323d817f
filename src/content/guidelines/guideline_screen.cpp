#include <algorithm>
#include <cmath>

#include "content/guidelines/guideline_cards.h"
#include "content/guidelines/guideline_content.h"
#include "content/guidelines/outline_pictures.h"
#include "content/kit/kit.h"
#include "input/guidelines/guideline_fill_bar_controller.h"
#include "input/guidelines/outline_placement.h"
#include "input/guidelines/transform_translation_animator.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"

namespace orvessa::content {
namespace {

using Controller = input::ExperienceGuidelinesController;

constexpr float kCardMargin = 28, kFrameWidth = 14, kCardRadius = 64;
constexpr float kSmallCardSize = 380;
/// Canvas units. Without frames the card sits a little below the middle, clear of the title; while frames come it
/// stands in the picture's lower corner where reading starts, above the progress bar, and ends short of the widest
/// outline's body (the arms of the outline with arms spread pass above it).
constexpr float kProblemCardWidth = 1040, kProblemCardDrop = 60;
constexpr float kAsideCardWidth = 480;
constexpr Vector2 kAsideCardOffset{24, 120};
constexpr Insets kColumnPadding = Insets::Symmetric(56, 32);
/// As made; then the picture follows the size at which the card shows it.
constexpr int kModelPixels = 720;
/// Beyond the reach of every level's camera.
constexpr Vector3 kStagePosition{0, -2000, 0};

/// Keeps the models' camera from costing anything while no picture of a model shows, such as under the camera picture.
/// The picture is see-through beyond the models, so the images draw only the part of it that the models cover.
class FilmWhileShown final : public Component {
 public:
  Ref<Camera> camera;
  std::vector<Ref<Image>> pictures;

 private:
  /// Texels beyond the models' boxes that the edge filter and the sampling may reach.
  static constexpr float kMarginTexels = 4;

  void OnLateFrame() override {
    const bool shown = Object().ChildCount() > 0 && std::ranges::any_of(pictures, [](const Ref<Image>& picture) {
                         return picture && picture->IsActiveAndEnabled() && picture->ShownColor().a > 0;
                       });
    if (camera && camera->IsEnabled() != shown) camera->SetEnabled(shown);
    if (!shown || !camera) return;
    const Rect content = Covered();
    for (const Ref<Image>& picture : pictures)
      if (picture) picture->sprite.content = content;
  }

  /// The part of the picture, 0 to 1, within which the models lie: the corners of each part's own box, which hug a
  /// turned limb far closer than a box around it in the world would.
  Rect Covered() const {
    const Matrix4x4 view = camera->ViewMatrix();
    const float aspect = camera->Aspect();
    Vector2 low{1, 1}, high{0, 0};
    bool behind = false;
    const auto take = [&](Vector3 seen) {
      const float height = 2 * camera->lens.HalfHeightAt(seen.z);
      const Vector2 point{0.5f + seen.x / (height * aspect), 0.5f + seen.y / height};
      behind = behind || !(seen.z > 0 && height > 0 && std::isfinite(point.x) && std::isfinite(point.y));
      low = Min(low, point);
      high = Max(high, point);
    };
    const auto takeBox = [&](const Matrix4x4& toView, const Bounds& box) {
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 side{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        take(toView.MultiplyPoint3x4(box.center + Scale(box.extents, side)));
      }
    };
    for (const Ref<Renderer>& renderer : Object().FindAllInChildren<Renderer>()) {
      if (!renderer->IsEnabled()) continue;
      const auto* part = dynamic_cast<const MeshRenderer*>(renderer.Get());
      if (part && part->mesh) {
        takeBox(view * renderer->Object().LocalToWorld(), part->mesh->LocalBounds());
      } else {
        takeBox(view, renderer->WorldBounds());
      }
    }
    if (behind || !(high.x > low.x && high.y > low.y)) return {0, 0, 1, 1};
    const Vector2 margin = Vector2{1.0f / static_cast<float>(camera->targetTexture->Width()),
                                   1.0f / static_cast<float>(camera->targetTexture->Height())} *
                           kMarginTexels;
    const Vector2 from = Max(low - margin, {}), to = Min(high + margin, Vector2::One());
    return Rect::FromMinMax(from, Max(from, to));
  }
};

/// Gives the picture of whatever stands in the models' container.
Sprite AddStage(SceneObject& root, Controller& cards) {
  SceneObject& stage = root.AddChild("Stage", kStagePosition);
  auto& camera = stage.AddChild("Camera", {0, 1.75f, -6}).SetLocalEulerAngles({8.1f, 0, 0}).Add<Camera>();
  camera.lens = {.fieldOfView = 21.5f, .nearClip = 3, .farClip = 9};
  camera.showsSky = false;
  camera.background = Color::Clear();
  camera.cullingMask = LayerMask::Of({kGuidelineModelLayer});
  camera.targetTexture = std::make_shared<RenderTexture>(kModelPixels, kModelPixels);
  // A small card keeps some texels to spare, so that a face stays clear.
  camera.targetTexture->followShown = RenderTexture::FollowShown{.least = 384};
  camera.SetEnabled(false);
  cards.modelsContainer = stage.AddChild("Models");
  cards.modelsContainer->Add<FilmWhileShown>().camera = camera;
  return Sprite::FromTexture(camera.targetTexture);
}

Image& AddCovering(Element parent, std::string name, Color color = Color::White(), float radius = 0, float margin = 0) {
  Image& image = AddShape(parent, std::move(name), color, {}, radius);
  Cover(image, Insets::All(margin));
  return image;
}

Image& AddModelView(Element parent, std::string name, const Sprite& model) {
  Image& view = AddShape(parent, std::move(name), Color::White(), {}, 0);
  view.sprite = model;
  view.fit = ImageFit::Contain;
  return view;
}

/// Why the camera sees nobody, on a card in the middle of the picture: an icon beside a short title and what to do.
/// The icon beside the title, and what to do below them, so that the card reads as well in the picture's corner as in
/// its middle.
void AddCameraProblem(SceneObject& wrapper, Controller& cards) {
  SceneObject& card =
      AddCard(wrapper, {.name = "CameraProblem", .gap = Theme::kTightGap, .padding = Insets::Symmetric(40, 32)});
  FixSize(card, kProblemCardWidth, 0);
  Float(card, Alignment::Center, {0, -kProblemCardDrop});
  SceneObject& head = AddRow(card, {.gap = Theme::kGap});
  cards.cameraProblemIcon = AddIconTile(head, "camera-off", Theme::kBad, 96);
  cards.cameraProblemTitle = AddLabel(head, "", Theme::kTitle.Sized(44).Lines(2));
  Grow(*cards.cameraProblemTitle);
  cards.cameraProblemInfo = AddLabel(card, "", Theme::kBody.Sized(38).In(Theme::kSecondary).Lines(6));
  cards.cameraProblem = card;
  cards.cameraProblemCentered = {
      .where = Alignment::Center, .offset = {0, -kProblemCardDrop}, .width = kProblemCardWidth};
  cards.cameraProblemAside = {.where = Alignment::BottomLeft, .offset = kAsideCardOffset, .width = kAsideCardWidth};
  card.SetActive(false);
}

void AddCameraPicture(SceneObject& face, Controller& cards) {
  cards.cameraWrapper = AddCovering(face, "CameraWrapper", Theme::kInk).Object();
  cards.cameraFeed = AddShape(*cards.cameraWrapper, "CameraFeed", Color::White(), {}, 0);
  cards.cameraFeed->opaquePictures = true;
  SceneObject& box = AddUiChild(*cards.cameraWrapper, "Outlines");
  FixSize(box, kOutlineBoxSize, kOutlineBoxSize);
  cards.cameraImages = OutlinePictures();

  const auto& standard = cards.cameraImages.front();
  const input::OutlinePlacement place = input::OutlinePlacementOf(standard.type, false);
  const auto addOutline = [&](std::string name, const Sprite& picture) -> Image& {
    Image& outline = AddCovering(box, std::move(name));
    outline.sprite = picture;
    RectOf(outline).SetOffsets(place.offsetMin, place.offsetMax).Object().SetLocalScale(place.scale);
    return outline;
  };
  cards.cameraGuidelineInActive = addOutline("OutlineInactive", standard.image);
  cards.cameraGuidelineActive = addOutline("OutlineActive", standard.imageActive);

  // Keeps the title readable in a bright room.
  Image& shade = AddShape(*cards.cameraWrapper, "TitleShade", Theme::kScrim.WithAlpha(0.9f), {}, 0);
  shade.bottomColor = Theme::kScrim.WithAlpha(0);
  RectOf(shade).SetAnchors({0, 0.76f}, {1, 1});
  AddCameraProblem(*cards.cameraWrapper, cards);
  cards.cameraWrapper->SetActive(false);
}

/// Shortens the info and the bar at the foot of a full-screen card where the camera preview in the screen's corner
/// would hide their end, so that they stop short of it. It is worked out for the card at rest, so that nothing moves
/// while the card comes and goes.
class ClearOfCameraPreview final : public Component {
 public:
  Ref<RectTransform> panel, preview;
  Ref<VerticalLayoutGroup> column;
  std::vector<Ref<LayoutElement>> rows;

 private:
  void OnLateFrame() override {
    if (!panel || !column || !preview) return;
    const RectTransform* canvas = panel->ParentRect();
    const Rect now = panel->ScreenRect();
    if (!canvas || !(now.width > 0 && now.height > 0 && canvas->Width() > 0)) return;  // Out of sight: as it was.
    std::optional<float> width;
    if (preview->Object().IsActive()) width = Width(canvas->ScreenRect(), canvas->Width(), now);
    if (!width) column->childAlignment = Alignment::TopLeft;
    for (const Ref<LayoutElement>& row : rows)
      if (row && row->maxWidth != width) row->maxWidth = width;
  }

  /// In the column's units, none where the preview leaves the rows alone. Sets the side that the rows keep.
  std::optional<float> Width(const Rect& screen, float canvasWidth, const Rect& now) {
    const float unit = screen.width / canvasWidth;  // Pixels; at rest the card's units are the canvas's.
    const Vector2 restSize = panel->Size() * unit, restMin = screen.Center() - restSize / 2;
    // The panel grows and slides as a whole.
    const auto atRest = [&](Vector2 point) { return restMin + (point - now.Min()) * (restSize.x / now.width); };
    const Rect place = RectOf(*column).ScreenRect();
    const Insets& padding = column->padding;
    const Rect inner = Rect::FromMinMax(atRest(place.Min()) + Vector2{padding.left, padding.bottom} * unit,
                                        atRest(place.Max()) - Vector2{padding.right, padding.top} * unit);
    float footHeight = 0;
    for (const Ref<LayoutElement>& row : rows) {
      if (row && row->Object().IsActive()) footHeight = std::max(footHeight, RectOf(*row).Height() * unit);
    }
    const Rect seen = preview->ScreenRect();
    const float gap = Theme::kGap * unit;
    if (footHeight <= 0 || seen.y >= inner.y + footHeight + gap) return std::nullopt;
    const bool onTheRight = seen.Center().x > inner.Center().x;
    const float over = onTheRight ? inner.Max().x - (seen.x - gap) : seen.Max().x + gap - inner.x;
    if (over <= 0) return std::nullopt;
    column->childAlignment = onTheRight ? Alignment::TopLeft : Alignment::TopRight;
    return std::max(inner.width - over, 0.0f) / unit;
  }
};

/// The title over the model, and under it the info or the bar.
void AddTextsAndModel(SceneObject& face, Controller& cards, const Sprite& model) {
  SceneObject& column = AddColumn(face, {.gap = Theme::kTightGap, .padding = kColumnPadding});
  column.Get<VerticalLayoutGroup>().mirrorable = false;  // Rows that the camera preview shortens keep clear of it.
  Cover(column);
  cards.title = AddLabel(column, "", Theme::kHud.Sized(80).Lines(2));
  cards.title->Object().name = "Title";
  cards.characterRawImage = AddModelView(AddUiChild(column, "ModelPlace"), "Model", model);
  Cover(*cards.characterRawImage, Insets::Symmetric(-110, 0));  // Its sides are empty.
  Grow(*cards.characterRawImage->Object().Parent());
  cards.picturePlace = AddUiChild(*cards.characterRawImage->Object().Parent(), "Picture");
  Cover(*cards.picturePlace);

  cards.infoWrapper = AddColumn(column, {.name = "Info", .padding = Insets::Symmetric(40, 20), .color = Theme::kScrim});
  cards.info = AddLabel(*cards.infoWrapper, "", Theme::kBody.Sized(56).In(Theme::kSurface).Centered());

  SceneObject& progress = AddColumn(column, {.name = "Progress", .padding = Insets::All(12), .color = Theme::kScrim});
  cards.progress = progress.Add<input::GuidelineFillBarController>();
  cards.progress->fillImage = AddProgressBar(progress, Theme::kStar, 28);
  progress.SetActive(false);
}

void AddSmallCard(SceneObject& face, Controller& cards, const Sprite& model) {
  const auto animate = [&](Image& image) -> input::TransformTranslationAnimator& {
    constexpr float kInset = kSmallCardSize / 2 + Theme::kPadding;
    auto& animator = image.Object().Add<input::TransformTranslationAnimator>();
    animator.org = RectOf(image).SetAnchors({0, 0}, {0, 0}).SetAnchoredPosition({kInset, kInset + 190});
    animator.org->SetSizeDelta({kSmallCardSize, kSmallCardSize});
    animator.target = RectOf(*cards.characterRawImage);
    image.Object().SetActive(false);
    return animator;
  };
  Image& ground = AddShape(face, "SmallCard", Theme::kPrimary, {}, Theme::kRadius);
  ground.bottomColor = Theme::kPrimaryDeep;
  ground.borderWidth = 8;
  cards.smallCardBackground = animate(ground);
  cards.smallCharacterRawImage = AddModelView(face, "SmallModel", model);
  cards.smallCardCharacter = animate(*cards.smallCharacterRawImage);
}

void AddPanel(SceneObject& canvas, Controller& cards, const Sprite& model) {
  SceneObject& panel = AddUiChild(canvas, "Panel").SetLocalScale(0);
  cards.panel = RectOf(panel).Fill();
  cards.panelFrameImage = AddCovering(panel, "Frame", cards.standardPanelColor, kCardRadius, kCardMargin);

  Image& ground = AddCovering(*cards.panelFrameImage, "Face", Theme::kPrimary, kCardRadius - kFrameWidth, kFrameWidth);
  ground.bottomColor = Color::Hex(0x1D1B6B);
  SceneObject& face = ground.Object();
  face.Add<Mask>().cornerRadius = ground.cornerRadius;
  AddTextsAndModel(face, cards, model);
  AddCameraPicture(face, cards);
  cards.cameraWrapper->SetSiblingIndex(0);
  AddSmallCard(face, cards, model);
}

/// Puts the camera picture where it hides nothing: during play where the level asks; beside a large card, in the lower
/// corner and no wider than the card's margin, so that it covers neither the card nor what the card points at.
class PlaceCameraPreview final : public Component {
 public:
  Ref<RectTransform> preview, card;
  level::CameraPreviewPlace lowerCorner;

 private:
  void OnLateFrame() override {
    if (!preview || !card) return;

    const RectTransform* canvas = preview->ParentRect();
    const Rect shown = card->ScreenRect();
    // A large card, over the middle of the screen; a small one in a corner leaves the picture where it was.
    const bool beside = canvas && canvas->Width() > 0 && shown.width > 0 && shown.height > 0 &&
                        shown.Contains(canvas->ScreenRect().Center());
    const auto request = level::CameraPreviewRequest::Instance();
    const level::CameraPreviewPlace place = !beside && request ? request->place : lowerCorner;
    float scale = beside ? 1 : place.scale;
    if (beside) {
      const Rect screen = canvas->ScreenRect();
      const float unit = screen.width / canvas->Width();
      const float margin = std::min(shown.x - screen.x, screen.Max().x - shown.Max().x) / unit;
      scale = std::clamp((margin - 2 * Theme::kGap) / kCameraPreviewSize.x, kLeastScale, 1.0f);
    }
    if (place == placed_ && scale == scale_) return;
    placed_ = place;
    scale_ = scale;
    preview->Pin(place.corner, place.offset).SetMirrorable(place.mirrored);
    preview->Object().SetLocalScale(scale);
  }

  static constexpr float kLeastScale = 0.4f;
  std::optional<level::CameraPreviewPlace> placed_;
  float scale_ = 0;
};

void AddCameraPreview(SceneObject& canvas, Controller& cards) {
  Image& frame = AddShape(canvas, "CameraPreview", Theme::kSurface, kCameraPreviewSize, Theme::kRadius);
  cards.rawImageCameraContainer = RectOf(frame).Pin(Alignment::BottomRight, {-Theme::kGap, Theme::kGap});
  auto& place = canvas.Add<PlaceCameraPreview>();
  place.preview = cards.rawImageCameraContainer;
  place.card = RectOf(*cards.panelFrameImage);
  place.lowerCorner = {Alignment::BottomRight, {-Theme::kGap, Theme::kGap}};
  SceneObject& window = AddUiChild(frame.Object(), "Window");
  Cover(window, Insets::All(8));
  window.Add<Mask>().cornerRadius = Theme::kRadius - 8;
  cards.rawImageCamera = AddShape(window, "CameraFeed", Color::White(), {}, 0);
  cards.rawImageCamera->opaquePictures = true;
  frame.Object().SetActive(false);
}

/// The large model lies over the camera picture, and must not hide the player.
class HideModelBehindCamera final : public Component {
 public:
  Ref<Image> model;

 private:
  void OnEnable() override { model->SetEnabled(false); }
  void OnDisable() override {
    if (model) model->SetEnabled(true);
  }
};

}  // namespace

void BuildGuidelineScreen(SceneObject& root) {
  auto& cards = root.Add<Controller>();
  cards.standardPanelColor = Theme::kSurface;
  cards.errorPanelColor = Color::Hex(0xF2554A);
  cards.data = GuidelineCards();
  cards.leastTitleSize = Theme::kHud.size;
  const Sprite model = AddStage(root, cards);

  Canvas& canvas = MakeCanvas(root.AddChild("Canvas"), kGuidelineSortingOrder);
  canvas.blocksRaycasts = false;
  cards.frameBackground = AddCovering(canvas, "Dimmer", Theme::kScrim.WithAlpha(0));
  AddPanel(canvas.Object(), cards, model);
  cards.cameraWrapper->Add<HideModelBehindCamera>().model = cards.characterRawImage;
  AddCameraPreview(canvas.Object(), cards);
  auto& clear = cards.panel->Object().Add<ClearOfCameraPreview>();
  clear.panel = cards.panel;
  clear.column = cards.title->Object().Parent()->Get<VerticalLayoutGroup>();
  clear.preview = cards.rawImageCameraContainer;
  for (SceneObject* row : {cards.infoWrapper.Get(), &cards.progress->Object()})
    clear.rows.push_back(row->Add<LayoutElement>());
  cards.modelsContainer->Get<FilmWhileShown>().pictures = {cards.characterRawImage, cards.smallCharacterRawImage};
}

}  // namespace orvessa::content
