/*
 * Checks how landmark blocks are laid out, split, transformed and guarded, and how landmark names
 * map to indices, sides and body parts. A block is one flat float array with the object headers
 * first and the records after them; its metadata says which index holds which landmark. Lookups by
 * name go through that metadata and through the handedness of the object, which is why several
 * tests change the metadata and then read positions again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "engine/messages/skeleton_model_metadata.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "pose/landmarks/body_part.h"
#include "pose/landmarks/landmark_handedness.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"

namespace orvessa::pose {
namespace {

using enum LandmarkDefinition;
using engine::ChannelFormat;
using engine::LandmarkModelMetadata;
using engine::LandmarkObjectPropertyFormat;
using engine::Landmarks;
using ::testing::ElementsAre;

/// Three landmarks for each object; every stored value is its own offset.
Landmarks CountingBlock(int objects, ChannelFormat channels, LandmarkObjectPropertyFormat headers) {
  // Since each float equals its offset, an expected value below is simply the place it must be
  // read from.
  std::vector<float> storage(Landmarks::GetRequiredStorageSize(objects, 3, channels, headers));
  std::iota(storage.begin(), storage.end(), 0.0f);
  const LandmarkDefinition names[] = {Nose, LeftWrist, RightWrist};
  return {objects, 3, channels, storage, std::make_shared<LandmarkModelMetadata>(names), Matrix4x4::Identity(),
          headers};
}

TEST(Landmarks, HeadersComeBeforeAllRecords) {
  const Landmarks plain = CountingBlock(2, ChannelFormat::Location3D, LandmarkObjectPropertyFormat::V0);
  // Two headers of 4 floats plus 2 objects x 3 landmarks x 3 coordinates make 8 + 18 = 26.
  EXPECT_EQ(plain.Storage().size(), 26u);
  // Records start at 8 and each object takes 9, so object 1 starts at 17; index 2 adds 6, which
  // gives 23.
  EXPECT_EQ(plain.GetRawPosition(1, RightWrist), (Vector3{23, 24, 25}));
  EXPECT_EQ(plain.GetScore(1, Nose), 5) << "the header's score stands in";
  EXPECT_EQ(plain.GetAmbiguity(1, 0), 0);

  const Landmarks rich = CountingBlock(2, ChannelFormat::Location3DScoreAmbiguity, LandmarkObjectPropertyFormat::V1);
  // These headers are 20 floats each, so the label of object 1 is the third float after offset 20.
  EXPECT_EQ(rich.GetObjectLabel(1), 22);
  // The two headers fill 40 floats and object 0 takes 3 records of 5, so object 1 starts at 55,
  // with score and ambiguity right after the position.
  EXPECT_EQ(rich.GetRawPosition(1, 0), (Vector3{55, 56, 57}));
  EXPECT_EQ(rich.GetScore(1, 0), 58);
  EXPECT_EQ(rich.GetAmbiguity(1, 0), 59);
  // Neck is not in the model; a missing landmark scores 0 and does not throw.
  EXPECT_EQ(rich.GetScore(1, Neck), 0);
}

TEST(Landmarks, SplittingKeepsEachObjectsHeaderAndRecords) {
  for (const auto headers : {LandmarkObjectPropertyFormat::V0, LandmarkObjectPropertyFormat::V1}) {
    const auto block = std::make_shared<const Landmarks>(CountingBlock(4, ChannelFormat::Location3DScore, headers));
    const auto parts = Landmarks::SplitUpObjects(block);
    ASSERT_EQ(parts.size(), 4u);
    for (int object = 0; object < 4; ++object) {
      // Each part holds one object, so its data must be found at index 0 whatever the index was in
      // the block.
      EXPECT_EQ(parts[object]->GetObjectLabel(0), block->GetObjectLabel(object));
      EXPECT_EQ(parts[object]->GetRawPositions(0), block->GetRawPositions(object));
      // The metadata is shared between the parts, not copied, so changing it through one part
      // would show in all of them.
      EXPECT_EQ(&parts[object]->Model(), &block->Model());
    }
    // A block with a single object is handed back as it is; passing true forces a new block.
    EXPECT_EQ(Landmarks::SplitUpObjects(parts[1])[0], parts[1]);
    EXPECT_NE(Landmarks::SplitUpObjects(parts[1], true)[0], parts[1]);
    EXPECT_THAT([&] { block->ExtractSingleObject(4); },
                ::testing::ThrowsMessage<std::out_of_range>("Expected object index in range of [0..3]"));
  }
}

TEST(Landmarks, TransformsComposeAndAbsentLandmarksStayAbsent) {
  const LandmarkDefinition names[] = {Nose, Neck, Hip};
  // A score of -1 marks a landmark as absent, while -0.99 still counts as present.
  Landmarks block = LandmarksBuilder(names).AddObject().Set(Nose, {1, 2, 3}, -0.99f).Set(Neck, {4, 5, 6}, -1).Build();
  block.ClearTransform();
  const Landmarks moved =
      block.TransformWith(Matrix4x4::Translate({1, 0, 0})).TransformWith(Matrix4x4::Scale({2, 2, 2}));

  // The later transform is applied last: (1 + 1) x 2 = 4. Scaling first would give 3 for x.
  EXPECT_EQ(moved.TryGetTransformedPosition(0, Nose), (Vector3{4, 4, 6}));
  EXPECT_EQ(moved.TryGetTransformedPosition(0, Neck), std::nullopt);
  EXPECT_EQ(moved.GetRawPosition(0, Neck), (Vector3{4, 5, 6}));
  // The bulk getter does not filter by score, so the absent neck is transformed as well: (4 + 1) x
  // 2 = 10. Callers have to check for absence themselves.
  EXPECT_EQ(moved.GetTransformedPositions(0)[1], (Vector3{10, 10, 12}));
  // A zero matrix yields no position even for a present landmark.
  EXPECT_EQ(block.TransformWith(Matrix4x4::Zero()).TryGetTransformedPosition(0, Nose), std::nullopt);

  // The function receives the transformed position and its result is stored as raw data. The copy
  // must not carry the old transform as well, or it would be applied twice.
  const Landmarks baked = moved.CopyTransformed([](Vector3 p) { return -p; });
  EXPECT_EQ(baked.GetRawPosition(0, Nose), (Vector3{-4, -4, -6}));
  EXPECT_EQ(baked.GetTransformedPosition(0, Nose), (Vector3{-4, -4, -6}));
  EXPECT_EQ(baked.GetScore(0, Nose), -0.99f);
  // CopyRaw starts from the raw (1, 2, 3) and replaces the earlier transform instead of adding to
  // it.
  EXPECT_EQ(moved.CopyRaw(Matrix4x4::Translate({0, 1, 0})).GetTransformedPosition(0, Nose), (Vector3{1, 3, 3}));
}

TEST(Landmarks, DamagedBlocksThrowInsteadOfReadingOutside) {
  // Each entry spoils one thing that reading relies on: storage size, counts, formats, transform
  // or index table. The large counts are there to overflow int products, as 2 objects x (1 << 30)
  // landmarks would. Indices 3 and -1 lie just outside the valid 0 to 2, and the entry set last is
  // the one that answers for Nose.
  const std::function<void(Landmarks&)> damages[] = {
      [](Landmarks& block) { block.MutableStorage().pop_back(); },
      [](Landmarks& block) { block.SetNumObjects(-1); },
      [](Landmarks& block) { block.SetNumObjects(INT_MAX); },
      [](Landmarks& block) { block.SetNumLandmarks(-1); },
      [](Landmarks& block) { block.SetNumLandmarks(1 << 30); },
      [](Landmarks& block) { block.SetChannelFormat(static_cast<ChannelFormat>(3)); },
      [](Landmarks& block) { block.SetObjectPropertyFormat(static_cast<LandmarkObjectPropertyFormat>(2)); },
      [](Landmarks& block) { block.MutableTransform() = {}; },
      [](Landmarks& block) { block.MutableMetadata().MutableIndexToLandmarkDefinition().Set(3, Nose); },
      [](Landmarks& block) { block.MutableMetadata().MutableIndexToLandmarkDefinition().Set(-1, Nose); },
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(&damage - damages);
    // A fresh block for each entry keeps the damages from adding up.
    auto block = std::make_shared<Landmarks>(CountingBlock(2, ChannelFormat::Location3DScore, {}));
    damage(*block);
    EXPECT_THROW(block->GetTransformedPosition(1, Nose), std::out_of_range);
    // The throw may come from the split, from at(1) when there are too few parts, or from the
    // read; each has to be the same exception type.
    EXPECT_THROW(Landmarks::SplitUpObjects(block).at(1)->GetRawPosition(0, Nose), std::out_of_range);
  }
  EXPECT_EQ(Landmarks().TryGetTransformedPosition(0, Nose), std::nullopt) << "no metadata names nothing";
}

TEST(ModelMetadata, TheLastIndexOfANameWins) {
  LandmarkModelMetadata model;
  EXPECT_EQ(model.FirstIndex(), -1);
  model.MutableIndexToLandmarkDefinition().Set(15, LeftWrist);
  model.MutableIndexToLandmarkDefinition().Set(9, LeftWrist);
  // Entries keep the order in which they were added: the name resolves to the last one, 9, while
  // FirstIndex reports the first one, 15, not the smallest.
  EXPECT_EQ(model.IndexOf(LeftWrist), 9);
  EXPECT_EQ(model.FirstIndex(), 15);

  engine::SkeletonModelMetadata skeleton;
  for (const int joint : {4, 2}) {
    auto& pair = skeleton.MutableLandmarkDefinitionToIndex().emplace_back();
    pair.SetKey(Neck);
    pair.SetValue(joint);
  }
  // The skeleton stores its pairs the other way round, from name to index, but must treat
  // duplicates by the same rule.
  EXPECT_EQ(skeleton.IndexOf(Neck), 2);
  EXPECT_EQ(skeleton.FirstIndex(), 4);

  // The values are bit masks, so several bits together can still resolve to one coordinate system.
  EXPECT_EQ(engine::ToCoordinateSystem(4 | 8), CoordinateSystem::Camera);
  EXPECT_EQ(engine::ToCoordinateSystem(2 | 128), CoordinateSystem::Image);
  EXPECT_EQ(engine::ToCoordinateSystem(16), CoordinateSystem::Unknown);
}

TEST(LandmarkDefinition, TheArithmeticAgreesWithEveryName) {
  // The enumerators' names serve as the reference for predicates computed from their numbers, so a
  // landmark inserted in the wrong range fails under its own name.
  for (const LandmarkDefinition landmark : EnumValues<LandmarkDefinition>()) {
    const std::string name = EnumName(landmark);
    SCOPED_TRACE(name);
    const Handedness side = GetHandedness(landmark);
    EXPECT_EQ(side == Handedness::Left, name.starts_with("Left"));
    EXPECT_EQ(side == Handedness::Right, name.starts_with("Right"));
    EXPECT_EQ(IsThumbJoint(landmark), Contains(name, "Thumb"));
    EXPECT_EQ(IsIndexFingerJoint(landmark), Contains(name, "IndexFinger"));
    EXPECT_EQ(IsMiddleFingerJoint(landmark), Contains(name, "MiddleFinger"));
    EXPECT_EQ(IsRingFingerJoint(landmark), Contains(name, "RingFinger"));
    EXPECT_EQ(IsLittleFingerJoint(landmark), Contains(name, "LittleFinger"));
    EXPECT_EQ(IsFingerJoint(landmark), Contains(name, "Finger") || Contains(name, "Thumb"));
    EXPECT_EQ(IsFootJoint(landmark), Contains(name, "Heel") || Contains(name, "Toe"));
    EXPECT_EQ(IsFaceJoint(landmark),
              Contains(name, "Eye") || Contains(name, "Ear") || Contains(name, "Corner") || name == "Nose");
    // Landmarks without a side mirror to themselves, and the renaming checks below would make no
    // sense for them.
    if (side == Handedness::Unknown) {
      EXPECT_EQ(MirrorHandedness(landmark), landmark);
      continue;
    }
    // Cuts off the side, so LeftThumbTip leaves ThumbTip. Every side, Unknown included, must then
    // lead to the enumerator with that prefix.
    const std::string joint = name.substr(EnumName(side).size());
    for (const Handedness wanted : EnumValues<Handedness>()) {
      EXPECT_EQ(EnumName(SetHandedness(landmark, wanted)), EnumName(wanted) + joint);
    }
    EXPECT_EQ(SetHandedness(RemoveHandedness(landmark), side), landmark);
  }
  EXPECT_EQ(SetHandedness(UnknownWrist, Handedness::Unknown), RightWrist);
  EXPECT_EQ(SetHandedness(Nose, Handedness::Left), Nose);
  EXPECT_EQ(RemoveHandedness(None), UnknownHandednessMarker);
}

TEST(BodyPart, UnionsKeepTheFirstOfEachLandmark) {
  // LandmarksOf is called twice, so the two iterators fit together only because both calls refer
  // to the same stored list.
  const auto list = [](BodyPart part) { return std::vector(LandmarksOf(part).begin(), LandmarksOf(part).end()); };
  // The order matters too: a landmark that belongs to several joined parts stays at its first
  // place.
  EXPECT_THAT(list(BodyPart::UpperBody), ElementsAre(RightHip, LeftHip, LeftShoulder, RightShoulder, LeftElbow,
                                                     LeftWrist, RightElbow, RightWrist));
  EXPECT_THAT(list(BodyPart::LowerBody), ElementsAre(LeftHip, RightHip, LeftKnee, LeftAnkle, RightKnee, RightAnkle));
  EXPECT_EQ(list(BodyPart::Hands).size(), 42u);
  // A landmark found in more than one part, like the hips in the two lists above, must not be
  // counted twice.
  EXPECT_EQ(list(BodyPart::All).size(), 61u);
  EXPECT_TRUE(list(BodyPart::CenteredMarker).empty());
}

TEST(LandmarkHandedness, MirroringKeepsFlagsAndSlotsAndSwapsTheHeaders) {
  auto model = std::make_shared<LandmarkModelMetadata>();
  // With this flag the model holds names without a side, and each object's header supplies it. The
  // thumb tip in slot 2 is therefore found as left or right depending on the object.
  model->SetFlags(engine::LandmarkMetadataFlag::PerObjectHandedness);
  model->MutableIndexToLandmarkDefinition().Set(2, UnknownThumbTip);
  const Landmarks left = LandmarksBuilder(3, model).AddObject({.handedness = Handedness::Left}).Build();
  EXPECT_EQ(GetIndexForLandmark(left, 0, LeftThumbTip), 2);
  EXPECT_EQ(GetIndexForLandmark(left, 0, RightThumbTip), -1);

  // Only the header's side changes here; the landmark stays in slot 2 under its opposite name, and
  // the old name is no longer found.
  const Landmarks right = MirrorHandedness(left);
  EXPECT_TRUE(IsRightHanded(right, 0));
  EXPECT_EQ(GetIndexForLandmark(right, 0, RightThumbTip), 2);
  EXPECT_EQ(GetIndexForLandmark(right, 0, LeftThumbTip), -1);

  // Here the side is part of the landmark's own name, so mirroring has to turn RightWrist into
  // LeftWrist.
  EXPECT_TRUE(IsLeftHanded(MirrorHandedness(test::BlockAt({{RightWrist, {}}})), 0)) << "judged by the first slot";
}

}  // namespace
}  // namespace orvessa::pose
