#include "main/drive/steps.h"

namespace orvessa::main {

void AddAllSteps(Driver& driver) { AddBasicSteps(driver); }

}  // namespace orvessa::main
