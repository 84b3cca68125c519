#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Renumbers the objects' line types after the line-type table was
// compacted (LTYPMAP) and writes back the objects whose line type changed.
class VisitorLTypRemap : public VisitorDump {
 public:
  void VisitLTypRef(Ao::OTyp* object, int16_t& lineType) override;
};
