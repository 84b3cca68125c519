#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

#include "model/ALayerTabelle.h"

// The layer n that a stored layer number names (n, or ~n switched off).
inline int32_t LayerOfStored(int32_t stored) { return stored < 0 ? ~stored : stored; }
// Stores the layer number into the object's field and writes the object back
// (a number that comes without an object is only stored in place).
void StoreLayer(Ao::OTyp* object, int16_t& layer, int32_t value);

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
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  // A line has no layer: nothing a layer walk acts on.
  MemberLines MemberLineVisits() const override { return MemberLines::PassedOver; }

  int32_t openingVisits = 1;

 protected:
  void VisitOpening(Ao::OTyp& object);
};
