#pragma once

#include "platform/math/matrix.h"
