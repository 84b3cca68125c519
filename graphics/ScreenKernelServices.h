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
  void ZEIGELEMFL(int32_t obj, int32_t mode) override;
  // The definition's use goes through its model class, FREEBIBSYM.
  void ReleaseSymbolUse(int32_t symbol) override;
  // The model's figure creator, PUTFIG: lines, points and arcs.
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override;
  // The visitor's own list walk.
  void VisitList(Visitor3D* visitor, int32_t list) override;
  // A kernel point offered to a point visitor through the installed offer.
  int32_t SNAPPKT(Visitor3D* visitor, int32_t point) override;
  // The point construction's feedback drawn again after a redraw.
  void ZEIGPKONS() override;
  // The running input's helper geometry drawn with mode 1 or erased with 0:
  // the lists of helper lists, the helper lists and a marker on every helper
  // point, on the current layer and without the view's depth range.
  void ZEIGHILFSGEO(int32_t mode) override;
  // Kernel parameter 16, the material, is the number of parameter 5016's
  // name in the material table (MATPARINDEX).
  static constexpr int32_t kMaterialParameter = 16;
  // The material table starts empty with every drawing.
  void Reset(KernelModule module) override;
  double GETPAR(int32_t n) override;
  int32_t IGTPAR(int32_t n) override;
  void PUTPAR(int32_t n, double value) override;
  // The extent of a list of objects through the extent visitor.
  void ObjListExtentInView(int32_t flag, int32_t list, double box[6]) override;
  // Measures object by object and ends at the first one that brings the
  // extent into the window.
  int32_t ObjListMeetsWindowInView(int32_t list, const double window[4], double box[6]) override;
  // The current storey's heights, from the model's storey services.
  void GESCH2DBEREICH(double& from, double& to, double& section) override;
  void GESCHSCHNITT(double& below, double& above) override;
  // The view's background block into the parameters and the painter.
  void ANSHGSETZ() override;
  void ANSHGLESEN() override;
};

// How the kernel's temporary points reach a point visitor: the snap visitors
// sit above the graphics library and install their point test here; until
// then no point is offered.
using KernelPointOffer = void (*)(Visitor3D* visitor, int32_t point);
void SetKernelPointOffer(KernelPointOffer offer);

// The point construction's redraw of its feedback, installed by the
// construction commands; until then nothing is drawn again.
void SetPointConstructionRedraw(void (*redraw)());
