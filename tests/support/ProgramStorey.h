#pragma once

#include "kernel/module_line.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"

// One storey from floor to the top of its walls, current in a storey table
// of its own, and the program's storey band (CurrentStoreyBand) installed
// for the kernel while the object lives; the previous table and band come
// back after it.
class ProgramStorey {
 public:
  ProgramStorey(double floor, double wallTop) : previous(g_CurStoreyTable) {
    AGeschoss storey;
    storey.name = u"EG";
    storey.floorLevel = floor;
    storey.wallHeight = wallTop - floor;
    table.Add(&storey, true);
    table.SetCurrent(1);
    g_CurStoreyTable = &table;
    SetCurrentStorey(CurrentStoreyBand);
  }
  ~ProgramStorey() {
    SetCurrentStorey(nullptr);
    g_CurStoreyTable = previous;
  }
  ProgramStorey(const ProgramStorey&) = delete;
  ProgramStorey& operator=(const ProgramStorey&) = delete;

  AGeschossTabelle table;

 private:
  AGeschossTabelle* previous;
};
