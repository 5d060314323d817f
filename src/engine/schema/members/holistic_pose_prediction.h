#pragma once

#include <map>
#include "pose/containers/landmarks_union.h"
#include "pose/containers/poses.h"
