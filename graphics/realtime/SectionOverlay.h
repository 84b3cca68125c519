#pragma once

#include "graphics/VisitorView.h"

#include <cstdint>
#include <string>

class GraphikOutput;

// The section faces drawn over the rendered picture in the perspective and
// section views (parameter 5031 of 6 or 7): computed once per view into a
// temporary file of polygons and replayed onto a drawing output after every
// frame, filled in the section hatch colour (5491) and outlined in the
// section line colour and type (5079, 5080).
//
// File records, little-endian without header: n (int32, 0 to 100), then n
// times x, y (float64, world coordinates of the drawing output) and an edge
// code (int16, above 0 when the edge to the next point is drawn).

// Builds the cache for the current view unless it is valid or switched off.
void BuildSectionCache();
// Replays the cache onto the output, whose window is in the world
// coordinates of the drawing output.
void DrawSectionCache(GraphikOutput& output);
// discard 0 empties the cache for a rebuild; 1 removes its file as well.
void ResetSectionCache(int32_t discard);
// The kernel's call when its view changes: the cache is rebuilt.
void RewindSectionCache();
// Appends one polygon: points are the kernel's 48-byte point records (x and
// y first), codes 32-bit integers whose low 16 bits are kept; at most 100
// points are stored.
void WriteSectionArea(const double* points, const int32_t* codes, const int32_t& count);
// 0 switches building and replaying off.
void EnableSectionOverlay(int32_t on);

// What the cache holds, for the view's owner and the tests.
struct SectionCacheState {
  int32_t enabled = 1;
  // -1 discarded, 0 emptied (rebuilt at the next frame), 1 built.
  int32_t validity = -1;
  int32_t records = 0;
  // The temporary file's path; empty when there is none.
  std::string path;
};
SectionCacheState SectionCacheInfo();

// Hands the face lists of solids, roofs, surfaces, meshes and walls in view
// to the section-face routine (SFLCREATE); voids give no section faces.
class VisitorSFlaechenCreate : public VisitorView {
 public:
  VisitorSFlaechenCreate();

  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;

 private:
  void Body(int32_t edgeList, int32_t faceList, int32_t material, int32_t openings);
};

// The section faces of one element in the current view, written through
// WriteSectionArea: the element's faces cut by the plane of the view's upper
// depth limit, each outer contour with the holes of its openings joined to
// it by undrawn bridge edges, in the drawing output's coordinates.
void SFLCREATE(VisitorView& view, const int32_t* faceLists, int32_t count, int32_t material, int32_t flag,
               int32_t openings = 0);
