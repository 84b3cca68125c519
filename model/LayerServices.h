#pragma once

#include <cstdint>

// Layer facts for the kernel and the drawing visitors, on the layer table in
// use (LayerTableInUse: g_CurLayerTable, else the drawing's table). A stored
// layer number n >= 0 is an element switched on, ~n one switched off on
// layer n; both forms name layer n. A layer outside the table gives colour 1,
// line type 1 and factor 1.0. (Whether an element is switched off is
// EBENAUS, the sign of its number alone.)
int32_t EBENFARBE(const int32_t& layer);
int32_t EBENLTYP(const int32_t& layer);
double EBENFAKTOR(const int32_t& layer);

// A layer number shifted by an offset. A number is a storey of 100 numbers
// and a layer within it (its last two digits), numbers below zero counted
// downward (-5 is layer 5 of the first storey below zero); a number carried
// across zero by the offset keeps its layer.
int32_t ShiftLayerNumber(int32_t number, int32_t offset);
