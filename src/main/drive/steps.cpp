/*
 * Registers the steps of all topics with one driver, so that a single call makes the whole script
 * language available.
 */
#include "main/drive/steps.h"

namespace orvessa::main {

void AddAllSteps(Driver& driver) {
  AddBasicSteps(driver);
  AddUiSteps(driver);
  AddScreenSteps(driver);
  AddPictureSteps(driver);
  AddMotionSteps(driver);
  AddMotionMeasureSteps(driver);
  AddLevelSteps(driver);
  AddResultSteps(driver);
  AddReplaySteps(driver);
  AddStressSteps(driver);
  AddBackendSteps(driver);
  AddDevelopmentLinkSteps(driver);
}

}  // namespace orvessa::main
