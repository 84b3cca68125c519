#pragma once

#include <cstdint>

#include "graphics/VisitorLayer.h"

class ALayerTabelle;

// Brings the switched-off state of every element in line with its layer's
// off flag in the table (loading and inserting a drawing). Wall openings
// and niches are not visited.
class VisitorLayerObjektOnOff : public VisitorLayer {
 public:
  explicit VisitorLayerObjektOnOff(ALayerTabelle* table) : m_table(table) { openingVisits = 0; }
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;

 private:
  ALayerTabelle* m_table;
};
