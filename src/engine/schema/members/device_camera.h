#pragma once

#include <optional>
#include "platform/device/device.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
