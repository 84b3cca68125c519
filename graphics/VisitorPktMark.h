#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Tags every point the objects use with 1 under the point store's current
// stamp (the symbol-library commands start a new stamp first). Library
// symbol definitions are not entered.
class VisitorPktMark : public VisitorDump {
 public:
  VisitorPktMark() { SetLibraryFlag(0); }
  void VisitPointRef(int32_t point) override;
};
