#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Collects the library symbol definitions that the walked objects use,
// definitions reached through other definitions included, each once, last
// found first. Only placed symbols, definitions and blocks are entered. A
// second run adds only definitions not yet collected. The collected kernel
// list belongs to the caller.
class VisitorBibSymMark : public VisitorDump {
 public:
  int32_t Run(int32_t list, int32_t extra) override;
  int32_t Accept(ObjRef& reference) override;
  int32_t EndObject(ObjRef& reference) override;

  int32_t Collected() const { return m_collected; }

 private:
  int32_t m_collected = 0;
};
