#pragma once

#include "pose/results/pose_lists.h"
