#pragma once

#include "model/ModelGeomServices.h"

// The geometry engine's services of the program: the model's faces and
// figures, and the tests of the run's view visitor, which the graphics
// library owns.
class ScreenGeomServices : public ModelGeomServices {
 public:
  // The visitor's layer test (a layer switched off, stored complemented,
  // is not shown; nothing is hidden while the visitor's layer test is off).
  // Without a visitor the layer's number alone decides.
  int32_t LayerVisible(VisitorView* visitor, int32_t layer) override;
  // The visitor's height-range test of the placement's list; without a
  // visitor everything is in view.
  int32_t BlockInView(VisitorView* visitor, int32_t& placementRef) override;
};

// Installs them (after the model's kinds, which install the model's own).
void InstallScreenGeomServices();
