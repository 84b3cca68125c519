#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/view_background.h"

class CadFile;

// The storey view records of section 10 of 3D drawing files, written after
// the storey tables and before the view switches: the named sections, each
// with its name, view slot, projection, current window, ten windows, the two
// view matrices, the two depth limits, its number, and its background block;
// an int32 0 ends them, followed by the current section's number.
//
// Until the section views are switched to, the records of a drawing are
// kept as the file gives them and written back as they stand, in the same
// order, so that saving loses none of them.
struct StoreyViewRecord {
  std::u16string name;
  int32_t slot = 0;
  int32_t projection = 0;  // 0 plain, 2 oblique
  int32_t currentWindow = 1;
  double windows[40] = {};
  double worldToView[16] = {};
  double viewToWorld[16] = {};
  double depthMin = 0;
  double depthMax = 0;
  int32_t number = 0;  // 6 to 100; 0 in old files
  bool hasBackground = false;
  ViewBackground background;

  bool operator==(const StoreyViewRecord&) const = default;
};

struct StoreyViews {
  std::vector<StoreyViewRecord> records;  // in file order
  int32_t currentNumber = 0;
};

// The drawing's records; emptied for a new drawing.
StoreyViews& DrawingStoreyViews();
void ResetStoreyViews();

// The records through the stream. Read replaces the drawing's records only
// when the whole block was read, and marks the view slots of their numbers
// as taken; a damaged record raises the stream's error (message 10092).
void WriteStoreyViews(CadFile& file);
void ReadStoreyViews(CadFile& file);
void SkipStoreyViews(CadFile& file);

// Kernel entries: error 0, or 10090 (write) / 10092 (read) when the stream failed.
void WriteStoreyViews(const int32_t& file, int32_t& error);
void ReadStoreyViews(const int32_t& file, int32_t& error);
void SkipStoreyViews(const int32_t& file, int32_t& error);
