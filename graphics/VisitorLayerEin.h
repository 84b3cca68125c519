#pragma once

#include "graphics/VisitorLayerAus.h"

// The same switching elements on: an element stored as ~n on a marked
// layer is drawn and stores n again.
class VisitorLayerEin : public VisitorLayerAus {
 public:
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
};
