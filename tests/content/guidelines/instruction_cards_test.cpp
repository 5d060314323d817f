#include <map>
#include <mutex>
#include <thread>

#include "cards_test.h"
#include "content/guidelines/framing_setups.h"
#include "content/guidelines/goal_pictures.h"
#include "content/input/engine_controllers.h"
#include "content/kit/kit.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/runtime/component_runtime_interface.h"
#include "input/debug/debug_metrics_screen_controller.h"
#include "input/guidelines/experience_guideline.h"
#include "input/guidelines/guideline_fill_bar_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/core/enum_names.h"
#include "platform/render/camera.h"
#include "platform/render/pipeline/warm_up.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "support/math_matchers.h"
#include "support/screenshots.h"

namespace orvessa::input {
namespace {

using enum GuidelineType;
using InstructionCards = CardsTest;

Bitmap Capture(OffscreenScreen& screen, std::string_view name) {
  return test::KeepScreenshot(screen.Capture(), std::string(name));
}

/// Pixels that differ by more than the rounding of a channel, which texture coordinates interpolated from other
/// corners may move a step or two.
int CountChanged(const Bitmap& want, const Bitmap& got) {
  int changed = 0;
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      const Color a = want.Pixel(x, y), b = got.Pixel(x, y);
      changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2.5f / 255;
    }
  }
  return changed;
}

int CountPixels(const Bitmap& picture, const std::function<bool(Color)>& matches) {
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) count += matches(picture.Pixel(x, y));
  }
  return count;
}

TEST_F(InstructionCards, ATimedCardLeavesByItselfAndAnUnknownOneNeverComes) {
  cards.ShowInstruction(Climb, 3);
  EXPECT_TRUE(log.Has("ShowInstruction Climb"));
  RunFor(3.8);
  EXPECT_TRUE(cards.IsShowing());
  RunFor(0.2);
  EXPECT_FALSE(cards.IsShowing());
  EXPECT_FALSE(cards.modelsContainer->Parent()->FindInChildren<Camera>()->IsEnabled());

  std::erase_if(cards.data, [](const auto& card) { return card.type == Point; });
  cards.ShowInstruction(Point);
  EXPECT_EQ(log.TakeErrors("ExperienceGuidelinesController: Card Point not registered."), 1);
  EXPECT_FALSE(cards.IsShowing());
}

TEST_F(InstructionCards, EveryEntranceEndsInItsPlace) {
  const std::pair<Size, Rect> places[] = {{Size::FullScreen, {0, 0, 1, 1}},
                                          {Size::Upper, {0.2f, 0.2f, 0.6f, 0.6f}},
                                          {Size::BottomRightPopup, {0.68f, 0, 0.32f, 0.32f}},
                                          {Size::TopLeftPopup, {0, 0.5525f, 0.35f, 0.35f}}};
  for (const Mode mode :
       {Mode::LeftToRight, Mode::RightToLeft, Mode::CenterPopup, Mode::TopToBottom, Mode::NoAnimation}) {
    Device::SetOrientation(Device::IsLandscape() ? Orientation::Portrait : Orientation::LandscapeLeft);
    const Vector2 screen = Device::ScreenSize().ToFloat();
    for (const auto& [size, place] : places) {
      SCOPED_TRACE(fmt::format("{} {}", EnumName(mode), EnumName(size)));
      cards.ShowInstruction(Climb, -1, false, false, mode, size);
      RunFor(0.7);
      const Rect shown = cards.panel->ScreenRect();
      EXPECT_NEAR(shown.x, place.x * screen.x, 1);
      EXPECT_NEAR(shown.y, place.y * screen.y, 1);
      EXPECT_NEAR(shown.width, place.width * screen.x, 1);
      EXPECT_EQ(cards.info->Object().IsActive(), size == Size::FullScreen);
      // A smaller card is scaled down as a whole; its title still reads as large as the HUD's texts.
      EXPECT_TRUE(cards.title->Object().IsActive());
      EXPECT_GE(cards.title->fontSize * cards.panel->Object().LocalScale().x, cards.leastTitleSize - 0.01f);
    }
  }

  // A level may keep the small top cards to one side, lower, to pass under the control in that corner.
  using Side = ExperienceGuidelinesController::TopCardsSide;
  const Vector2 screen = Device::ScreenSize().ToFloat();
  for (const Side side : {Side::Left, Side::Right}) {
    SCOPED_TRACE(side == Side::Left ? "left" : "right");
    cards.topCardsSide = side;
    cards.ShowInstruction(Climb, -1, false, false, Mode::RightToLeft, Size::TopRightPopup);
    RunFor(0.7);
    const Rect shown = cards.panel->ScreenRect();
    EXPECT_NEAR(side == Side::Left ? shown.x : shown.Max().x, side == Side::Left ? 0 : screen.x, 1);
    EXPECT_NEAR(shown.Max().y, (0.7f + 0.3f * 0.31f) * screen.y, 1);
    EXPECT_NEAR(shown.width, 0.31f * screen.x, 1);
  }
  cards.topCardsSide = Side::AsWritten;
}

TEST_F(InstructionCards, APictureTakesTheModelsPlaceForOneCard) {
  ASSERT_GT(cards.leastTitleSize, 0);
  cards.ShowInstruction(Climb);
  cards.ShowPicture([](SceneObject& root) { AddUiChild(root, "Drawn"); });
  RunFor(0.7);
  EXPECT_TRUE(cards.picturePlace->FindDescendant("Drawn"));
  EXPECT_FALSE(cards.characterRawImage->Object().IsActive());
  cards.ShowInstruction(Gliding);
  RunFor(0.7);
  EXPECT_FALSE(cards.picturePlace->FindDescendant("Drawn"));
  EXPECT_TRUE(cards.characterRawImage->Object().IsActive());
}

TEST_F(InstructionCards, ACornerCardKeepsItsTitleToOneLineAndItsPictureRoomBelow) {
  Device::SetOrientation(Orientation::LandscapeLeft);  // As levels are played.
  const auto shown = [&](Size size, const char* key) {
    cards.ShowInstruction(Climb, -1, false, false, Mode::NoAnimation, size);
    cards.SetTitleText(key);
    cards.ShowPicture(content::goal_pictures::Climbing(content::goal_pictures::Climb::PastBombs));
    RunFor(1);
    return cards.title->Layout();
  };
  for (Size size : {Size::TopRightPopup, Size::TopLeftPopup, Size::BottomLeftPopup}) {
    SCOPED_TRACE(EnumName(size));
    const TextLayout& title = shown(size, "goal_bombs_title");
    ASSERT_GT(cards.title->GetText().size(), 20u);
    EXPECT_EQ(title.lineCount, 1);
    EXPECT_FALSE(title.truncated);
    // Readable from where the player stands: shrunk no further than it had to be to keep to the line.
    EXPECT_GE(title.glyphs.front().size, 0.7f * cards.leastTitleSize / 0.36f);
    const Rect words = RectOf(*cards.title).ScreenRect(),
               picture = cards.picturePlace->Get<RectTransform>().ScreenRect();
    EXPECT_LE(picture.Max().y, words.y + 1) << "the picture lies below the title";
    EXPECT_GT(picture.height, words.height) << "and has room there";

    // A title too long for one line even so takes two rather than losing its end, and the next card starts again.
    const TextLayout& longer = shown(size, "guideline_press_middle_title");
    EXPECT_EQ(longer.lineCount, 2);
    EXPECT_FALSE(longer.truncated);
  }
  EXPECT_EQ(shown(Size::TopRightPopup, "goal_drawing_tutorial_title").lineCount, 1);
  // A full-screen card has room for a title on two lines.
  cards.ShowInstruction(Climb);
  cards.SetTitleText("goal_bombs_title");
  RunFor(1);
  EXPECT_EQ(cards.title->maxLines, 2);
  EXPECT_EQ(cards.title->minFontSize, 0);
}

TEST_F(InstructionCards, AFullScreenCardLeavesTheColumnOfAControlThatMustStayInReach) {
  Ref<RectTransform> button;
  Instantiate([&](SceneObject& root) {
    SceneObject& pause = AddUiChild(content::MakeCanvas(root, 70).Object(), "Pause");
    button = RectOf(pause).Pin(Alignment::TopRight, {-32, -32});
    button->SetSizeDelta({144, 144});
  });
  cards.KeepClearOf(button);
  for (const Orientation turn : {Orientation::LandscapeLeft, Orientation::Portrait}) {
    Device::SetOrientation(turn);
    cards.ShowInstruction(Climb);
    RunFor(0.7);
    SCOPED_TRACE(EnumName(turn));
    const Vector2 screen = Device::ScreenSize().ToFloat();
    const Rect card = cards.panel->ScreenRect(), pause = button->ScreenRect();
    EXPECT_FALSE(card.Overlaps(pause));
    EXPECT_NEAR(card.x, screen.x - card.Max().x, 1);
    EXPECT_NEAR(card.y, screen.y - card.Max().y, 1);
    // A column on a wide screen, a band on an upright one.
    if (Device::IsLandscape()) {
      EXPECT_NEAR(card.Max().x, pause.x, 1);
      EXPECT_EQ(card.height, screen.y);
    } else {
      EXPECT_NEAR(card.Max().y, pause.y, 1);
      EXPECT_EQ(card.width, screen.x);
    }
  }
  // A corner card moves below the control, as far from it as the control is from the edge; the other corners and
  // the cards of a level whose controls are gone take their places as before.
  Device::SetOrientation(Orientation::LandscapeLeft);
  Step();  // The control's new place is laid out.
  for (const Mode mode : {Mode::LeftToRight, Mode::CenterPopup, Mode::TopToBottom, Mode::NoAnimation}) {
    cards.ShowInstruction(Climb, -1, false, false, mode, Size::TopRightPopup);
    RunFor(0.7);
    const Rect card = cards.panel->ScreenRect(), pause = button->ScreenRect();
    EXPECT_NEAR(card.Max().y, pause.y - (Device::ScreenSize().y - pause.Max().y), 1) << EnumName(mode);
    EXPECT_NEAR(card.Max().x, Device::ScreenSize().x, 1);
  }
  cards.ShowInstruction(Climb, -1, false, false, Mode::CenterPopup, Size::BottomRightPopup);
  RunFor(0.7);
  EXPECT_NEAR(cards.panel->ScreenRect().Max().x, Device::ScreenSize().x, 1);
  EXPECT_NEAR(cards.panel->ScreenRect().y, 0, 1);
  button->Object().DestroyNow();
  cards.ShowInstruction(Climb);
  RunFor(0.7);
  EXPECT_EQ(cards.panel->ScreenRect().width, Device::ScreenSize().x);
}

TEST_F(InstructionCards, ExitsNotifyAndCallBack) {
  int hidden = 0, called = 0;
  const Subscription listening = cards.onInstructionHidden.Add([&](bool, Mode) { ++hidden; });
  const auto callback = [&] { ++called; };

  cards.ShowInstruction(Climb);
  cards.HideInstructions(false, false, callback);
  RunFor(2);
  EXPECT_EQ(std::pair(hidden, called), std::pair(1, 0));

  cards.ShowInstruction(Climb, -1, true, false, Mode::NoAnimation);
  cards.HideInstructions(true, true, callback);
  RunFor(1.2);
  EXPECT_EQ(cards.progress->fillImage->FillAmount(), 1);
  EXPECT_EQ(std::pair(hidden, called), std::pair(2, 0));
  RunFor(0.2);
  EXPECT_EQ(std::pair(hidden, called), std::pair(3, 1));
}

TEST_F(InstructionCards, ACardThatCutsAnExitShortStays) {
  bool called = false;
  cards.ShowInstruction(Climb);
  cards.HideInstructions(true, false, [&] { called = true; });
  RunFor(0.5);
  cards.ShowInstruction(Gliding);
  RunFor(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(cards.IsShowing());
  EXPECT_EQ(cards.modelsContainer->ChildCount(), 1);

  cards.HideInstructions(true, false, [&] { cards.ShowInstruction(Climb); });
  RunFor(2);
  EXPECT_TRUE(cards.IsShowing());
  EXPECT_EQ(cards.panel->Object().LocalScale().x, 1);
}

TEST_F(InstructionCards, ANewCardStartsWithAnEmptyBar) {
  cards.ShowInstruction(Climb, -1, true);
  cards.HideInstructions(true, true);
  RunFor(2);
  cards.ShowInstruction(Gliding, -1, true);
  EXPECT_EQ(cards.GetFillValue(), 0);
  EXPECT_EQ(cards.progress->fillImage->FillAmount(), 0);
}

TEST_F(InstructionCards, ATurningModelGoesAllTheWayRoundAfterItsDelay) {
  cards.ShowInstruction(HoverIncorrectStanceFeedback);
  const auto& card = *cards.modelsContainer->FindInChildren<ExperienceGuideline>();
  const auto turned = [&] { return Angle(card.Object().LocalRotation() * Vector3::Forward(), Vector3::Forward()); };
  RunFor(ExperienceGuidelinesController::PanelAnimationDuration + card.delay - 0.1);
  EXPECT_LT(turned(), 1);
  EXPECT_TRUE(RunUntil([&] { return turned() > 170; }, card.duration));
  RunFor(card.duration);
  EXPECT_LT(turned(), 1);
}

TEST_F(InstructionCards, MirroringLastsForOneCard) {
  SceneObject& models = *cards.modelsContainer;
  const auto handSide = [&](bool mirrored) {
    cards.ShowInstruction(WaveRightHand, -1, false, mirrored);
    Step(2);
    return Sign(models.FindDescendant("RightHand")->Position().x);
  };
  EXPECT_EQ(handSide(true), -1);
  EXPECT_EQ(handSide(true), -1);
  EXPECT_EQ(handSide(false), 1);
}

TEST_F(InstructionCards, ATutorialBorrowsTheCameraPictureInItsSecondPhase) {
  SceneObject& level = Scene::Create("Level");
  auto& provider = level.Add<engine::TavrinCameraFrameProvider>();
  Image& own = AddUiChild(level, "Feed").Add<Image>();
  provider.image = own;

  cards.ShowInstruction(Climb, -1, true, false, Mode::CenterPopup, Size::FullScreen, GuidelineStyle::Black, true);
  RunFor(3.9);
  EXPECT_TRUE(cards.ShouldIgnoreMotion());
  EXPECT_FALSE(cards.progress->Object().IsActive());
  EXPECT_EQ(provider.Image().Get(), &own);
  RunFor(1.1);
  EXPECT_FALSE(cards.ShouldIgnoreMotion());
  EXPECT_EQ(provider.Image(), cards.cameraFeed);
  EXPECT_FALSE(own.Object().IsActive());
  EXPECT_TRUE(cards.smallCharacterRawImage->Object().IsActive());
  EXPECT_LT(RectOf(*cards.smallCharacterRawImage).Width(), cards.panel->Width() / 2);

  cards.HideInstructions(false);
  EXPECT_EQ(provider.Image().Get(), &own);
  EXPECT_TRUE(own.Object().IsActive());
}

/// The runtime of a companion's engine that says only how its camera sees.
class TellingRuntime final : public engine::IComponentRuntime {
 public:
  explicit TellingRuntime(std::shared_ptr<std::optional<engine::SdkCameraProblem>> told) : told_(std::move(told)) {}

  void Load(const engine::ComponentRequest&) override {}
  void Configure(const engine::ComponentRequest&) override {}
  void Start() override {}
  void StartWhenReady() override {}
  void Pause() override {}
  void Stop() override {}
  Task<std::int64_t> Subscribe(const std::string&) override { return CompletedTask<std::int64_t>(1); }
  void Unsubscribe(std::int64_t) override {}
  std::optional<engine::SdkCameraProblem> CameraProblem() const override { return *told_; }

 private:
  std::shared_ptr<std::optional<engine::SdkCameraProblem>> told_;
};

TEST_F(InstructionCards, ACameraProblemLeavesTheOutlineInViewAndACompanionsPlayShowsNoPictureOfThisDevice) {
  using engine::SdkCameraProblem;
  const auto told = std::make_shared<std::optional<SdkCameraProblem>>();
  engine::SetComponentRuntimeFactory(
      [told](engine::IComponentRuntimeCallbacks&) { return std::make_unique<TellingRuntime>(told); });
  SceneObject& level = Scene::Create("Level");
  level.Add<engine::TavrinCameraFrameProvider>();
  auto& components = level.Add<engine::TavrinComponentController>();
  components.StartComponents();
  ASSERT_TRUE(RunUntil([&] { return components.Runtime() != nullptr; }));

  cards.ShowInstruction(Guidance);
  cards.SetCameraGuidanceStyle(CameraGuidelineType::FullBody);
  ASSERT_TRUE(RunUntil([&] { return bool(cards.cameraFeed->sprite); }));
  RunFor(0.6);
  EXPECT_TRUE(cards.cameraFeed->IsEnabled()) << "this device's own engine shows its own picture";
  EXPECT_FALSE(cards.cameraProblem->IsActive());

  const struct {
    SdkCameraProblem problem;
    bool framesCome;
  } cases[] = {
      {SdkCameraProblem::Nobody, true},      {SdkCameraProblem::TooDark, true}, {SdkCameraProblem::NoCamera, false},
      {SdkCameraProblem::NotAllowed, false}, {SdkCameraProblem::Nobody, true},  {SdkCameraProblem::None, true},
  };
  // Levels are played in landscape.
  Device::SetOrientation(Orientation::LandscapeLeft);
  OffscreenScreen screen;
  for (const auto& [problem, framesCome] : cases) {
    const std::string name = fmt::format("CameraProblem{}", EnumName(problem));
    SCOPED_TRACE(name);
    *told = problem;
    RunFor(0.6);
    Capture(screen, name);
    EXPECT_EQ(cards.cameraProblem->IsActive(), problem != SdkCameraProblem::None);
    EXPECT_FALSE(cards.cameraFeed->IsEnabled()) << "a companion's frames stay on the companion";
    EXPECT_EQ(cards.cameraGuidelineInActive->Object().IsActive(), framesCome);
    if (problem == SdkCameraProblem::None) continue;
    const Rect card = RectOf(*cards.cameraProblem).ScreenRect();
    const Rect picture = RectOf(*cards.cameraWrapper).ScreenRect();
    if (framesCome) {
      // The body of the outline, a column through its middle, stays clear of the card.
      const Rect outline = RectOf(*cards.cameraGuidelineInActive).ScreenRect();
      const Rect body{outline.Center().x - outline.width * 0.2f, outline.y, outline.width * 0.4f, outline.height};
      EXPECT_FALSE(card.Overlaps(body)) << "card " << card.x << "+" << card.width << ", body " << body.x << "+"
                                        << body.width;
    } else {
      EXPECT_NEAR(card.Center().x, picture.Center().x, 2) << "alone on an empty picture, in its middle";
    }
  }
  engine::SetComponentRuntimeFactory(nullptr);
}

TEST_F(InstructionCards, TheModelsCameraFilmsOnlyAPictureThatShowsAndAtTheSizeShown) {
  OffscreenScreen screen;
  const Camera& camera = *cards.modelsContainer->Parent()->FindInChildren<Camera>();
  cards.ShowInstruction(Climb);
  RunFor(1);
  screen.Draw();
  EXPECT_TRUE(camera.IsEnabled());
  const Rect place = RectOf(*cards.characterRawImage).ScreenRect();
  const float shown = std::min(place.width, place.height);
  EXPECT_GE(camera.targetTexture->Width(), shown);
  EXPECT_LE(camera.targetTexture->Width(), shown + 32);

  // The camera picture hides the large model.
  cards.ShowInstruction(Guidance);
  RunFor(1);
  EXPECT_FALSE(cards.characterRawImage->IsEnabled());
  EXPECT_FALSE(camera.IsEnabled());
  cards.ShowInstruction(Climb);
  Step();
  EXPECT_TRUE(camera.IsEnabled());
}

TEST_F(InstructionCards, TheCameraPreviewInTheCornerHidesNoEndOfTheBar) {
  const auto bar = [&] { return RectOf(*cards.progress).ScreenRect(); };
  for (const bool wide : {true, false}) {
    Device::SetOrientation(wide ? Orientation::LandscapeLeft : Orientation::Portrait);
    SCOPED_TRACE(wide ? "wide" : "upright");
    cards.ShowInstruction(Climb, -1, true);
    RunFor(1);
    const Rect whole = bar();
    cards.rawImageCameraContainer->Object().SetActive(true);
    Step();
    const Rect preview = cards.rawImageCameraContainer->ScreenRect();
    EXPECT_FALSE(bar().Overlaps(preview));
    EXPECT_EQ(bar().x, whole.x) << "It starts where it did";
    EXPECT_GT(bar().width, whole.width / 2);
    const float length = RectOf(*cards.progress).Width();

    // The bar keeps its length while the card comes again, and takes the whole width once the preview has gone.
    cards.HideInstructions(false);
    cards.ShowInstruction(Climb, -1, true);
    RunFor(0.2);
    EXPECT_LT(cards.panel->Object().LocalScale().x, 0.99f);
    EXPECT_NEAR(RectOf(*cards.progress).Width(), length, 0.5f);
    cards.rawImageCameraContainer->Object().SetActive(false);
    RunFor(1);
    EXPECT_EQ(bar(), whole);
  }
}

TEST_F(InstructionCards, TheCameraPreviewStandsWhereTheLevelAsksAndBesideACardInItsMargin) {
  RectTransform& preview = *cards.rawImageCameraContainer;
  preview.Object().SetActive(true);
  const RectTransform& canvas = *preview.ParentRect();
  // Beside a card, no wider than the card's margin allows; back to its size once the card has gone.
  cards.ShowInstruction(Climb, -1, true);
  RunFor(1);
  EXPECT_LT(preview.Object().LocalScale().x, 1);
  cards.HideInstructions(false);
  RunFor(1);
  EXPECT_EQ(preview.Object().LocalScale().x, 1);
  const Rect screen = canvas.ScreenRect(), inCorner = preview.ScreenRect();
  EXPECT_GT(inCorner.Center().x, screen.Center().x);
  EXPECT_LT(inCorner.Center().y, screen.Center().y) << "lower, where no level says otherwise";

  // A level whose play takes the lower corner, and then the next level, which does not.
  auto& request = Scene::Create("Level").Add<level::CameraPreviewRequest>();
  request.place = {Alignment::TopLeft, {32, -208}, false, 0.5f};
  Step();
  const Rect asked = preview.ScreenRect();
  EXPECT_LT(asked.Center().x, screen.Center().x);
  EXPECT_GT(asked.Center().y, screen.Center().y);
  EXPECT_THAT(asked.Size(), test::Near(inCorner.Size() * 0.5f, 0.5f)) << "at the size that it asks for";
  request.Object().Destroy();
  Step();
  Step();
  EXPECT_EQ(preview.ScreenRect(), inCorner);
}

TEST_F(InstructionCards, AnOutlineLeavesOutOnlyItsEmptyMargins) {
  OffscreenScreen screen;
  cards.ShowInstruction(Guidance);
  RunFor(1);
  for (const auto& pictures : cards.cameraImages) {
    SCOPED_TRACE(EnumName(pictures.type));
    cards.SetCameraGuidanceStyle(pictures.type);
    for (const Sprite& picture : {pictures.image, pictures.imageActive}) {
      EXPECT_LT(picture.content.width * picture.content.height, 0.7f);
      cards.cameraGuidelineInActive->sprite = picture;
      const Bitmap trimmed = screen.Capture();
      cards.cameraGuidelineInActive->sprite.content = {0, 0, 1, 1};
      EXPECT_EQ(CountChanged(screen.Capture(), trimmed), 0);
    }
  }
}

TEST_F(InstructionCards, TheOutlinesOfALoadingLevelsFramingArePaintedOnThePoolAhead) {
  OffscreenScreen screen;
  std::mutex mutex;
  std::map<std::pair<CameraGuidelineType, bool>, std::thread::id> painters;
  for (auto& pictures : cards.cameraImages) {
    for (const bool active : {false, true}) {
      const auto key = std::pair{pictures.type, active};
      (active ? pictures.imageActive : pictures.image).texture = std::make_shared<PaintedTexture>(4, 4, [&, key] {
        const std::scoped_lock lock(mutex);
        painters[key] = std::this_thread::get_id();
        return Bitmap(4, 4);
      });
    }
  }
  SceneObject& level = Scene::Create("Level");
  level.SetActive(false);
  content::AddFraming(level, content::Framing::WholeBody);
  WarmUpDrawing(level);
  screen.Draw();
  RunFor(0.1);  // Which waits for the pool.

  const std::scoped_lock lock(mutex);
  EXPECT_EQ(painters.size(), 2u);
  for (const bool active : {false, true}) {
    const auto painter = painters.find({CameraGuidelineType::FullBody, active});
    ASSERT_NE(painter, painters.end()) << active;
    EXPECT_NE(painter->second, std::this_thread::get_id());
  }
}

TEST_F(InstructionCards, EveryCardHasTextsAndAFigureThatMoves) {
  OffscreenScreen screen;
  const auto fingertips = [&] {
    std::vector<Vector3> tips;
    for (const char* finger : {"RightThumb1", "RightIndex2", "RightMiddle2", "RightRing2"}) {
      tips.push_back(cards.modelsContainer->FindDescendant(finger)->Position());
    }
    return tips;
  };
  for (int number = 1; number <= static_cast<int>(Point); ++number) {
    const auto type = static_cast<GuidelineType>(number);
    SCOPED_TRACE(EnumName(type));
    cards.ShowInstruction(type);
    RunFor(1);
    const auto atRest = fingertips();
    float travel = 0;
    for (int sample = 0; sample < 15; ++sample) {
      RunFor(0.1);
      const auto now = fingertips();
      for (size_t i = 0; i < now.size(); ++i) travel = std::max(travel, Distance(now[i], atRest[i]));
    }
    EXPECT_GT(travel, 0.04f);
    if (type == Guidance) continue;
    const auto isSkin = [](Color c) { return c.r > 0.6f && c.r > c.g + 0.1f && c.g > c.b + 0.05f && c.b > 0.3f; };
    const Bitmap trimmed = Capture(screen, EnumName(type));
    EXPECT_GT(CountPixels(trimmed, isSkin), 1500);
    // The image draws only the part of the picture that the model covers, and the picture stays the same.
    const Rect content = cards.characterRawImage->sprite.content;
    EXPECT_LT(content.width * content.height, 0.8f);
    cards.characterRawImage->sprite.content = {0, 0, 1, 1};
    EXPECT_EQ(CountChanged(screen.Capture(), trimmed), 0);
  }
}

TEST_F(InstructionCards, EachFramingAcceptsThePatientThroughItsGamesMovements) {
  using content::Framing;
  const struct {
    Framing framing;
    std::vector<const char*> movements;
    const char* leaving;
  } games[] = {
      {Framing::WholeBody, {"step-forward+lean-left", "hands-up"}, "walk-closer"},
      {Framing::UpperBody, {"lean-right", "climb"}, "step-out"},
      {Framing::ArmsWide, {"flap", "spread-arms+lean-left"}, "step-out"},
      {Framing::Hand, {"press-index", "pinch-middle"}, "step-out"},
      {Framing::HandSeen, {"point+steer-left"}, "step-out"},
  };
  OffscreenScreen screen;
  for (const Orientation orientation : {Orientation::Portrait, Orientation::LandscapeLeft}) {
    Device::SetOrientation(orientation);
    for (const auto& [framing, movements, leaving] : games) {
      const std::string name = fmt::format("{}{}", EnumName(framing), EnumName(orientation));
      SCOPED_TRACE(name);
      Begin("rest");
      SceneObject& level =
          Instantiate(framing >= Framing::Hand ? content::BuildFingerPressController : content::BuildBodyController);
      level.Add<Camera>();
      const PosePresenceAggregator& judge = content::AddFraming(level, framing);
      ASSERT_TRUE(RunUntil([&] { return judge.IsMatching(); }, 5));

      cards.ShowInstruction(Guidance);
      cards.SetCameraGuidanceStyle(judge.cardGuidelineType);
      cards.ShowCameraGuidanceActiveOutline(true);
      RunFor(2);
      const auto isOutline = [](Color c) { return c.r < 0.22f && c.g > 0.87f && c.b > 0.6f && c.b < 0.72f; };
      EXPECT_GT(CountPixels(Capture(screen, name), isOutline), 1000);

      for (const char* movement : movements) {
        Begin(movement);
        EXPECT_FALSE(RunUntil([&] { return !judge.IsMatching(); }, 2.5)) << movement;
      }
      Begin(orientation == Orientation::Portrait ? "step-out" : leaving);
      EXPECT_TRUE(RunUntil([&] { return !judge.IsMatching(); }, 5));
      level.DestroyNow();
    }
  }
}

class Gauge : public Component, public DebugDataProvider {
 public:
  std::vector<DebugMetric> rows;
  std::vector<DebugMetric> GetDebugMetrics() override { return rows; }
};

TEST_F(InstructionCards, TheDebugOverlayFollowsItsProvidersOnceItIsAskedFor) {
  content::RegisterGuidelineContent();
  const auto shown = [] {
    Step(2);
    std::vector<std::string> texts;
    for (const auto& text : Scene::FindAll<Text>()) texts.push_back(text->GetText());
    return Join(texts, " ");
  };
  Gauge &first = AddManager<Gauge>(), &second = AddManager<Gauge>();
  first.rows = {{"speed", 1.5f}, {"seen", true}};
  second.rows = {{"seen", false}};
  DebugMetricsScreenController::Register(first, false);
  EXPECT_EQ(shown(), "");
  app::AppPreferences::SetBool("key-debug-metrics-view", true);
  EXPECT_EQ(shown(), "speed: 1.50 seen: 1");
  OffscreenScreen screen;
  Capture(screen, "DebugOverlay");

  DebugMetricsScreenController::Register(second, false);
  DebugMetricsScreenController::Register(first, true);
  EXPECT_EQ(shown(), "speed: 1.50 seen: 0");
  first.Object().DestroyNow();
  EXPECT_EQ(shown(), "seen: 0");
  DebugMetricsScreenController::Close();
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace orvessa::input
