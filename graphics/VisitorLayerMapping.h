#pragma once

#include <cstdint>

#include "graphics/VisitorLayer.h"

class ALayerTabelle;

// Brings the layer of every element to its layer's mapping in the table
// (inserting a drawing); the switched-off state is kept. Elements on a
// layer without a mapping are left as they are.
class VisitorLayerMapping : public VisitorLayer {
 public:
  explicit VisitorLayerMapping(ALayerTabelle* table) : m_table(table) {}
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  // A carried layer list is rewritten through the mapping (MapLayerList).
  void VisitLayerListRef(int32_t holder) override;
  // Visits the objects of the list cells from cursor on, up to (not
  // including) the cell stop.
  void VisitListUntil(int32_t cursor, int32_t stop);

 private:
  ALayerTabelle* m_table;
};
