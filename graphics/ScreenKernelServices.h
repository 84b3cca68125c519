#pragma once

#include "kernel/KernelServices.h"

// The kernel's services that the graphics library serves: the kernel's calls
// to draw one element reach the screen hooks through it, and its parameter
// numbers n read and set the current document's parameter 5000 + n. The
// program installs it (or a class derived from it that adds the services of
// other libraries) as the kernel's services at start-up.
class ScreenKernelServices : public KernelServices {
 public:
  void ZEIGELEM(int32_t obj, int32_t mode) override;
  // The visitor's own list walk.
  void VisitList(Visitor3D* visitor, int32_t list) override;
  double GETPAR(int32_t n) override;
  int32_t IGTPAR(int32_t n) override;
  void PUTPAR(int32_t n, double value) override;
};
