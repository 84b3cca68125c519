#pragma once

#include "store/ListValues.h"

namespace Ao {

using ::ListValues;
using ::NewList;

}  // namespace Ao
