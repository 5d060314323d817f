#include "main/drive/steps.h"

namespace orvessa::main {

void AddAllSteps(Driver& driver) {
  AddBasicSteps(driver);
  AddPictureSteps(driver);
}

}  // namespace orvessa::main
