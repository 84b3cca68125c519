#pragma once

#include <cstdint>
#include <vector>

// Trimming and corners: one straight figure of a polygon element or a wall
// is shortened or lengthened so that it ends where it meets a second
// figure; a corner does that to both figures. Polygons are replaced by new
// polygons of copied figures, walls by new walls whose end lies on the
// vertical plane through the boundary (their openings move along). Each
// successful call is one undo step. Status 0 on success, else the message
// number (shown by the entry routines): 1 silent refusal, 8 "Element
// ungültig", 16 "Kein Schnittpunkt gefunden", 322 and 323 invalid wall faces.
// Coordinates are those of the points (GETPKT).

inline constexpr int32_t kTrimSilent = 1;
inline constexpr int32_t kTrimInvalid = 8;
inline constexpr int32_t kTrimNoIntersection = 16;
inline constexpr int32_t kTrimFaceDegenerate = 322;
inline constexpr int32_t kTrimFaceTwisted = 323;

// The two picks of a trim or corner: the point on each figure, the figure,
// the element that owns it and the wall run that holds the element (0 none).
struct TrimPickRecord {
  double p1[3] = {0.0, 0.0, 0.0};
  int32_t figure1 = 0, element1 = 0, chain1 = 0;
  double p2[3] = {0.0, 0.0, 0.0};
  int32_t figure2 = 0, element2 = 0, chain2 = 0;
};
TrimPickRecord& TrimPicks();

// Figure 1 (a straight line of a polygon or a wall) trimmed at figure 2;
// a positive status is shown.
void VERSLINE(const double* p1, const int32_t& figure1, const int32_t& element1, const int32_t& chain1,
              const double* p2, const int32_t& figure2, const int32_t& element2, const int32_t& chain2,
              int32_t& status);
// Both straight figures end where they meet (polygon and polygon, polygon
// and wall, wall and wall); a positive status is shown.
void ECKELINE(const double* p1, const int32_t& figure1, const int32_t& element1, const int32_t& chain1,
              const double* p2, const int32_t& figure2, const int32_t& element2, const int32_t& chain2,
              int32_t& status);
// The right-angled wall end: the corner of the wall end nearest to the
// pick stays, the opposite corner of that end moves so that the end meets
// the wall's long faces at a right angle (bottom and top alike).
void WENDERW(const double* pick, const int32_t& figure, const int32_t& wall, int32_t& status);

// The polygon wall end. WENDPOLYANF takes the corner of the wall nearest to
// the pick on a straight edge (its position into corner, the wall alone in
// marker-list slot 4 and in list); WENDPOLY gives that end the outline of
// the polyline (figures newest first, as an input collects them; taken
// over and deleted): it must start at a corner of the end and is closed to
// the other corner of its level, then carried vertically onto the bottom
// and the top face. No polyline: straight lines between the end's corners.
// Status 320 to 323 for faces the outline cannot be put on (shown).
void WENDPOLYANF(const double* pick, const int32_t& figure, const int32_t& wall, double* corner, int32_t& list,
                 int32_t& status);
void WENDPOLY(int32_t& list, int32_t& polyline, int32_t& status);

// Where the picked figures meet (P1 on figure 1, P2 on the boundary) and the
// index (1 to 4) of the defining point of figure 1 that the point replaces.
void FIGSCHNITT(const double* p1, const int32_t& figure1, const double* p2, const int32_t& figure2, double* x,
                int32_t& k, int32_t& status);
// Which defining point of a figure of the kind with first point A and last
// point E the meeting point S replaces, the figure picked at P.
int32_t TRIMENDE(const int32_t& kind, const double* a, const double* e, const double* p, const double* s);

// The back-ends on the pick record.
void POLYVERS(int32_t& status);
void WANDVERS(int32_t& status);
void POLYECKE(int32_t& status);
void POLYWANDECKE(int32_t& status);
// A corner of two walls; with parameter 5848 (times the layer factor 5825)
// above 0 the corner is rounded by a curved wall piece of that inner radius.
void WANDECKE(int32_t& status);

// A straight edge that a cutting line crosses: the crossing, the figure and
// the element (a polygon, or a wall by one of its long edges).
struct TrimCrossing {
  double x = 0.0, y = 0.0;
  int32_t figure = 0, element = 0;
};
// The crossings of the segment with the straight edges of the drawing's
// polygons and walls, in the order of the drawing.
std::vector<TrimCrossing> TrimCrossings(double x1, double y1, double x2, double y2);
// The straight edge of an active polygon or wall through the point (0 none).
void TrimEdgeAt(double x, double y, int32_t& figure, int32_t& element);
