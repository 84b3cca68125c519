#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kernel's writer of the hidden-line source file: HDLSCHREIBEN makes the
// file and lets the model's elements write their faces into it (through the
// walk the display side installs); HDLFLAECHE, HDLKOPF and HDLPUNKT write
// face records from the section buffer; DBUFUEBERL hides the edges that the
// contours of one face share. The record layout is that of the hidden-line
// computation (graphics/HiddenLine.h). Every argument by reference.

struct KernelHiddenLineFile {
  int32_t HDLDATEI;  // kernel handle of the source file while it is written; 0 none
  int32_t HDLANZ;    // face records written so far
  int32_t writeError;  // 1 once a write of the file failed
};
extern KernelHiddenLineFile CHDL;

// The walk over the whole model that makes every visible element write its
// faces (VisitorHdlWrite::Run); null while none is installed. Returns the
// previous one.
using HiddenLineModelWalk = void (*)();
HiddenLineModelWalk SetHiddenLineModelWalk(HiddenLineModelWalk walk);
bool HiddenLineModelWalkInstalled();

// The four-point arcs of the hidden-line output, which are not faces' edges:
// the figure-list walkers hand them over (figure object number, layer)
// while the source file is written, and the computation writes each where
// no face covers it once its faces are done (HDLBOG4P,
// graphics/HiddenLine.h). HDLSCHREIBEN empties the list first.
struct HiddenLineArc {
  int32_t figure;
  int32_t layer;
};
std::vector<HiddenLineArc>& HiddenLineArcs();

// Writes the source file of the current view: path receives its name (in
// the program's temporary folder), faceCount the faces written. Status 0 when
// at least one face was written; 6 when none was, and 90 when the file could
// not be made or written (the file is then deleted).
void HDLSCHREIBEN(std::string& path, int32_t& faceCount, int32_t& status);

// The section buffer's entries 1..DBUFANZ-1 as one face of last - first + 1
// points; the buffer is emptied (DBUFANZ 1, DBUFOFS last).
void HDLFLAECHE(const int32_t& first, const int32_t& last, const double& nx, const double& ny, const double& nz);
// A face header only; the caller writes exactly count points after it.
void HDLKOPF(const int32_t& first, const int32_t& count, const double& nx, const double& ny, const double& nz);
void HDLPUNKT(const double& x, const double& y, const double& z, const int32_t& colour, const int32_t& lineType);

// The first contour in entries 1..s-1, further contours from s on: every
// edge of a later contour that lies on an edge of the first one is given
// colour 0, and the first contour's edge is split so that only the covered
// piece is hidden (both hidden when the two edges coincide). s moves up by
// the entries inserted; last = DBUFOFS + DBUFANZ - 1.
void DBUFUEBERL(int32_t& s, int32_t& last);
