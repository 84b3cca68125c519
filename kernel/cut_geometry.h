#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Cutting an element's outline along a straight cut line: the work table
// of one cut (the loaded figures, their parts on each side of the line and
// one split record per figure the line met), the splitting of single
// figures, the point and box helpers of the inside tests, and the polygon
// cut that breaks a chain of figures into chains on each side. Every
// argument by reference, as kernel routines take them.
//
// Side of a point relative to the cut line from point 1 to point 2: +1 when
// its signed distance (positive to the right of the directed line) is above
// 0, else -1.

struct CutSplit {
  int32_t point = 0;  // the cut point
  int32_t part1 = 0;  // the part on side -1 (0 for none)
  int32_t part2 = 0;  // the part on side +1
};

struct CutWork {
  double slx[2] = {0.0, 0.0};  // the cut line: point 1 and point 2
  double sly[2] = {0.0, 0.0};
  int32_t nsl = 0;
  std::vector<int32_t> sfig;            // the element's figures in list order
  std::vector<int32_t> steil1, steil2;  // per figure its part on side -1 and +1
  std::vector<int32_t> spkt1, spkt2;    // and the point it was cut off at
  std::vector<CutSplit> splits;         // one per figure met, in split order
  std::vector<int32_t> newFigures;      // cut edges made along the line
  std::unordered_map<int32_t, int32_t> sfigAt;  // figure -> its first index in sfig
  // The pieces of the outline being traced (SCHNTEILE): per piece the figure,
  // the cut point at its end, that point's rank along the line (1-based) and
  // the cut edge at that point; negated while a trace has used them.
  std::vector<int32_t> tfig, tpkt, trang, tkante;
  std::vector<int32_t> edgeAtRank;  // the cut edge of each rank's pair
  // Set when a figure cannot be split into two parts (an arc the line
  // crosses twice): the element's cut is refused.
  bool unsplittable = false;
};

// The one work table of the kernel.
CutWork& CutTable();

inline constexpr int32_t kMaxCutFigures = 20000;
// Messages of the cut.
inline constexpr int32_t kCutErrorFigure = 47;     // "Schnittfigur ist für dieses Element ungültig"
inline constexpr int32_t kCutErrorTooMany = 86;    // "Zu viele Figuren ( < 20 000 )"
inline constexpr int32_t kCutErrorBlock = 79;      // "Kein Schneiden, Teilen von Blöcken"

// The cut line from the line element's points: point 1 its last point,
// point 2 its first.
void SCHNLINLAD(const int32_t& line);
// Signed distance of (x, y) from the cut line, positive to the right; 0 for
// a line without length.
double CutSideValue(double x, double y);
// Exchanges the cut line's points.
void CutLineReverse();

// Loads the element's figure list: error 0, 1 (class 6 object) or 86 (no
// figure list, or more than 20000 figures; the first 20000 stay loaded).
void SFIGLAD(const int32_t& element, int32_t& error);
// Splits every loaded figure at the cut line; mode 1 takes the line as the
// segment between its points, any other mode as the infinite line.
void SFIGSCHN(const int32_t& mode);
// Splits one figure; appends its split record when the line met it.
void FIGSCHN(const int32_t& mode, const int32_t& figure, const double& x1, const double& y1, const double& x2,
             const double& y2, int32_t& part1, int32_t& part2, int32_t& point);
// Releases every part and cut edge of the current cut.
void SCHNFREI();
// Segment A-B against the segment P1-P2 (status 0 crossing with the point,
// 1 none, 2 collinear and overlapping) and against the infinite line
// through them (0 crossing, 1 none or along the line).
void SCHNSEGSEG(const double& xa, const double& ya, const double& za, const double& xb, const double& yb,
                const double& zb, const double& x1, const double& y1, const double& x2, const double& y2, double& x,
                double& y, double& z, int32_t& status);
void SCHNSEGLIN(const double& xa, const double& ya, const double& za, const double& xb, const double& yb,
                const double& zb, const double& x1, const double& y1, const double& x2, const double& y2, double& x,
                double& y, double& z, int32_t& status);

// The distinct point numbers of the element's figure list in order of first
// appearance; at most capacity of them are written.
void PKTSAMML(const int32_t& element, int32_t* points, const int32_t& capacity, int32_t& count);
// The bounding box of the points of the element's figure lists, widened by
// the tolerance (inverted when it has none).
void ELEMBOX(const int32_t& element, double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
             double& zmax);
// 0 outside, 1 on the boundary, 2 inside the closed polygon X(1..n), Y(1..n)
// whose last vertex repeats its first.
int32_t PKTINPOLY(const double& x, const double& y, const double* xs, const double* ys, const int32_t& n);

// The polygon cut: one new polygon element per chain kept (mode -1 the
// chains on side -1, 1 those on side +1, 0 both). The old polygon is left
// as it is.
void POLYSCHN(const int32_t& polygon, const int32_t& mode, int32_t& result);
// A chain of POLYKETTEN as a list of copies of its figures, in its order;
// the chain's hold on its figures is given up and the chain freed.
int32_t CHAINCOPY(int32_t& chain);
void POLYKETTEN(const int32_t& mode, int32_t& sideMinus, int32_t& sidePlus);
void KETTENLAUF(const int32_t& mode, int32_t& sideMinus, int32_t& sidePlus, int32_t& all);
void SPLSUCH(const int32_t& figure, const int32_t& point, int32_t& record, int32_t& side);
void NACHFIG(const int32_t& point, int32_t& figure);
