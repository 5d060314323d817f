/*
 * Draws detection results: labelled boxes for tracked objects, a box for a ball on a canvas, and a
 * ball placed in 3D. The box renderers turn image corners into canvas positions through
 * BoxOnCanvas. For tracked objects, boxes are pooled by track id: each event first retires the
 * boxes of tracks that are gone, then places one for each track it can draw. DoOnAwake must have
 * found the target before events have an effect there.
 */
#include "avatar/render/object_renderers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <typeinfo>

#include "engine/messages/ball_detection2d.h"
#include "engine/messages/ball_detector_result.h"
#include "engine/messages/extrapolated_ball_location.h"
#include "engine/messages/object_tracklets.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::avatar {

// Parsing runs with exceptions off, so malformed text yields a value that is no object and ends in
// the same invalid_argument as a missing array.
ObjectClassesList ObjectClassesList::FromJson(const std::string& json) {
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("classes") || !parsed["classes"].is_array()) {
    throw std::invalid_argument("The object classes must be a JSON object with an array \"classes\"");
  }
  ObjectClassesList list;
  // An entry that is not a string becomes an empty name and is not dropped, because the position
  // is the class index: in ["ball", 7, "player"] the player stays at 2.
  for (const auto& name : parsed["classes"]) list.classes.push_back(name.is_string() ? name.get<std::string>() : "");
  return list;
}

// Returns the centre and the size. Corners at (10, 40) and (30, 10) give (20, 25) and (20, 30);
// the absolute values keep the size positive when the mapping flips an axis. Empty if either
// corner cannot be placed.
std::optional<std::pair<Vector2, Vector2>> BoxOnCanvas(const engine::DeviceCamera& camera, const RectTransform& target,
                                                       Vector2 bottomLeft, Vector2 topRight) {
  const auto a = target.ScreenToLocal(camera.ImageToScreenCoordinates(bottomLeft));
  const auto b = target.ScreenToLocal(camera.ImageToScreenCoordinates(topRight));
  if (!a || !b) return std::nullopt;
  return std::pair{(*a + *b) * 0.5f, Vector2{std::abs(a->x - b->x), std::abs(a->y - b->y)}};
}

std::vector<engine::MessageType> ObjectBoundingBoxRenderer::RequestedEvents() {
  return engine::TypesOf<engine::ObjectTracklets>();
}

// Falls back to its own object as the target. Without a RectTransform there, target_ stays null
// and OnPublicEvent returns at once. A class list that is not valid makes FromJson throw out of
// this method.
void ObjectBoundingBoxRenderer::DoOnAwake() {
  if (!visualizationTarget) visualizationTarget = Object();
  target_ = visualizationTarget->Find<RectTransform>();
  if (!target_) {
    Log::Error("ObjectBoundingBoxRenderer: No visualization target given");
    return;
  }
  if (!objectClassesList.empty()) objectClasses_ = ObjectClassesList::FromJson(objectClassesList);
}

// The colours are drawn at random once per track id and remembered, so a track that vanishes and
// returns looks the same. The bottom colour keeps the green and takes 60 percent of red and blue:
// (0.5, 0.8, 1) becomes (0.3, 0.8, 0.6).
std::pair<Color, Color> ObjectBoundingBoxRenderer::GetColorGradient(std::int64_t trackId) {
  if (const auto found = trackIdGradientColorsDictionary_.find(trackId);
      found != trackIdGradientColorsDictionary_.end())
    return found->second;
  const float r = Random().Value(), g = Random().Value(), b = Random().Value();
  return trackIdGradientColorsDictionary_[trackId] = {Color{r, g, b, 1}, Color{0.6f * r, g, 0.6f * b, 1}};
}

// An index outside the class list is shown as its number. A confidence of 0.125 is 12.5 hundredths
// and reads 0.12.
std::string ObjectBoundingBoxRenderer::DescriptionOf(std::int64_t trackId, int classIndex, float confidence) const {
  const bool known = classIndex >= 0 && classIndex < static_cast<int>(objectClasses_.classes.size());
  const std::string name = known ? objectClasses_.classes[classIndex] : std::to_string(classIndex);
  // Two decimals, halves to the even neighbour, as the value widened to double lies.
  const double score = std::nearbyint(static_cast<double>(confidence) * 100) / 100;
  return fmt::format("Track Id: {}. Class: {}. Score: {}.", trackId, name, score);
}

void ObjectBoundingBoxRenderer::ResetPool(const std::vector<std::int64_t>& ids) {
  // Runs from the back, so that erasing an entry does not shift the ones still to be checked.
  for (auto box = objectPool_.size(); box-- > 0;) {
    if (std::ranges::find(ids, objectPool_[box].Id) != ids.end()) continue;
    if (objectPool_[box].BoundingBoxObject) objectPool_[box].BoundingBoxObject->SetActive(false);
    unusedObjectPool_.push_back(objectPool_[box]);
    objectPool_.erase(objectPool_.begin() + static_cast<std::ptrdiff_t>(box));
  }
}

// Looks for the track's own box, then for the one retired last, and instantiates a new one when
// neither exists. The reference points into objectPool_, so use it before the pool changes again.
ObjectBoundingBoxRenderer::PoolObject& ObjectBoundingBoxRenderer::GetPoolObject(std::int64_t id) {
  for (PoolObject& box : objectPool_) {
    if (box.Id == id) return box;
  }
  PoolObject box;
  if (!unusedObjectPool_.empty()) {
    box = unusedObjectPool_.back();
    unusedObjectPool_.pop_back();
  } else {
    SceneObject& made = Instantiate(spawningObject, visualizationTarget.Get());
    // Inactive children are included in the search, so that parts switched off in the spawned
    // object are still found.
    box = {0, made.FindInChildren<Image>(Inactive::Include), made.FindInChildren<Text>(Inactive::Include), made};
  }
  box.Id = id;
  return objectPool_.emplace_back(box);
}

void ObjectBoundingBoxRenderer::OnPublicEvent(const engine::PublicEvent& event) {
  const auto* result = event.As<engine::ObjectTracklets>();
  if (!result || !target_) return;
  // Without a camera the image's points cannot be placed on the screen: nothing is drawn.
  std::vector<std::int64_t> ids;
  if (result->Camera()) {
    for (const engine::ObjectTracklet& tracklet : *result) ids.push_back(tracklet.TrackletID());
  }
  // Comes before the return below, so that a result without a camera hides the old boxes, and
  // before drawing, so that retired boxes can be reused for new tracks in the same event.
  ResetPool(ids);
  if (!result->Camera() || !spawningObject) return;
  const engine::DeviceCamera& camera = *result->Camera();
  for (const engine::ObjectTracklet& tracklet : *result) {
    // A track without a detection or a box is left out; the others are still drawn.
    if (tracklet.Count() == 0 || !tracklet.NewestDetection().Rect()) continue;
    const auto box = BoxOnCanvas(camera, *target_, tracklet.BottomLeft(), tracklet.TopRight());
    if (!box) continue;
    PoolObject& shown = GetPoolObject(tracklet.TrackletID());
    if (shown.image) {
      shown.image->Object().SetLocalPosition({box->first.x, box->first.y, 0});
      // The box's size is written as a scale, which fits when the image itself is one unit wide
      // and high.
      shown.image->Object().SetLocalScale({box->second.x, box->second.y, 1});
      const auto [top, bottom] = GetColorGradient(tracklet.TrackletID());
      shown.image->color = top.WithAlpha(0.35f);
      shown.image->bottomColor = bottom.WithAlpha(0.35f);
    }
    if (shown.text) {
      shown.text->SetText(DescriptionOf(tracklet.TrackletID(), tracklet.ClassIdx(), tracklet.Confidence()));
      // The label sits one font size above the top edge: centre 100, height 40 and font size 14
      // put it at 134.
      const float top = box->first.y + box->second.y / 2;
      shown.text->Object().SetLocalPosition({box->first.x, top + shown.text->fontSize, 0});
    }
    // Switched on last, once a reused box has its new place, colour and text.
    if (shown.BoundingBoxObject) shown.BoundingBoxObject->SetActive(true);
  }
}

// Shows the first ball of the result and ignores further ones. When something needed is missing,
// the object keeps its place and its active state.
void BallBoundingBoxRenderer::UpdateBall(const engine::PublicEvent& event) {
  const auto* result = event.As<engine::BallDetectorResult>();
  if (!result || result->Balls().empty() || !ball || !canvas) return;
  const Ref<RectTransform> rect = canvas->Find<RectTransform>();
  const engine::BallDetection2D& first = result->Balls().front();
  if (!rect || !result->Camera() || !first.Rect()) return;
  const auto box = BoxOnCanvas(*result->Camera(), *rect, first.BottomLeft(), first.TopRight());
  if (!box) return;
  ball->Object().SetLocalPosition({box->first.x, box->first.y, 0});
  ball->Object().SetLocalScale({box->second.x, box->second.y, 1});
  ball->Object().SetActive(true);
}

// A null event is ignored, but an event of another type throws bad_cast, even when no ball is set.
void Ball3dRenderer::UpdateBall(const engine::PublicEvent* event) {
  if (!event) return;
  const auto* location = event->As<engine::ExtrapolatedBallLocation>();
  if (!location) throw std::bad_cast();
  if (!ball) return;
  ball->SetPosition(location->Location()->XYZ());
  // Read back from the object, so the log reports the position it holds after the move.
  const Vector3 at = ball->Position();
  Log::Info("Ball Pos: ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
}

}  // namespace orvessa::avatar
