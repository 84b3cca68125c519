#pragma once

#include <cstdint>

#include "graphics/VisitorLayer.h"

// Records which layers of a table the walked elements lie on: bit 5 (used)
// for an element of its own, bit 6 (used indirectly) for one inside a
// library symbol's contents or a wall opening or niche; a layer whose used
// elements are switched off is set off, one with a switched-on element gets
// the visible mark (bit 11). The elements are not changed. The caller
// clears bits 5 and 6 beforehand.
class VisitorLayerVerwendet : public VisitorLayer {
 public:
  // Clears the visible mark of every layer of the table (not owned).
  explicit VisitorLayerVerwendet(ALayerTabelle* table);

  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  bool RepeatsMarkNothingNew() const override { return true; }

 private:
  ALayerTabelle* m_table;
};
