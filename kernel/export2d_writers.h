#pragma once

#include <cstdint>

// The writers of single elements and points of the 2D drawing file (magic
// "2d  "), the point collector that remembers the numbers written for the
// dimension pass, and the temporary line file of the hidden-line output.
// They write to the running export's file (CBEFEHL.export2DFile) with the
// point counter CEXP2D.pointCounter; every argument by reference.
//
// Numbered point record: double x, double y, int32 number. A "shifted" point
// is written minus the lower-left corner of the visible window (CKONST.window).

// The state of a running export besides the file and the point counter.
struct KernelExport2DRun {
  // Accumulated extents box (EXTXMIN, EXTYMIN, EXTXMAX, EXTYMAX) and the
  // file offset of the extents section (EXTPOS).
  double extXmin, extYmin, extXmax, extYmax;
  int64_t extPos;
  // The saved zoom windows of the active view (ZOOMFENST, ZOOMAKT) as the
  // last export that was not quiet fetched them.
  double zoomWindows[10][4];
  int32_t zoomCurrent;
  // 1 while a stored drawing window (a cut-out of the drawing) is active.
  int32_t windowFlag;
  // The temporary line file (LINDATEI) and its line records (LINANZ); the
  // face records of the hidden-line source file are CHDL.HDLANZ
  // (kernel/hidden_line_file.h).
  int32_t lineFile;
  int32_t lineCount;
  // The view depth at which the lines in the line file were cut.
  double lineDepth;
  // The pending arc of the four-point arc export.
  double arcCx, arcCy, arcSx, arcSy, arcEx, arcEy, arcR;
  int32_t arcPending, arcClockwise, arcLayer, arcPen, arcLineType;
};
extern KernelExport2DRun CZNG2D;

// The magic of the 2D drawing file and its version.
inline constexpr char kDrawing2DMagic[4] = {'2', 'd', ' ', ' '};
inline constexpr int32_t kDrawing2DVersion = 21;
// The status of a failed write.
inline constexpr int32_t kExportWriteError = 90;

// Kernel integer parameter 66: the export mode (1 hidden without 2D, 2
// hidden with 2D, 3 normal).
int32_t ExportMode();
// Whether the current view is the floor plan (view slot 5).
bool ExportIsFloorPlan();

// A line as top-level figure (class 1, kind 1) with two new numbers; nothing
// for coincident points. Shifted in export modes up to 2 and in a floor plan.
void ZNGLINIE(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& layer,
              const int32_t& pen, const int32_t& lineType);
// ZNGLINIE with its arguments as values, for the writers of many lines.
void Export2DWriteLine(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen, int32_t lineType);
// While one lives, ZNGLINIE keeps what it looks up for every line (the
// file, the shift, the header words of the look it wrote last): for the
// lines of one list, whose writing changes none of it. Nested, the
// outermost one keeps them.
class Export2DLineRun {
 public:
  Export2DLineRun();
  ~Export2DLineRun();
  Export2DLineRun(const Export2DLineRun&) = delete;
  Export2DLineRun& operator=(const Export2DLineRun&) = delete;

 private:
  bool m_outer;
};
// An arc about (cx, cy) from (x1, y1) to (x2, y2): kind 3, 4 (clockwise) or
// 5 (start = end, full circle); shifted only in a floor plan.
void ZNGBOGEN(const double& cx, const double& cy, const double& x1, const double& y1, const double& x2,
              const double& y2, const int32_t& clockwise, const int32_t& layer, const int32_t& pen,
              const int32_t& lineType);
// A position record (x, y, the value) as it stands, less the export origin
// when relative is 1: not collected, no extents; error 90 until written,
// then 0.
void EXPPOSSCHREIB(const double& x, const double& y, const int32_t& value, const int32_t& relative, int32_t& error);
// One numbered point record, collected; ZNGPKTEXT also extends the extents.
// status 0, or 90 when a write failed.
void ZNGPKTEXT(const double& x, const double& y, const int32_t& number, const int32_t& shift, int32_t& status);
void ZNGPKT(const double& x, const double& y, const int32_t& number, const int32_t& shift, int32_t& status);
// Extends the extents box by the point (shifted when the flag is 1).
void EXT2DERW(const double& x, const double& y, const int32_t& shift);
// The point callbacks of markers and texts: the marker's position
// (collected, extents), a text placement point (extents, never collected)
// and the marker's size entry (unshifted, not collected, no extents).
void ZNGMARKPKT(const double& x, const double& y);
void ZNGTEXTPKT(const double& x, const double& y);
void ZNGMARKGR(const double& x, const double& y);
// A point of the point store: its number is its tag in the current stamp,
// else the next number, kept as its tag; always shifted; with flag 1 the
// extents grow.
void SICHPKT2D(const int32_t& point, const int32_t& flag, int32_t& status);
// The element header's four words: kind, pen, the line type mapped for the
// drawing and the layer as the element records map it for an element
// (Export2dMappedElementLayer; without them its own number).
void Export2DAttributeWords(int32_t kind, int32_t layer, int32_t pen, int32_t lineType, int32_t words[4]);
// The element header written; status 0 or 90.
void ZNGATTRIB(const int32_t& kind, const int32_t& layer, const int32_t& pen, const int32_t& lineType, int32_t& status);
// A bare layer number through the element records' Export2dWriteLayer.
void ZNGLAYER(const int32_t& layer, int32_t& status);
// A counted UTF-16 text: n (trailing blanks removed, at most 1023), then n
// code units; an empty or missing text is the single int32 0.
void ZNGWTEXT(const char16_t* text, const int32_t& length, int32_t& status);

// The temporary line file: opened (LINANZ and CHDL.HDLANZ 0), a record appended,
// the next record read, closed and deleted. Record: x1, y1, x2, y2, pen,
// line type (40 bytes).
void LINDATAUF();
void LINDATSCHR(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& pen,
                const int32_t& lineType);
void LINDATLES(double& x1, double& y1, double& x2, double& y2, int32_t& pen, int32_t& lineType);
void LINDATZU();
// Rewinds the line file for reading after it was written.
void LINDATANF();

// The point collector of the export: started (mode 0, nothing collected),
// ended, a written point offered (kept while the mode is 1 and the number is
// above the last one kept), the mode set (-1 negates it) or swapped (the
// previous mode returned), and the collected points made ready for lookups.
void PKTSAMANF();
// The collector empty and not recording, once at the kernel's start-up.
void PKTNRINIT();
void PKTSAMENDE();
void PKTSAMMERK(const int32_t& number, const double& x, const double& y);
void PKTSAMMOD(const int32_t& mode);
int32_t PKTSAMSETZ(const int32_t& mode);
void PKTSAMLADEN();
int32_t PKTSAMANZ();
// The number of a collected point at (x, y) within 1e-6, (x, y) taken
// through the same shift as the line writer's; 0 when none.
int32_t EXPPKTNR(const double& x, const double& y);
