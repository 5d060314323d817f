#include "main/drive/steps.h"

namespace orvessa::main {

void AddAllSteps(Driver& driver) {
  AddBasicSteps(driver);
  AddUiSteps(driver);
  AddPictureSteps(driver);
  AddReplaySteps(driver);
  AddBackendSteps(driver);
}

}  // namespace orvessa::main
