#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Marks the line types that the objects use in the line-type table.
class VisitorLTypMark : public VisitorDump {
 public:
  void VisitLTypRef(Ao::OTyp* object, int16_t& lineType) override;
};

// Kernel-callable, for the line-type table maintenance: mode 1 marks the
// line types of the listed objects as used, mode 2 renumbers them; any
// other mode does nothing. Library symbol definitions are not entered.
void MarkLineTypes(const int32_t& list, const int32_t& mode);
