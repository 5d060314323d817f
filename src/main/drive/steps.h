#pragma once

#include "main/drive/driver.h"

/// The steps of a script, one source file a topic. docs/scripts.md describes them.
namespace orvessa::main {

/// All of those below.
void AddAllSteps(Driver& driver);

/// include, wait, key, expect-error, scene, restart.
void AddBasicSteps(Driver& driver);
/// tap, type, scroll, texts, wait-for.
void AddUiSteps(Driver& driver);
/// open.
void AddScreenSteps(Driver& driver);
/// screenshot.
void AddPictureSteps(Driver& driver);
/// move, patient, motion.
void AddMotionSteps(Driver& driver);
/// measure-motion.
void AddMotionMeasureSteps(Driver& driver);
/// levels, start, play, play-by-keys, expect-parameter.
void AddLevelSteps(Driver& driver);
/// expect-results, expect-metric.
void AddResultSteps(Driver& driver);
/// replay.
void AddReplaySteps(Driver& driver);
/// monkey, kill, repeat, mark-footprint, expect-footprint.
void AddStressSteps(Driver& driver);

/// offline, admin.
void AddBackendSteps(Driver& driver);
/// devlink, companion.
void AddDevelopmentLinkSteps(Driver& driver);

}  // namespace orvessa::main
