#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The floor plan of walls for the kernel's 2D output: a wall's outline from
// its record or, failing that, the cut of its faces at the section height
// (CEXPPOLY.referenceHeight) with its parts below and above the storey band,
// its openings, and the marking and splitting of outline segments that a
// wall shares with the walls it is connected to. Every argument by reference.

// The export polyline: records of x, y and four further values from index
// 1, each with two flags; segment i runs from record i to record i + 1. The
// point count is the next free index; five markers I0 to I4 and a run
// counter delimit its runs. Runs follow each other in the records: the
// step from the last record of one run to the first of the next is no
// segment, and that last record carries pen 0 and the line type
// kRunBreak, which no figure has (the writers and the screen draw nothing
// with pen 0).
inline constexpr int32_t kExportPolyline = 10000;
inline constexpr int16_t kRunBreak = -32768;
struct KernelExportPolyline {
  double record[kExportPolyline + 1][6];
  int16_t flag1[kExportPolyline + 1];
  int16_t flag2[kExportPolyline + 1];
  int32_t count;
  int32_t limit;
  int32_t marker[5];
  int32_t runs;
  // The face pass's state: two values, five markers, two words.
  double faceValues[2];
  int32_t faceMarkers[5];
  int32_t faceWords[2];
};
extern KernelExportPolyline CEXPLIN;

// What the floor plan of walls asks of the 2D output and of the wall
// module. The screen's plan installs its own (SetWallPlanOutput, the
// drawing of graphics/WallPlanDraw.cpp). This default takes a wall's outline
// from its record, classifies and cuts its faces at the section height
// itself, merges and closes the runs of the cut and writes each run into
// the open 2D drawing file as a polyline; it fills no areas and draws no
// openings' plans (the 2D export writes walls through ZNGWAND,
// kernel/wall_export.h).
class WallPlanOutput {
 public:
  virtual ~WallPlanOutput() = default;
  // WANDUMRISS: appends the wall's plan outline from its record; markers
  // I0 to I4, status 0, or 1 when no outline can be formed from the record.
  virtual void WANDUMRISS(int32_t wall, int32_t markers[5], int32_t& status);
  // WANDFLKLASS: cut, below and above the depth range, and a fourth flag.
  virtual void WANDFLKLASS(const int32_t faces[9], int32_t& cut, int32_t& below, int32_t& above, int32_t& fourth);
  // WANDSCHNITT: the outline of the faces cut at the section height into
  // the export polyline; cut cleared when nothing was collected.
  virtual void WANDSCHNITT(const int32_t faces[9], int32_t& cut, int32_t& fourth);
  // EXPMERGE: the runs of records I0 to I4 that continue one another (an
  // end of one on an end of another, within the point tolerance) joined
  // into one run, turned where they meet end to end; each segment keeps
  // its pen, line type and arc. The point count and I1 to I4 follow the
  // new last record.
  virtual void EXPMERGE();
  // EXPSCHLIESS: every run of records I0 to I4 whose last point lies on
  // its first ends exactly there; added is the number of runs after the
  // first.
  virtual void EXPSCHLIESS(int32_t& added);
  virtual void EXPAUSGABE(int32_t first, int32_t last, int32_t kind);
  // The faces clipped to the depth range written with an output kind.
  virtual void KOERPERSCHNITT(const int32_t faces[9], int32_t kind, int32_t mode, int32_t layer);
  // ZNGPOLYLINIE: records first to last, each run as a polyline element;
  // 90 on a write error.
  virtual void ZNGPOLYLINIE(int32_t layer, int32_t first, int32_t last, int32_t& error);
  virtual void EXPFLAECHE(int32_t layer, int32_t record, int32_t& temporary, int32_t& typeCode);
  virtual void ZNGWANDDB(int32_t temporary);
  // The void module's floor plan of an opening.
  virtual void LEERGRUND(int32_t voidObj, int32_t record, int32_t mode, int32_t kind, int32_t& error);
  // The storey band: offsets below and above the section height.
  virtual void GESCHSCHNITT(double& below, double& above);
};
WallPlanOutput& PlanOutput();
WallPlanOutput* SetWallPlanOutput(WallPlanOutput* output);

// Draws the wall's floor plan; status 0 drawn from the outline, 1 for a wall
// on a switched-off layer, otherwise what the outline or the face cut left.
void WANDGRUNDZEIG(const int32_t& wall, const int32_t& kind, int32_t& status);
// Writes the wall's floor plan from its faces; error 0 or the output's write error.
void WANDGRUND(const int32_t& wall, const int32_t& mode, const int32_t& kind, int32_t& error);
// Flags (0, 1) on the export segments that lie on the wall's outline.
void WANDKANTMARK(const int32_t& wall, const int32_t& code);
// Splits export segments partly on the wall's outline and flags the shared piece.
void WANDKANTTEIL(const int32_t& wall, const int32_t& code);
// The connection pass over a wall's connection list (pairs code, element).
void WANDANSCHLAUS(const int32_t& connections, const int32_t& value);
// 1 when segment PQ lies on the line ST and within segment ST.
int32_t SEGAUFSEG(const double* p, const double* q, const double* s, const double* t);
