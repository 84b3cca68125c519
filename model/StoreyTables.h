#pragma once

#include <cstdint>

#include "model/AGeschossTabelle.h"

// The drawing's program-wide set of storey tables: ten tables, the first
// g_StoreyTableCount of them in use, one of them current.
inline constexpr int32_t kStoreyTableMax = 10;

extern AGeschossTabelle g_StoreyTables[kStoreyTableMax];
extern int32_t g_StoreyTableCount;
extern int32_t g_CurStoreyTableIndex;
extern AGeschossTabelle* g_CurStoreyTable;
// How far the current storey's 3D band reaches below and above its section height.
extern double g_StoreySectionRange[2];

int32_t GetStoreyTableCount();
int32_t GetCurStoreyTableIndex();
// Table k (0 .. 9); an index outside gives table 0.
AGeschossTabelle* GetStoreyTable(int32_t k);
// Makes table k current and refreshes its current storey's flags and band.
void SelectStoreyTable(int32_t k);
// One table in use, table 0, reset; tables 1 to 9 keep their contents.
void ResetStoreyTables();
