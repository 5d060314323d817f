#pragma once

#include "simulator/analysis/analyzer.h"

/// The components that the simulator implements. Each factory throws for parameters that it cannot work with, such as
/// the name of a definition that it does not have.
namespace orvessa::simulator {

std::unique_ptr<Analyzer> MakeFramePublisher(const Parameters& parameters);

std::unique_ptr<Analyzer> MakePose2d(const Parameters& parameters);
std::unique_ptr<Analyzer> MakePose3d(const Parameters& parameters);
std::unique_ptr<Analyzer> MakeFaceDetector(const Parameters& parameters);
std::unique_ptr<Analyzer> MakeFaceMesh(const Parameters& parameters);
std::unique_ptr<Analyzer> MakeHolisticPose3d(const Parameters& parameters);
/// Needs 3D poses; one skeleton of the 34-joint model for each person.
std::unique_ptr<Analyzer> MakeSkeletonPose3d(const Parameters& parameters);
/// Needs the people in view: boxes of each one's body, face and hands, followed as tracks.
std::unique_ptr<Analyzer> MakeObjectTracking(const Parameters& parameters);

std::unique_ptr<Analyzer> MakePresence(const Parameters& parameters);
std::unique_ptr<Analyzer> MakeInterference(const Parameters& parameters);

std::unique_ptr<Analyzer> MakePalmDetector(const Parameters& parameters);
std::unique_ptr<Analyzer> MakePalmDetectorFromPose(const Parameters& parameters);
std::unique_ptr<Analyzer> MakeHandPose(const Parameters& parameters);

/// Knows "action.finger-pinch.modelconfigjson" and "action.open-close.modelconfigjson". The default definition, of
/// jumping jacks, loads but never detects anything.
std::unique_ptr<Analyzer> MakeActionDetector(const Parameters& parameters);
/// Knows "hand-match.<id>.modelconfigjson" for the ids open, fist, point, index_pinch and middle_pinch.
std::unique_ptr<Analyzer> MakeHandMatching(const Parameters& parameters);
/// Knows "metrics.body.modelconfigjson" and "metrics.hand.modelconfigjson".
std::unique_ptr<Analyzer> MakeMetrics(const Parameters& parameters);

}  // namespace orvessa::simulator
