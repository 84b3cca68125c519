#pragma once

#include <cstdint>

class CadFile;

// The named sections in section 10 of 3D drawing files, between the storey
// data and the view-slot states. Per section, in descending name order:
// int32 name length L (a value below 1 ends the list), L UTF-16 units, slot,
// projection, current window (int32), the ten windows (40 doubles), the two
// view matrices (2 x 16 doubles), the lower and upper depth limit, the
// number (int32), from version 2203 on a count n and n doubles (written as
// 0), then the view-parameter record (model/AnsiPar.h). After the last: the
// end mark 0 and the current section number; files before version 2000 add
// an old text (int32 m, m characters) and an int32, both dropped.

// Kernel routines: error 0, or 10092 / 10090 when the block failed. A
// failed read leaves the section list as it was; a failed write leaves it
// in its order.
void SCHNITTSICH(const int32_t& file, int32_t& error);
void SCHNITTLESE(const int32_t& file, int32_t& error);
// Reads the block and drops it (a drawing inserted into the current one).
void SCHNITTUEBERG(const int32_t& file, int32_t& error);
// A section "SCHNITT" of the current view, inserted (very old files whose
// current view is a section).
void SCHNITTSTD();

// The same on a stream; failures pass to the caller as BinFile::Error.
void WriteSections(CadFile& file);
void ReadSections(CadFile& file);
void SkipSections(CadFile& file);
