#pragma once

#include <cstdint>

// Exports of bodies and faces: the reference-point marker of the 2D
// drawing, the rows of the hidden-line polygons, and the void's record in
// the point-file export. Every argument by reference.

// The 2D export's state: its point counter, and the export polygon rows
// that the routines fill from row 10000 down, with their counters.
inline constexpr int32_t kExportRows = 10000;
struct KernelExport2D {
  int32_t pointCounter;
  int32_t polygonCounter;
  int32_t firstIndex;
  int32_t storedCount;
  double x[kExportRows + 1], y[kExportRows + 1], z[kExportRows + 1];
  int16_t attr1[kExportRows + 1], attr2[kExportRows + 1];
};
extern KernelExport2D CEXP2D;

// Writes the marker of a reference point labelled with the element number
// into the 2D drawing file (CBEFEHL.export2DFile); nothing for a point
// behind the eye of a central projection. 0, or -1 on a write error.
int32_t ZNGREFPKT(const int32_t& point, const int32_t& number, const int32_t& layer);
// Starts a hidden-line polygon: the polygon counter 1; the first index.
int32_t HDLPOLYANF();
// Row 10000 - n takes the point and its attributes (when it is a row); n + 1.
void HDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& a1, const int32_t& a2);

// Status 0, or 90 on a write error (and for a block without a void). Mode 1
// writes only the faces of area type 7 that face downwards; other modes
// every face, the first one the other way round.
void PKTLEER(const int32_t& obj, const int32_t& file, const int32_t& mode, int32_t& status);
