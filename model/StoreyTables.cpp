#include "model/StoreyTables.h"

AGeschossTabelle g_StoreyTables[kStoreyTableMax];
int32_t g_StoreyTableCount = 1;
int32_t g_CurStoreyTableIndex = 0;
AGeschossTabelle* g_CurStoreyTable = &g_StoreyTables[0];
double g_StoreySectionRange[2] = {0.0, 0.0};

int32_t GetStoreyTableCount() { return g_StoreyTableCount; }

int32_t GetCurStoreyTableIndex() { return g_CurStoreyTableIndex; }

AGeschossTabelle* GetStoreyTable(int32_t k) {
  if (k < 0 || k >= kStoreyTableMax) k = 0;
  return &g_StoreyTables[k];
}

void SelectStoreyTable(int32_t k) {
  if (k < 0 || k >= kStoreyTableMax) return;
  g_CurStoreyTableIndex = k;
  g_CurStoreyTable = &g_StoreyTables[k];
  g_CurStoreyTable->SetCurrent(g_CurStoreyTable->GetCurrent());
}

void ResetStoreyTables() {
  g_StoreyTableCount = 1;
  g_CurStoreyTableIndex = 0;
  g_CurStoreyTable = &g_StoreyTables[0];
  g_StoreyTables[0].Reset();
  // The section range belongs to the drawing: a drawing without storey
  // tables does not keep the last one's.
  g_StoreySectionRange[0] = g_StoreySectionRange[1] = 0.0;
}
