/*
 * Builds the drawing game's screen and hands its parts to the GraphMotorController.
 * AddDrawingBoard creates the canvas, with the panel, the tiles and the lines nested in it, and
 * stores references and line templates in the controller as it goes. SpritesFor is separate: it
 * returns a table that gives each listed cell type the template of its anchor. Templates are
 * callables that fill a scene object when they are run, so they keep copies of their settings.
 * Within an anchor, AnchorBase has to run before Effect, which looks up the child named "Mark".
 */
#include "content/games/drawing/drawing_board.h"

#include <algorithm>
#include <cmath>

#include "content/audio/sound_effects.h"
#include "content/hud/hud_parts.h"
#include "content/kit/labels.h"
#include "games/drawing/line_rendering.h"
#include "platform/animation/feedbacks.h"
#include "platform/audio/audio_source.h"
#include "platform/render/texture.h"

namespace orvessa::content::drawing {
namespace {

using Type = games::GraphMotorData::Cell::Type;

constexpr int kBoardOrder = 5;  // Below the HUD, whose cards must cover it.
constexpr Color kAnchorColor = Color::Hex(0xF2F5FF), kStartColor = Color::Hex(0xFFC22E);
constexpr Color kDoneColor = Color::Hex(0x4BE39A), kWrongColor = Color::Hex(0xFF6B6B),
                kHintColor = Color::Hex(0x7DF0DC);
// The same tone as kHintColor. A hint line is told from a drawn one by its width, 12 against 22,
// and by its arrowhead.
constexpr Color kInk = Color::Hex(0x7DF0DC);
/// The board's room on a landscape canvas of 1920 x 1080, below the HUD's top row.
constexpr Vector2 kBoardRoom{820, 680};
// Measured from the canvas's middle. The panel is 900 wide and 860 high, so it spans x from 20 to
// 920 and y from -525 to 335: wholly in the right half, 40 from the right edge and 15 from the
// bottom.
constexpr Vector2 kBoardCentre{470, -95};

// The source plays as soon as it is enabled, so spawning this template is enough to make the
// sound.
Template Sound(std::string key) {
  return [key](SceneObject& root) { root.Add<AudioSource>({.clip = Sfx(key), .volume = 0.7f, .playOnEnable = true}); };
}

/// An effect that sets the anchor's colour and springs it.
Ref<FeedbackPlayer> Effect(SceneObject& anchor, const std::string& name, std::optional<Color> color, float punch,
                           const std::string& sound = {}) {
  auto& player = anchor.AddChild(name).Add<FeedbackPlayer>();
  // Needs the "Mark" child from AnchorBase. The reference is copied into the callback, which runs
  // long after this function has returned.
  const Ref<Image> image = anchor.FindChild("Mark")->Find<Image>();
  // The tint stays until another effect sets a colour, so an effect without one keeps whatever the
  // last one left.
  if (color) player.Add(CallbackFeedback([image, tint = *color] { image->color = tint; }));
  if (punch > 0) player.Add(PunchScaleFeedback(*anchor.FindChild("Mark"), {punch, punch, punch}, 0.35f));
  if (!sound.empty()) player.Add(SpawnFeedback(Sound(sound), 1));
  return player;
}

// Splits the anchor in two: "Socket" is a dim disc that no effect touches, and "Mark" is the icon
// that effects find by name, tint and spring. Renaming "Mark" breaks Effect and the vanishing
// star.
SceneObject& AnchorBase(SceneObject& root, std::string_view icon, Color color) {
  RectOf(root).Fill();
  SceneObject& socket = AddUiChild(root, "Socket");
  RectOf(socket).Fill({-18, -18, -18, -18});
  Image& disc = socket.Add<Image>();
  disc.cornerRadius = Image::kRound;
  disc.color = Color::Hex(0x14164A).WithAlpha(0.55f);
  disc.borderWidth = 4;
  disc.borderColor = Color::White().WithAlpha(0.35f);
  disc.raycastTarget = false;
  SceneObject& mark = AddUiChild(root, "Mark");
  RectOf(mark).Fill();
  Image& image = mark.Add<Image>();
  image.sprite = Sprite::Icon(std::string(icon));
  image.color = color;
  image.raycastTarget = false;
  return root;
}

// Captures look and start by value, as the template is run later and may be run for many cells.
// Each run builds the anchor's own effects, bound to its own mark.
Template AnchorTemplate(AnchorLook look, bool start) {
  return [look, start](SceneObject& root) {
    const Color rest = start ? kStartColor : kAnchorColor;
    switch (look) {
      case AnchorLook::Reticule: {
        AnchorBase(root, "crosshairs-gps", rest);
        auto& anchor = root.Add<games::GraphMotorReticuleAnchor>();
        // Tints back to the rest colour, which clears the red of a wrong connection or the tint of
        // a hint.
        anchor.onActivateFeedback = Effect(root, "Activate", rest, 0.15f);
        anchor.onConnectedFeedback = Effect(root, "Connected", kDoneColor, 0.4f, "game/correct");
        anchor.onWrongConnectionFeedback = Effect(root, "Wrong", kWrongColor, 0.3f, "game/wrong");
        anchor.onShowHintFeedback = Effect(root, "Hint", kHintColor, 0.3f);
        anchor.onShowStartFeedback = Effect(root, "Start", kStartColor, 0.3f);
        break;
      }
      case AnchorLook::Star: {
        AnchorBase(root, "star-outline", rest);
        auto& anchor = root.Add<games::GraphMotorStarAnchor>();
        // A connected star takes the gold that a start star has from the beginning.
        anchor.onConnectedFeedback = Effect(root, "Connected", kStartColor, 0.5f, "game/collect");
        anchor.onDrawStartFeedback = Effect(root, "Draw start", std::nullopt, 0.1f);
        anchor.onShowHintFeedback = Effect(root, "Hint", kHintColor, 0.3f);
        anchor.onHideHintFeedback = Effect(root, "Hint off", std::nullopt, 0);
        break;
      }
      case AnchorLook::VanishStar: {
        AnchorBase(root, "star", rest);
        auto& anchor = root.Add<games::GraphMotorVanishStarAnchor>();
        auto& connected = root.AddChild("Connected").Add<FeedbackPlayer>();
        connected.Add(PunchScaleFeedback(*root.FindChild("Mark"), {0.6f, 0.6f, 0.6f}, 0.3f));
        // Waits 0.3 s, the length of the spring, so the star is seen to jump before it goes. Only
        // the mark is switched off; the socket and this player are its siblings and stay active.
        connected.Add(ActivateFeedback(root.FindChild("Mark"), false), 0.3f);
        connected.Add(SpawnFeedback(Sound("game/collect_big"), 1));
        anchor.onConnectedFeedback = connected;
        anchor.onDrawStartFeedback = Effect(root, "Draw start", kHintColor, 0.1f);
        // Undoes the tint of "Draw start", so a star that was not connected looks untouched again.
        anchor.onDrawEndFeedback = Effect(root, "Draw end", rest, 0);
        break;
      }
    }
  };
}

/// Opaque along the middle of a line and soft at its two edges.
std::shared_ptr<Texture> SoftLine() {
  // Painted once, at the first call, and shared by all lines. The texture is white so that each
  // line's own colour can tint it.
  static const auto texture = std::make_shared<ImageTexture>(PaintBitmap(4, 32, [](Vector2 uv) {
    // Runs from 0 at either edge to 1 in the middle. Dividing by 0.35 makes the line opaque from v
    // = 0.175 to 0.825; at v = 0.07 the edge is 0.14 and the alpha 0.4.
    const float edge = 1 - std::abs(2 * uv.y - 1);
    return Color::White().WithAlpha(std::clamp(edge / 0.35f, 0.0f, 1.0f));
  }));
  return texture;
}

Template LineTemplate(float thickness, Color color, bool arrow = false) {
  return [=](SceneObject& root) {
    auto& line = root.Add<games::UILineRenderer>();
    line.texture = SoftLine();
    line.lineThickness = thickness;
    line.color = color;
    line.arrowEnd = arrow;
    // Grows with the line, so the hint line of 12 gets a head of 30. It is set for plain lines
    // too, where arrowEnd is off.
    line.arrowEndLength = thickness * 2.5f;
  };
}

void AddPointer(SceneObject& canvas, games::GraphMotorController& controller) {
  SceneObject& object = AddUiChild(canvas, "Pointer");
  RectOf(object).Pin(Alignment::Center).SetSizeDelta({130, 130});
  auto& pointer = object.Add<games::GraphMotorPointer>();
  pointer.canvasGroup = object.Add<CanvasGroup>();
  // The hand lies over whatever it points at, so it must let clicks through.
  pointer.canvasGroup->blocksRaycasts = false;
  SceneObject& hand = AddUiChild(object, "Hand");
  // The fingertip is the pointer's place.
  RectOf(hand).Pin(Alignment::Center, {10, -48}).SetSizeDelta({130, 130});
  Image& image = hand.Add<Image>();
  image.sprite = pointer.rightImage = pointer.leftImage = Sprite::Icon("cursor-pointer");
  image.color = Color::White();
  image.shadow = {.color = Color::Black().WithAlpha(0.5f), .offset = {0, -6}, .blur = 10};
  image.raycastTarget = false;
  pointer.handImage = image;
  pointer.leftOffset = 20;
  pointer.canvas = RectOf(canvas);
  // Springs the hand and not the pointer object, so the place pointed at stays still. A punch of 0
  // gives an empty player, to which the caller adds its own feedbacks. The lambda captures by
  // reference and must not outlive AddPointer.
  const auto effect = [&](const std::string& name, float punch) -> FeedbackPlayer& {
    auto& player = object.AddChild(name).Add<FeedbackPlayer>();
    return punch > 0 ? player.Add(PunchScaleFeedback(hand, {punch, punch, punch}, 0.3f)) : player;
  };
  pointer.drawStarted = effect("Draw started", 0.25f);
  pointer.drawEnded = effect("Draw ended", 0.12f);
  pointer.action1End = effect("Let go", 0.1f);
  // One entry and one player for each way of taking hold, all with the same spring.
  for (const auto input :
       {games::GraphMotorInputType::Pinch, games::GraphMotorInputType::Finger, games::GraphMotorInputType::Wrist})
    pointer.actionInputsData.push_back({.input = input, .action = effect("Take hold", 0.18f)});
  // At the edge of the screen the hand greys and shakes, and brightens again once it is back.
  const Ref<Image> shown = image;
  pointer.outOfRange = effect("Out of range", 0)
                           .Add(CallbackFeedback([shown] { shown->color = Color::White().WithAlpha(0.45f); }))
                           .Add(ShakeFeedback(hand, {12, 0, 0}, 0.35f));
  pointer.backToRange =
      effect("Back in range", 0.15f).Add(CallbackFeedback([shown] { shown->color = Color::White(); }));
  controller.pointer = pointer;
}

void AddMoves(SceneObject& panel, games::GraphMotorController& controller) {
  SceneObject& pill = AddHudPill(panel, "Moves");
  Float(pill, Alignment::Top, {0, 30});
  AddLabel(pill, "drawing_moves_left", kHudText.Sized(44));
  // The figure is only a start value; the label is handed to the moves controller below.
  Text& count = AddFigure(pill, "1", kHudText.Sized(52));
  auto& moves = pill.Add<games::GraphMotorMovesUIController>();
  moves.canvasGroup = pill.GetOrAdd<CanvasGroup>();
  moves.label = count;
  controller.graphMotorMovesUIController = moves;
}

}  // namespace

std::shared_ptr<const games::GraphMotorSpritesAsset> SpritesFor(AnchorLook look) {
  // The anchors bring their own sockets, so the tiles show no picture.
  auto sprites = std::make_shared<games::GraphMotorSpritesAsset>();
  // These four types share one template in the rest colour. Only PatternStart gets the gold one,
  // and a type left out of both would have no anchor here.
  for (const Type type : {Type::PatternAnchor, Type::PatternHint, Type::PatternHidden, Type::PatternBuffer})
    sprites->prefabEntries.push_back({type, AnchorTemplate(look, false), 1});
  sprites->prefabEntries.push_back({Type::PatternStart, AnchorTemplate(look, true), 1});
  return sprites;
}

void AddDrawingBoard(SceneObject& levelRoot, games::GraphMotorController& controller) {
  SceneObject& canvas = AddOverlay(levelRoot, "Board", kBoardOrder);
  canvas.GetOrAdd<CanvasGroup>().blocksRaycasts = false;
  controller.mainContainer = RectOf(canvas);

  SceneObject& panel = AddUiChild(canvas, "Panel");
  // The extra 80 leaves a margin of 40 at each side of the tiles. The extra 180, with the tiles
  // set 50 lower, leaves 140 above them for the strokes left and 40 below.
  RectOf(panel).Pin(Alignment::Center, kBoardCentre).SetSizeDelta(kBoardRoom + Vector2{80, 180});
  Image& glass = panel.Add<Image>();
  glass.color = Color::Hex(0x14164A).WithAlpha(0.72f);
  glass.cornerRadius = 48;
  glass.raycastTarget = false;
  controller.mainContainerCanvas = panel.Add<CanvasGroup>();

  SceneObject& board = AddUiChild(panel, "Tiles");
  RectOf(board).Pin(Alignment::Center, {0, -50}).SetSizeDelta(kBoardRoom);
  auto& grid = board.Add<games::UIGridModelRenderer>();
  grid.lineWidth = 3;
  grid.color = Color::White().WithAlpha(0.16f);
  grid.cellFill = Color::White().WithAlpha(0.04f);
  grid.raycastTarget = false;
  controller.tilesContainer = RectOf(board);
  // Must match the size of the tiles' rectangle above, which is why both use kBoardRoom.
  controller.boardFit = kBoardRoom;

  SceneObject& lines = AddUiChild(board, "Lines");
  // Fills the tiles' rectangle, so lines and tiles share one space.
  RectOf(lines).Fill();
  auto& drawing = controller.lineRendererController;
  drawing.container = lines;
  drawing.linePrefab = LineTemplate(22, kInk);
  drawing.guidanceLinePrefab = LineTemplate(16, kStartColor);
  drawing.fadedLinePrefab = LineTemplate(18, Color::White().WithAlpha(0.28f));
  drawing.hintLinePrefab = LineTemplate(12, kHintColor, true);
  controller.tilePrefab = [](SceneObject& tile) { tile.Add<Image>(); };
  AddMoves(panel, controller);
  // Hangs on the canvas, not on the panel, so the hand can leave the board and is untouched by the
  // panel's CanvasGroup.
  AddPointer(canvas, controller);
}

}  // namespace orvessa::content::drawing
