#pragma once

#include "store/ListValues.h"
