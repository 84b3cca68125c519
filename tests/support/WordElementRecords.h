#pragma once

#include "kernel/element_records.h"

// Element records for the kernel's tests and benchmarks, which run without
// the model: plain word-store blocks of a layout of their own (lines,
// bodies, walls, areas, wall segments, foreground objects; surface
// materials as counted int arrays), never mixed with the model's records.
const ElementRecords& WordElementRecords();
// Registers the delete, reference, attribute and activity routines of these
// records with the dispatchers, merged into what is registered.
void RegisterWordRecordKinds();
// Installs the table and registers the routines.
void InstallWordElementRecords();
// A four-point arc figure (class 1, type 10) on four points, taking over
// the caller's references; its object number.
int32_t PutFourPointArc(int32_t pen, int32_t lineType, const int32_t points[4]);
