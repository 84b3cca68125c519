#include "graphics/ScreenKernelServices.h"

#include "graphics/ScreenDraw.h"

void ScreenKernelServices::ZEIGELEM(int32_t obj, int32_t mode) { ::ZEIGELEM(obj, mode); }
