#pragma once

#include <cstdint>

// The line (object class 1, type code 1): its element operations for the
// dispatchers, the reader of its drawing-file record, and the point and
// display-mode routines the 2D figures share. Every argument by reference.

int32_t KOPLIN(int32_t& obj, int32_t& record, int32_t& typeCode);
void TRAFLIN(int32_t& record);
void ERSLIN(int32_t& obj, int32_t& record);
int32_t TESTERSLIN(int32_t& record);
int32_t GETATTLIN(int32_t& record, int32_t& code);
void PUTATTLIN(int32_t& record, int32_t& code, int32_t& value);
void REVLIN(int32_t& record);
// Reads the record that follows code 21; obj -1 on failure. A number not
// above the record counter is the line read before under it (one more use).
void LESLIN(int32_t& file, int32_t& obj);
// One line type, mapped from file version 1500 on; error 0, or -1.
void LESLTYP(int32_t& file, int32_t& lineType, int32_t& error);
// The point through the element placement while it is active, else in view
// coordinates.
void GETPKTM(const int32_t& point, double& x, double& y, double& z);
// The element placement (a kernel matrix) and its depth count.
void SetElementPlacement(const double* matrix, const int32_t& depth);
// Display colour and line type of a display mode 0 to 7.
void FARBMODUS(const int32_t& mode, int32_t& colour, int32_t& lineType);
