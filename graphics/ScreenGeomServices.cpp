#include "graphics/ScreenGeomServices.h"

#include "graphics/VisitorView.h"

int32_t ScreenGeomServices::LayerVisible(VisitorView* visitor, int32_t layer) {
  return visitor ? visitor->IsLayerVisible(layer) : Visitor3D::LayerVisible(layer);
}

int32_t ScreenGeomServices::BlockInView(VisitorView* visitor, int32_t& placementRef) {
  return visitor ? visitor->BlockInView(&placementRef, 1) : 1;
}

void InstallScreenGeomServices() {
  static ScreenGeomServices services;
  SetGeomKernel(&services);
}
