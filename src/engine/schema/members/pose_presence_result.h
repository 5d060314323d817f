#pragma once

#include <algorithm>
