#pragma once

#include <optional>
#include <unordered_map>
#include "engine/schema/landmark_formats.h"
