#pragma once

#include <cstdint>

#include "kernel/element_kinds.h"

// The point file (".PKT") of the quantities export: the header "PKT " with
// version 2, then one body record per selected element that has a writer
// (code, number, 14 bytes of material name, outline records of its faces,
// end 0). The text records and the final 0 follow from the model
// (WritePointFileTexts). Every argument by reference; error words start at
// 90 (nothing written yet) and are 0 once the record is complete.

inline constexpr int32_t kPointFileVersion = 2;
// Chain points an outline record holds at most.
inline constexpr int32_t kPointFileChain = 400;
// The error a point-file writer leaves after a failed write.
inline constexpr int32_t kPointFileWriteError = 90;

// The writer of a kind the model owns (profiles, wall groups, blocks):
// record handle, file, error.
using PointFileWriter = void (*)(int32_t& record, int32_t& file, int32_t& error);
void SetPointFileWriter(ElementKind kind, PointFileWriter writer);

// Writes the header and the body records of the listed objects, stopping
// at the first error.
void SICHPKTDATEI(const int32_t& file, const int32_t& list, int32_t& error);
// The body records of every object of the list in turn, stopping at the
// first error (the members of wall groups and blocks).
void PKTDATELIS(const int32_t& list, const int32_t& file, int32_t& error);
// One object's body records through the writer of its class and type;
// inactive objects and kinds without a writer write nothing (error 0).
void PKTDATELE(const int32_t& obj, const int32_t& file, int32_t& error);
// The record of a solid, roof, Wand3 or single face element (class 2,
// types 1, 2, 3, 7): its openings and blocks first, then its own record
// (type 7 written as 2); a roof gives only its upward faces. Nothing for an
// element without a material.
void ELEPKTSICH(const int32_t& obj, const int32_t& file, int32_t& error);
// The outline record of an area: the count of its chain points (negative
// for a deduction outline, area type 7) and their x, y, z; consecutive
// equal points once, at most 400.
void FLCHPKTSICH(const int32_t& area, const int32_t& file, int32_t& error);
// A coordinate record: x, y, z; error 0, or not after a failed write.
void PKTSICH(const int32_t& file, const double& x, const double& y, const double& z, int32_t& error);
