/*
 * Reads and copies landmark blocks, which lie in one flat vector of floats: first the headers of
 * all objects, then the landmark records, object after object. The accessors check the counts and
 * the storage length, compute an offset and read from there. Raw positions are the stored values,
 * transformed ones have passed through the block's matrix. The copying methods leave the block as
 * it is and build a new one, mostly through WithValues.
 */
#include "engine/messages/landmarks.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace orvessa::engine {
namespace {

// Places within a record, after x, y and z. They exist only where the format has the channel;
// elsewhere they would point into the next record.
constexpr int kScoreChannel = 3;
constexpr int kAmbiguityChannel = 4;

void CheckIndex(int index, int count, std::string_view kind) {
  // With a count of 0 each index fails. The message widens the count first, so that subtracting 1
  // cannot overflow.
  if (index < 0 || index >= count) {
    throw std::out_of_range(fmt::format("Expected {} index in range of [0..{}]", kind, std::int64_t{count} - 1));
  }
}

}  // namespace

// The storage is taken as it is; its length is first checked when an accessor needs an offset.
Landmarks::Landmarks(int numObjects, int numLandmarks, engine::ChannelFormat channelFormat, std::vector<float> storage,
                     std::shared_ptr<const LandmarkModelMetadata> metadata, const Matrix4x4& transform,
                     LandmarkObjectPropertyFormat objectPropertyFormat) {
  SetNumObjects(numObjects);
  SetNumLandmarks(numLandmarks);
  SetChannelFormat(channelFormat);
  MutableStorage() = std::move(storage);
  SetMetadata(std::move(metadata));
  SetTransform(Float4x4(transform));
  SetObjectPropertyFormat(objectPropertyFormat);
}

Landmarks::Landmarks(const Landmarks& landmarks, std::shared_ptr<const LandmarkModelMetadata> metadata)
    : Landmarks(landmarks.ReplaceTransformWith(landmarks.TransformMatrix())) {
  SetMetadata(std::move(metadata));
}

const LandmarkModelMetadata& Landmarks::Model() const {
  // Stands in for missing metadata, so that callers can look up landmarks without a null test.
  static const LandmarkModelMetadata kEmpty;
  return Metadata() ? *Metadata() : kEmpty;
}

Matrix4x4 Landmarks::TransformMatrix() const {
  return Transform() ? Transform()->ToMatrix4x4() : Matrix4x4::Identity();
}

int Landmarks::GetRequiredStorageSize(int numObjects, int numLandmarks, engine::ChannelFormat channelFormat,
                                      LandmarkObjectPropertyFormat objectPropertyFormat) {
  constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
  // Computed in 64 bits. Two objects of 21 landmarks in Location3DScore with V0 headers need 4 +
  // 21 * 4 = 88 floats each, 176 together. The limit on one object is tested before the last
  // product, which therefore cannot overflow.
  const std::int64_t perObject = HeaderSize(objectPropertyFormat) + std::int64_t{numLandmarks} * GetSize(channelFormat);
  if (numObjects < 0 || numLandmarks < 0 || perObject > kLimit || perObject * numObjects > kLimit) {
    throw std::out_of_range(fmt::format("No block holds {} objects of {} landmarks", numObjects, numLandmarks));
  }
  return static_cast<int>(perObject * numObjects);
}

void Landmarks::CheckStorage() const {
  const int required = GetRequiredStorageSize(NumObjects(), NumLandmarks(), ChannelFormat(), ObjectPropertyFormat());
  // A longer storage is accepted; only a shorter one throws.
  if (std::ssize(Storage()) < required) {
    throw std::out_of_range(fmt::format("The landmark storage holds {} of {} values", Storage().size(), required));
  }
}

int Landmarks::LandmarkObjectStride() const {
  // This also rejects negative and oversized counts, so the product below fits an int.
  CheckStorage();
  return NumLandmarks() * NumChannels();
}

int Landmarks::LandmarkOffset() const {
  CheckStorage();
  return NumObjects() * ObjectHeaderStride();
}

int Landmarks::GetHeaderOffset(int objectIdx) const {
  CheckStorage();
  CheckIndex(objectIdx, NumObjects(), "object");
  return objectIdx * ObjectHeaderStride();
}

int Landmarks::GetLandmarkOffset(int objectIdx, int landmarkIdx) const {
  CheckIndex(objectIdx, NumObjects(), "object");
  CheckIndex(landmarkIdx, NumLandmarks(), "landmark");
  const int firstRecord = LandmarkOffset();
  // In the block of two objects with 21 landmarks and 4 channels, the records start at 2 * 4 = 8,
  // and landmark 2 of object 1 is at 8 + (21 + 2) * 4 = 100. LandmarkOffset has checked the
  // storage by then.
  return firstRecord + (objectIdx * NumLandmarks() + landmarkIdx) * NumChannels();
}

float Landmarks::ObjectPropertyGetFloat(int objectIdx, LandmarkObjectProperty property) const {
  // The offset must lie within one header, or the read would run into the next object's header or
  // the records.
  CheckIndex(GetOffset(property), ObjectHeaderStride(), "property");
  return Storage()[GetHeaderOffset(objectIdx) + GetOffset(property)];
}

int Landmarks::ObjectPropertyGetInt(int objectIdx, LandmarkObjectProperty property) const {
  // Integers are stored as floats like everything else in the block.
  return TruncateToInt(ObjectPropertyGetFloat(objectIdx, property));
}

Handedness Landmarks::GetObjectHandedness(int objectIdx) const {
  return static_cast<Handedness>(ObjectPropertyGetInt(objectIdx, LandmarkObjectProperty::Handedness));
}

float Landmarks::GetObjectScore(int objectIdx) const {
  return ObjectPropertyGetFloat(objectIdx, LandmarkObjectProperty::Score);
}

int Landmarks::GetObjectLabel(int objectIdx) const {
  return ObjectPropertyGetInt(objectIdx, LandmarkObjectProperty::Label);
}

float Landmarks::GetScore(int objectIdx, int landmarkIdx) const {
  // Without a score channel, each landmark takes the score of its object.
  return HasScore() ? Storage()[GetLandmarkOffset(objectIdx, landmarkIdx) + kScoreChannel] : GetObjectScore(objectIdx);
}

float Landmarks::GetScore(int objectIdx, LandmarkDefinition landmark) const {
  const auto slot = Model().IndexOf(landmark);
  // Gives 0 for a landmark that the model lacks, which looks the same as a stored score of 0.
  return slot ? GetScore(objectIdx, *slot) : 0;
}

float Landmarks::GetAmbiguity(int objectIdx, int landmarkIdx) const {
  return HasAmbiguity() ? Storage()[GetLandmarkOffset(objectIdx, landmarkIdx) + kAmbiguityChannel] : 0;
}

Vector3 Landmarks::GetRawPosition(int objectIdx, int landmarkIdx) const {
  const float* record = &Storage()[GetLandmarkOffset(objectIdx, landmarkIdx)];
  return {record[0], record[1], record[2]};
}

std::optional<Vector3> Landmarks::TryGetRawPosition(int objectIdx, LandmarkDefinition landmark) const {
  const auto slot = Model().IndexOf(landmark);
  return slot ? std::optional(GetRawPosition(objectIdx, *slot)) : std::nullopt;
}

Vector3 Landmarks::GetRawPosition(int objectIdx, LandmarkDefinition landmark) const {
  // The zero vector means a missing landmark or a true origin; TryGetRawPosition tells them apart.
  return TryGetRawPosition(objectIdx, landmark).value_or(Vector3{});
}

std::vector<Vector3> Landmarks::GetRawPositions(int objectIdx) const {
  std::vector<Vector3> positions;
  for (int slot = 0; slot < NumLandmarks(); ++slot) positions.push_back(GetRawPosition(objectIdx, slot));
  return positions;
}

std::optional<Vector3> Landmarks::TryGetTransformedPosition(int objectIdx, int landmarkIdx) const {
  const float* record = &Storage()[GetLandmarkOffset(objectIdx, landmarkIdx)];
  // HasScore comes first, as without that channel this float belongs to the next record. Bad
  // indices do not give an empty result but throw, in GetLandmarkOffset.
  if (HasScore() && record[kScoreChannel] == InvalidLandmarkScore) return std::nullopt;
  const Vector4 point = TransformMatrix() * Vector4{record[0], record[1], record[2], 1};
  // A projective matrix can yield w = 0, for which there is no finite point.
  if (point.w == 0) return std::nullopt;
  return Vector3{point.x / point.w, point.y / point.w, point.z / point.w};
}

std::optional<Vector3> Landmarks::TryGetTransformedPosition(int objectIdx, LandmarkDefinition landmark) const {
  const auto slot = Model().IndexOf(landmark);
  return slot ? TryGetTransformedPosition(objectIdx, *slot) : std::nullopt;
}

Vector3 Landmarks::GetTransformedPosition(int objectIdx, int landmarkIdx) const {
  return TryGetTransformedPosition(objectIdx, landmarkIdx).value_or(Vector3{});
}

Vector3 Landmarks::GetTransformedPosition(int objectIdx, LandmarkDefinition landmark) const {
  return TryGetTransformedPosition(objectIdx, landmark).value_or(Vector3{});
}

std::vector<Vector3> Landmarks::GetTransformedPositions(int objectIdx) const {
  std::vector<Vector3> positions = GetRawPositions(objectIdx);
  const Matrix4x4 transform = TransformMatrix();
  // Landmarks marked with the invalid score are transformed like the others here, while
  // GetTransformedPosition gives zero for them.
  for (Vector3& position : positions) position = transform.MultiplyPoint(position);
  return positions;
}

void Landmarks::UpdateWithTransformedPositions(int objectIdx, std::span<Vector3> vertices) const {
  // Tested before the first write, so a short span is left untouched. In a longer one, the
  // vertices past the last landmark keep their values.
  if (std::ssize(vertices) < NumLandmarks()) throw std::out_of_range("Expected one vertex for each landmark");
  for (int slot = 0; slot < NumLandmarks(); ++slot) vertices[slot] = GetTransformedPosition(objectIdx, slot);
}

Landmarks Landmarks::WithValues(std::vector<float> storage, const Matrix4x4& transform) const {
  // The counts and formats are taken over, so the new values must have the same layout, or the
  // caller must adjust the counts. The metadata is shared, not copied.
  return {NumObjects(),        NumLandmarks(), ChannelFormat(),       std::move(storage),
          Metadata().Shared(), transform,      ObjectPropertyFormat()};
}

Landmarks Landmarks::TransformWith(const Matrix4x4& matrix) const {
  // The new matrix stands on the left, so it acts after the block's own transform. The stored
  // values do not change.
  return WithValues(Storage(), matrix * TransformMatrix());
}

Landmarks Landmarks::ReplaceTransformWith(const Matrix4x4& matrix) const { return WithValues(Storage(), matrix); }

Landmarks Landmarks::CopyTransformed(const PositionMap& map) const {
  // Applies the block's transform before `map`. MultiplyPoint3x4 ignores the matrix's last row, so
  // there is no perspective division here.
  return CopyRaw([&, transform = TransformMatrix()](Vector3 point) { return map(transform.MultiplyPoint3x4(point)); });
}

Landmarks Landmarks::CopyRaw(const Matrix4x4& matrix) const {
  return CopyRaw([&](Vector3 point) { return matrix.MultiplyPoint(point); });
}

Landmarks Landmarks::CopyRaw(const PositionMap& map) const {
  std::vector<float> values = Storage();
  const size_t channels = NumChannels();
  // Starts behind the headers and changes only x, y and z, so headers, scores and ambiguities are
  // carried over. A partial record at the end is left alone.
  for (size_t record = LandmarkOffset(); record + channels <= values.size(); record += channels) {
    const Vector3 mapped = map({values[record], values[record + 1], values[record + 2]});
    std::ranges::copy(std::initializer_list<float>{mapped.x, mapped.y, mapped.z}, &values[record]);
  }
  // The copy's raw positions are the mapped ones. Keeping the old transform would apply it on top
  // of them.
  return WithValues(std::move(values), Matrix4x4::Identity());
}

Landmarks Landmarks::ExtractSingleObject(int objectIdx) const {
  CheckIndex(objectIdx, NumObjects(), "object");
  return CopyLandmarksOfObjects(objectIdx, 1);
}

Landmarks Landmarks::CopyLandmarksOfObjects(int objectOffset, int copyNumObjects,
                                            std::shared_ptr<const LandmarkModelMetadata> newMetadata) const {
  CheckStorage();
  // Subtracting instead of adding offset and count avoids an overflow. A count of 0 is allowed and
  // gives a block without objects.
  if (objectOffset < 0 || copyNumObjects < 0 || copyNumObjects > NumObjects() - objectOffset) {
    throw std::out_of_range(fmt::format("Expected object index in range of [0..{}]", NumObjects() - 1));
  }
  std::vector<float> values;
  // Copies the chosen objects' part of one section. For object 1 of the two above, this takes
  // floats 4 to 7 of the headers and 92 to 175 of the records, 88 in all, just what one object
  // needs.
  const auto append = [&](int start, int stride) {
    const auto first = Storage().begin() + start + objectOffset * stride;
    values.insert(values.end(), first, first + copyNumObjects * stride);
  };
  append(0, ObjectHeaderStride());
  append(LandmarkOffset(), LandmarkObjectStride());

  Landmarks copy = WithValues(std::move(values), TransformMatrix());
  // WithValues has taken over the old object count, which no longer fits the shorter storage, so
  // this must precede any access to the copy.
  copy.SetNumObjects(copyNumObjects);
  if (newMetadata) copy.SetMetadata(std::move(newMetadata));
  return copy;
}

std::vector<std::shared_ptr<const Landmarks>> Landmarks::SplitUpObjects(
    const std::shared_ptr<const Landmarks>& landmarks, bool forceCopy) {
  if (!landmarks) return {};
  landmarks->CheckStorage();
  // A single object is returned as the same shared block, without a copy, unless the caller asks
  // for one. A block without objects gives an empty list.
  if (landmarks->NumObjects() == 1 && !forceCopy) return {landmarks};
  std::vector<std::shared_ptr<const Landmarks>> blocks;
  for (int object = 0; object < landmarks->NumObjects(); ++object) {
    blocks.push_back(std::make_shared<Landmarks>(landmarks->ExtractSingleObject(object)));
  }
  return blocks;
}

}  // namespace orvessa::engine
