#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

class ALayerTabelle;

// The base of the walks that act on the layer field of each element. A
// layer walk visits every placed library symbol each time it meets it and
// does not walk into the contents of library symbols unless its caller sets
// the library flag again. Wall openings and niches are passed on only while
// opening visits are on.
class VisitorLayer : public VisitorDump {
 public:
  VisitorLayer();

  void VisitWandDB(Ao::WandDB& object) override;
  void VisitWandNische(Ao::WandNische& object) override;
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;

  int32_t openingVisits = 1;

 protected:
  void VisitOpening(Ao::OTyp& object);
};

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

  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;

 private:
  ALayerTabelle* m_table;
};
