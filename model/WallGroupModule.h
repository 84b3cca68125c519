#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The kernel's element module for wall chains (Ao::MZug, object class 3,
// type code 3, drawing-file record 31): the record with its member walls
// inside, and the generic element operations, which pass on to the
// members. Every argument by reference.

// Record 31: the raised record counter (the chain is tagged with it), every
// member whose activity is 0 or above as its own wall record, 0. 0, or -1 at
// the first failed write or member.
int32_t SICHMZUG(int32_t& obj, int32_t& record, int32_t& file);
// Members of records 30 (Ao::Wand3) and 61 (Ao::Wand) until 0; the chain is
// made, mapped under its record number and put into running order. obj -1
// on a failed read, a failed member or any other record inside.
void LESMZUG(int32_t& file, int32_t& obj);
int32_t KOPMZUG(int32_t& obj, int32_t& record, int32_t& typeCode);
void TRAFMZUG(int32_t& record);
void ERSMZUG(int32_t& obj, int32_t& record);
int32_t TESTERSMZUG(int32_t& record);
void ERS2MZUG(int32_t& obj, int32_t& record);
void NEUNRMZUG(int32_t& record);
void SUBLISMZUG(int32_t& record, int32_t& list);
void REFPKTMZUG(int32_t& record, int32_t& mode);
void EINAUSMZUG(int32_t& record, int32_t& change);
void WAHLTSTMZUG(int32_t& record, int32_t& probe);
void FLLISOPMZUG(int32_t& record);

// The chain's body records in the point file: those of its members in
// turn; error 0, or that of the first member that failed.
void MZUGPKT(int32_t& record, int32_t& file, int32_t& error);

// Enters the module's routines in the kind's table; its other routines stay.
void AddWallGroupModuleRoutines(KindRoutines& r);
