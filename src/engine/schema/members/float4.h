#pragma once

#include "platform/math/vector.h"
