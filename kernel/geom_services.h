#pragma once

#include "geom/GeomKernel.h"

// The kernel's implementation of the services the geometry engine calls:
// point store, lists, object table, attributes and views come from the
// kernel core. The face records, materials and figure walks belong to the
// model kinds, which derive from this class and override those operations;
// until they do, the geometry library's own defaults answer them.
class KernelGeomServices : public GeomKernel {
 public:
  void PktMemGet(int32_t n, double& x, double& y, double& z) override;
  // The point store's own read (PktMemGetIfPoint); kept by every class below.
  void PktMemGetXyz(int32_t n, double* xyz) final;
  void PktMemNewStamp(int32_t reset) override;
  void PktMemSetTag(int32_t n, int32_t value) override;
  // The point store's tag read; kept by every class below (the model's
  // batched corner reads read the store's tags themselves).
  int32_t PktMemGetTag(int32_t n) final;
  // No element placement is kept by the kernel core: the point in the current view.
  void GETPKTM(int32_t n, double& x, double& y, double& z) override;
  void ANSAUFDRAUF(int32_t& viewKind, int32_t& projection) override;
  void SETANS(int32_t viewKind, int32_t projection) override;
  int32_t MemListNext(int32_t& cursor, int32_t& value) override;
  int32_t LISVAL(int32_t cell) override;
  int32_t IdxMemGet(int32_t obj, GeomObjEntry& entry) override;
  int32_t GETATT(int32_t obj, int32_t code) override;
  int32_t FlMatTransparency(int32_t materialHandle) override;
  void DebugLog(const char* text) override;
};

// Installs the kernel's services for the geometry engine (done at start-up).
void InstallKernelGeomServices();
