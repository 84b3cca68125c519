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

// The storey added to the current storey table and made current.
inline void AddCurrentStorey(const AGeschoss& storey) {
  g_CurStoreyTable->Add(&storey, true);
  g_CurStoreyTable->SetCurrent(g_CurStoreyTable->GetCount() - 1);
}

// The ground floor "EG", current: walls 2.5 high, the plan cut at 1.0.
inline void AddGroundFloor() {
  AGeschoss s;
  s.name = u"EG";
  s.wallHeight = 2.5;
  s.sectionHeight = 1.0;
  s.to2D = s.to3D = 2.5;
  AddCurrentStorey(s);
}

// Two storeys: "EG" from 0 with walls 2.6 high on a slab of 0.2, "OG" from
// 2.8, each cut 1 m above its floor and seen in 3D from the slab below it
// to the floor above; with plan ranges, drawn in plan from floor to floor.
inline void AddTwoStoreys(AGeschossTabelle& table, bool planRanges = false) {
  AGeschoss s;
  s.name = u"EG";
  s.wallHeight = 2.6;
  s.slabThickness = 0.2;
  s.sectionHeight = 1.0;
  s.from3D = -0.2;
  s.to3D = 2.8;
  if (planRanges) {
    s.from2D = 0.0;
    s.to2D = 2.8;
  }
  table.Add(&s, true);
  s.name = u"OG";
  s.number = 1;
  s.floorLevel = 2.8;
  s.sectionHeight = 3.8;
  s.from3D = 2.6;
  s.to3D = 5.6;
  if (planRanges) {
    s.from2D = 2.8;
    s.to2D = 5.6;
  }
  table.Add(&s, true);
}

// A table of the one storey, current, made the current storey table while
// it lives; the previous table is current again after it.
class OneStoreyTable {
 public:
  explicit OneStoreyTable(const AGeschoss& storey) : previous(g_CurStoreyTable) {
    table.Add(&storey, true);
    table.SetCurrent(1);
    g_CurStoreyTable = &table;
  }
  ~OneStoreyTable() { g_CurStoreyTable = previous; }
  OneStoreyTable(const OneStoreyTable&) = delete;
  OneStoreyTable& operator=(const OneStoreyTable&) = delete;

  AGeschossTabelle table;

 private:
  AGeschossTabelle* previous;
};
