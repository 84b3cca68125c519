#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The foreground object (Ao::VGrd, object class 6, type code 58, record 58):
// a list of 2D figures laid over the picture. Every argument by reference.

int32_t SICHVGRD(int32_t& obj, int32_t& record, int32_t& file);
// obj 0 for an empty figure list (nothing made), -1 on failure.
void LESVGRD(int32_t& file, int32_t& obj);
void TRAFVGRD(int32_t& record);
void ERSVGRD(int32_t& obj, int32_t& record);
int32_t TESTERSVGRD(int32_t& record);
void ERS2VGRD(int32_t& obj, int32_t& record);
void EINAUSVGRD(int32_t& record, int32_t& change);
// By-layer colour and line type: -1 takes the current drawing layer's, -3 becomes 1.
void EBFARBLT(int32_t& colour, int32_t& lineType);

KindRoutines ForegroundModuleRoutines();
