#pragma once

#include "graphics/VisitorView.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyTables.h"

// Makes the current storey table give the display the height band: one
// storey from low to high, current; an inactive band makes "Alles" current.
inline void SetStoreyBand(const StoreyHeightRange& band) {
  AGeschossTabelle& table = *g_CurStoreyTable;
  if (band.active == 0) {
    table.SetCurrent(0);
    return;
  }
  table.Reset();
  AGeschoss storey;
  storey.name = u"EG";
  storey.floorLevel = band.low;
  storey.wallHeight = band.high - band.low;
  table.Add(&storey, true);
  table.SetCurrent(1);
}
