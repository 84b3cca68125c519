#include "graphics/ScreenKernelServices.h"

#include "graphics/ScreenDraw.h"
#include "graphics/Visitor3D.h"

void ScreenKernelServices::ZEIGELEM(int32_t obj, int32_t mode) { ::ZEIGELEM(obj, mode); }

void ScreenKernelServices::VisitList(Visitor3D* visitor, int32_t list) {
  if (visitor) visitor->VisitList(list, 0);
}
