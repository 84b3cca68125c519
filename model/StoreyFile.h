#pragma once

#include <cstdint>
#include <string>

#include "model/AGeschossTabelle.h"

class CadFile;

// The storey part at the start of section 10 of 3D drawing files: the
// current storey counted over all tables written, the section range, then
// per table its storeys from the last down to entry 1, each record carrying
// the storey name, a NUL and the table name; an int32 0 ends the list.

// View kind and the 40 view parameters that every record carries; written
// from the kernel's current view, read into here and used by nothing else.
struct StoreyViewScratch {
  int32_t kind = 0;
  double parameters[40] = {};
};
extern StoreyViewScratch g_StoreyViewScratch;

// Kernel routines: error 0, or 10090 (write) / 10092 (read) when the stream failed.
void GESCHSICH(const int32_t& file, int32_t& error);
void GESCHLESEN(const int32_t& file, int32_t& error);
void GESCHUEBERLESEN(const int32_t& file, int32_t& error);

void WriteStoreyTables(CadFile& file);
// Replaces the program-wide set by the file's tables. A stream error passes
// to the caller; the tables read until then stay, and at least table 0
// remains in use.
void ReadStoreyTables(CadFile& file);
void SkipStoreyTables(CadFile& file);
// The file's tables into the caller's array of maximum tables; returns how
// many were filled. The program-wide set is not touched.
int32_t ImportStoreyTables(CadFile& file, AGeschossTabelle* tables, int32_t maximum);
// 0 at the end marker (consumed); else 1 with the next record's table name,
// the stream left where it was.
int PeekStoreyTableName(CadFile& file, std::u16string& tableName);
