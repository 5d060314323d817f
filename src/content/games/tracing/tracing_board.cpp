/*
 * Paints a figure's track and ink as pictures and assembles the scene objects with which it is
 * traced. Pieces are sampled into polylines and stamped as discs into a coverage map, which also
 * notes how far along the figure each pixel lies; the dashes and the ink's gradient come from that
 * distance. AddTracingFigure stacks the pictures, the geometry and the brush and links the tracing
 * components to one another. Once an input reports its figure finished, TracingShelf shrinks it
 * and moves it off the board.
 */
#include "content/games/tracing/tracing_board.h"

#include <algorithm>
#include <cmath>

#include "content/kit/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::content::tracing {
namespace {

using games::Geometry;

constexpr int kPictureSide = 512;
/// Picture pixels per figure unit.
constexpr float kPicturePixels = kPictureSide / 7.0f;

// Moves -3.5..3.5 to 0..512, so {0, 0} lands on {256, 256} and row 0 is the figure's lowest.
// Figures within -3..3 keep a margin of about 37 pixels, more than the 16.8 pixel radius of the
// default stroke.
Vector2 ToPicture(Vector2 units) { return (units + Vector2{3.5f, 3.5f}) * kPicturePixels; }

/// Coverage of round strokes, painted along polylines in picture pixels.
class Strokes {
 public:
  // A distance of -1 marks a pixel that no stroke has reached; real distances start at 0.
  Strokes() : coverage_(kPictureSide * kPictureSide), along_(kPictureSide * kPictureSide, -1) {}

  /// `position` is the distance along the whole figure at the start, which `along` reads back.
  void Stroke(const std::vector<Vector2>& points, float radius, float& position) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const Vector2 from = points[i], to = points[i + 1];
      const float length = Distance(from, to);
      // Discs sit about 1.5 pixels apart, close enough to merge into a smooth band: 15 pixels take
      // 10 steps and 11 discs. The minimum of one step still paints a dot, whose length is 0.
      const int steps = std::max(1, static_cast<int>(length / 1.5f));
      for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        Disc(LerpUnclamped(from, to, t), radius, position + length * t);
      }
      position += length;
    }
  }
  void Disc(Vector2 center, float radius, float position) {
    const int x0 = std::max(0, static_cast<int>(center.x - radius - 1)),
              x1 = std::min(kPictureSide - 1, static_cast<int>(center.x + radius + 1));
    const int y0 = std::max(0, static_cast<int>(center.y - radius - 1)),
              y1 = std::min(kPictureSide - 1, static_cast<int>(center.y + radius + 1));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float distance = Distance(Vector2{x + 0.5f, y + 0.5f}, center);
        // Fades the edge over one pixel: with a radius of 10, a distance of 9.5 gives 1, 10 gives
        // 0.5 and 10.5 gives 0.
        const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        const std::size_t at = static_cast<std::size_t>(y) * kPictureSide + x;
        if (cover > coverage_[at]) coverage_[at] = cover;
        // The first disc to touch a pixel sets its distance, so where strokes cross the earlier
        // one keeps its dashes and colour. Coverage takes the maximum instead, so overlapping
        // discs do not build up at the edges.
        if (cover > 0 && along_[at] < 0) along_[at] = position;
      }
    }
  }

  float Coverage(int x, int y) const { return coverage_[static_cast<std::size_t>(y) * kPictureSide + x]; }
  float Along(int x, int y) const { return along_[static_cast<std::size_t>(y) * kPictureSide + x]; }

 private:
  std::vector<float> coverage_, along_;
};

std::vector<Vector2> PicturePoints(const Piece& piece) {
  std::vector<Vector2> points = Sample(piece);
  for (Vector2& point : points) point = ToPicture(point);
  return points;
}

float Radius(const TraceStyle& style) { return style.strokeWidth / 2 * kPictureSide / kBoardSide; }

}  // namespace

TexturePtr PaintTrack(const Figure& figure, const TraceStyle& style) {
  // The painting function holds its own copies of the figure and style, so it does not rely on the
  // caller's objects.
  return std::make_shared<PaintedTexture>(kPictureSide, kPictureSide, [figure, style] {
    Strokes track, starts;
    float position = 0;
    for (const Piece& piece : figure.pieces) {
      track.Stroke(PicturePoints(piece), Radius(style), position);
      // A piece that continues gets no spot, so a square shows one and the three dots show three.
      if (!piece.continues || piece.type == Geometry::Type::Dot) {
        starts.Disc(ToPicture(piece.start), Radius(style) * 0.55f, 0);
      }
    }
    const Color start = Color::Hex(0x2FB36B);
    Bitmap picture(kPictureSide, kPictureSide);
    for (int y = 0; y < kPictureSide; ++y) {
      for (int x = 0; x < kPictureSide; ++x) {
        const float cover = track.Coverage(x, y), spot = starts.Coverage(x, y);
        if (cover <= 0) continue;
        // A pale track with a dashed middle line to follow.
        const bool dash =
            std::fmod(track.Along(x, y), 28.0f) < 14 && cover >= 1 &&
            track.Coverage(std::min(x + 6, kPictureSide - 1), y) >= 1 && track.Coverage(std::max(x - 6, 0), y) >= 1 &&
            track.Coverage(x, std::min(y + 6, kPictureSide - 1)) >= 1 && track.Coverage(x, std::max(y - 6, 0)) >= 1;
        // The first 14 of every 28 pixels along are dash: a distance of 30 leaves 2 and is dash,
        // 45 leaves 17 and is not. The neighbours six pixels away must be fully covered too, which
        // keeps dashes off the track's edge.
        Color color = dash ? Color::Hex(0xB8BEDD) : style.track;
        color = Lerp(color, start, spot);
        picture.SetPixel(x, y, color.WithAlpha(cover));
      }
    }
    return picture;
  });
}

TexturePtr PaintInk(const Figure& figure, const TraceStyle& style) {
  return std::make_shared<PaintedTexture>(kPictureSide, kPictureSide, [figure, style] {
    Strokes ink;
    float position = 0;
    for (const Piece& piece : figure.pieces) ink.Stroke(PicturePoints(piece), Radius(style) * 0.86f, position);
    // A figure made only of dots has no length; the minimum of 1 prevents a division by zero and
    // leaves such dots in the starting colour.
    const float total = std::max(position, 1.0f);
    Bitmap picture(kPictureSide, kPictureSide);
    for (int y = 0; y < kPictureSide; ++y) {
      for (int x = 0; x < kPictureSide; ++x) {
        const float cover = ink.Coverage(x, y);
        if (cover > 0) picture.SetPixel(x, y, Lerp(style.ink, style.inkEnd, ink.Along(x, y) / total).WithAlpha(cover));
      }
    }
    return picture;
  });
}

void AddGeometry(SceneObject& shape, games::GeometryContainer& container, const Figure& figure) {
  for (const Piece& piece : figure.pieces) {
    SceneObject& part = shape.AddChild("Part");
    games::Geometry* geometry = nullptr;
    switch (piece.type) {
      case Geometry::Type::Curve: {
        auto& curve = part.Add<games::Curve>();
        curve.StartTangent = Vector3::From(piece.startTangent);
        curve.EndTangent = Vector3::From(piece.endTangent);
        geometry = &curve;
        break;
      }
      case Geometry::Type::Dot:
        geometry = &part.Add<games::Dot>();
        break;
      default:
        geometry = &part.Add<games::Line>();
        break;
    }
    geometry->Start = Vector3::From(piece.start);
    geometry->End = Vector3::From(piece.end);
    // The flag refers to the piece before, so the container must list the parts in the figure's
    // order.
    geometry->ShouldContinue = piece.continues;
    container.Objects.push_back(*geometry);
  }
}

TexturePtr BrushStamp() {
  return PaintTexture(64, 64, [](Vector2 uv) {
    // Distance is 0 at the centre and 1 at the middle of each side. The stamp is opaque up to 0.75
    // and fades to nothing at 1, so 0.9 gives 0.4.
    const float distance = Distance(uv, Vector2{0.5f, 0.5f}) * 2;
    return Color::White().WithAlpha(std::clamp((1 - distance) * 4, 0.0f, 1.0f));
  });
}

TracingFigure AddTracingFigure(SceneObject& board, Canvas& canvas, const Figure& figure, const TraceStyle& style,
                               missions::Handedness hand) {
  SceneObject& root = AddUiChild(board, "Figure " + figure.name);
  RectOf(root).SetSizeDelta({kBoardSide, kBoardSide});

  // Children are added from back to front: the track, the ink over it, and the brush on top.
  SceneObject& track = AddUiChild(root, "Track");
  RectOf(track).Fill();
  Image& trackImage = track.Add<Image>();
  trackImage.sprite = Sprite::FromTexture(PaintTrack(figure, style));
  trackImage.raycastTarget = false;

  SceneObject& ink = AddUiChild(root, "Ink");
  RectOf(ink).Fill();
  Image& inkImage = ink.Add<Image>();
  inkImage.sprite = Sprite::FromTexture(PaintInk(figure, style));
  inkImage.raycastTarget = false;

  SceneObject& shape = AddUiChild(root, "Geometry");
  auto& container = shape.Add<games::GeometryContainer>();
  AddGeometry(shape, container, figure);

  SceneObject& brush = AddUiChild(root, "Brush");
  RectOf(brush).SetSizeDelta({style.brushSize, style.brushSize});
  Image& brushImage = brush.Add<Image>();
  brushImage.color = Color::Hex(0xFFB020);
  brushImage.cornerRadius = Image::kRound;
  brushImage.borderWidth = 10;
  brushImage.borderColor = Color::White();
  brushImage.shadow = {.color = Color{0, 0, 0, 0.25f}, .offset = {0, -6}, .blur = 14};
  brushImage.raycastTarget = false;
  SceneObject& star = AddUiChild(brush, "Star");
  RectOf(star).Fill({22, 22, 22, 22});
  Image& starIcon = star.Add<Image>();
  starIcon.sprite = Sprite::Icon("star");
  starIcon.color = Color::White();
  starIcon.raycastTarget = false;

  auto& painter = root.Add<games::TracePainter>();
  painter.RenderTextureQuality = games::TracePainter::Quality::Medium;
  painter.TraceObject = ink;
  painter.BrushObject = brush;
  // The stamp's 64 pixels are the divisor in the scale below, so change both together. A width of
  // 46 gives a scale of 0.83, or 52.9 across, against ink 39.6 wide.
  painter.BrushTexture = BrushStamp();
  // A little wider than the ink, so that a brush off the middle of the track still reveals all of it.
  painter.BrushScale = Vector2::One() * (style.strokeWidth * 1.15f / 64);
  painter.BrushExtraBounds = {40, 40};

  auto& input = root.Add<games::TraceInput>();
  input.TracePainter = painter;
  input.GeometryContainer = container;
  input.EnableTouchOnDevice = true;
  auto& mover = root.Add<games::TraceBrushMover>();
  mover.Speed = 2.5f;
  input.BrushMover = mover;

  auto& filler = root.Add<games::TraceFiller>();
  filler.TracePainter = painter;
  filler.GeometryContainer = container;

  auto& scaler = shape.Add<games::TraceCanvasScaler>();
  scaler.Canvas = canvas;
  scaler.Container = container;
  scaler.Input = input;
  scaler.Filler = filler;
  scaler.PixelsPerUnit = kPixelsPerUnit;

  auto& scale = root.Add<TraceInputScale>();
  scale.input = input;
  scale.canvas = canvas;
  scale.connectRadius = style.connectRadius;

  auto& select = root.Add<games::AdaptTraceBrushOnSelect>();
  select.image = brushImage;
  select.TraceInput = input;
  select.ActiveColor = Color::Hex(0x2FB36B);

  auto& pinch = root.Add<games::TracingBrushOrvessaController>();
  pinch.input = input;
  pinch.activeHand = hand;
  return {root, painter, input, filler, container};
}

void TracingShelf::OnCreate() {
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // Only figures listed when this runs are connected. The handler keeps the index, not the
    // figure, so the list must not be reordered afterwards.
    if (figures[i].input) Keep(figures[i].input->OnAllGeometryFinish.Add([this, i](games::Geometry*) { Shelve(i); }));
  }
}

void TracingShelf::Shelve(std::size_t index) {
  const Ref<SceneObject>& root = figures.at(index).root;
  if (!root) return;
  const float reading = Ui::IsRightToLeft() ? -1.0f : 1.0f;
  // Centres the row: three figures stand at -150, 0 and 150, and right-to-left reading turns that
  // into 150, 0 and -150. The slots lie at y = 460, above the board's top edge at 350. At a scale
  // of 0.19 a figure is 133 wide and fits the step of 150.
  const float first = -slotStep * static_cast<float>(figures.size() - 1) / 2;
  const Vector2 slot{reading * (first + slotStep * static_cast<float>(index)), (kBoardSide + 60) / 2 + 80};
  // A moment to see it whole, then off to the shelf.
  root->SetAsLastSibling();
  // Both tweens share one delay and duration, so the move and the shrinking end together after 1.2
  // seconds.
  TweenAnchoredPosition(RectOf(*root), slot, 0.7f).WithDelay(0.5f).WithEase(Ease::InOutQuad);
  TweenScale(*root, scale, 0.7f).WithDelay(0.5f).WithEase(Ease::InOutQuad);
}

void TraceInputScale::OnFrame() {
  // Computed afresh from the canvas value each frame, so it follows a change of scale without
  // adding up: 44 at a factor of 1.5 is 66.
  if (input && canvas) input->ConnectRadius = connectRadius * canvas->ScaleFactor();
}

}  // namespace orvessa::content::tracing
