#pragma once

#include <functional>
#include <optional>
#include "engine/schema/landmark_formats.h"
#include "platform/math/matrix.h"
