#pragma once

// Included by path from the source root, like KernelStateReset.h.

#include <algorithm>
#include <iterator>

#include "model/AGeschossTabelle.h"
#include "model/ALayerTabelle.h"
#include "model/Biblist.h"
#include "model/StoreyFile.h"
#include "model/StoreyTables.h"
#include "store/ZngDescriptor.h"
#include "tests/kernel/KernelStateReset.h"

// Every state block of the kernel and of the model as a fresh program has
// it: ResetKernelState, then the layer table with layer "0" only and current,
// no layer remapping, the storey tables empty and table 0 current, no
// storey section range, no symbol definitions. The stores are the caller's (StoreTest).
inline void ResetModelState() {
  ResetKernelState();
  g_LayerTable.Reset();
  g_CurLayerTable = &g_LayerTable;
  std::fill(std::begin(g_LayerMap), std::end(g_LayerMap), 0);
  // The drawing reset keeps tables 1 to 9; a test starts without them.
  for (AGeschossTabelle& table : g_StoreyTables) table.Reset();
  ResetStoreyTables();
  g_StoreySectionRange[0] = g_StoreySectionRange[1] = 0.0;
  g_StoreyViewScratch = StoreyViewScratch{};
  // The stored 2D drawings go with the model.
  RESZNGLIS();
  // So do the drawing's symbol definitions, whose lists lay in the stores.
  Biblist::Clear();
}
