#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The kernel's element module for polygons (Ao::Poly, object class 2, type
// code 5, drawing-file record 20): the record in drawing files and the
// generic element operations, which hand the figure list on. Every
// argument by reference.

// Record 20: the raised record counter (the polygon is not tagged with it),
// the layer, the view code, the extra value, the figure records, 0. Every
// field is written; 0, or -1 when any write failed.
int32_t SICHPOLY(int32_t& obj, int32_t& record, int32_t& file);
// obj -1 on a failed read or an unknown figure record, 0 for an empty
// figure list (nothing made), else the new polygon (mapped under its record number).
void LESPOLY(int32_t& file, int32_t& obj);
// The copy on the copied figures (same layer, view code and extra); the
// object is tagged with it.
int32_t KOPPOLY(int32_t& obj, int32_t& record, int32_t& typeCode);
void TRAFPOLY(int32_t& record);
void ERSPOLY(int32_t& obj, int32_t& record);
int32_t TESTERSPOLY(int32_t& record);
void ERS2POLY(int32_t& obj, int32_t& record);
void EINAUSPOLY(int32_t& record, int32_t& change);
int32_t FINDFLPOLY(int32_t& record, int32_t& probe);
// The figures whose end points' projected segment meets the pick box go,
// each with one more reference, in front of the list; nothing for a
// polygon on a switched-off or excluded layer or of another view.
void WAHLTSTPOLY(int32_t& record, int32_t& list);
// The polygon's lines in the hidden-line source file, as one face of loose
// edges that hides nothing, and its four-point arcs handed to the hidden-line
// output's arcs (HiddenLineArcs, kernel/hidden_line_file.h): only in the
// hidden-line display with 2D figures (kernel integer parameter 157 at 3),
// on a layer switched on, in the polygon's own view. The stretches are cut at
// the stored drawing window's plane when it is active, else at the view's
// depth limits.
void HDLPOLY(int32_t& record);

// Enters the module's routines in the kind's table; its other routines stay.
void AddPolyModuleRoutines(KindRoutines& r);
