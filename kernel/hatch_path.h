#pragma once

#include "geom/Vektor2.h"
#include "kernel/hatch_patterns.h"

#include <cstdint>
#include <functional>

class SchraffurDrawer;
class SchraffurUmriss;

// The path hatch: a small symbol of a path pattern repeated period after
// period inside a band one hatch unit wide, either along the contours of a
// path outline (followed as open polylines, the band on their left) or, for
// an area, along a line or around the hatch origin with every stroke clipped
// to the area's outline. All coordinates are hatch coordinates.
class PathHatch {
 public:
  // One element of the path walk: kind 1 line, 2 counter-clockwise arc, 4
  // clockwise arc, 8 elliptic arc, 0 none. Arcs: points[0] is the centre;
  // elliptic arcs: centre and the two semi-axis vectors.
  struct Element {
    int32_t kind = 0;
    Vektor2 start;
    Vektor2 points[3];
    double radius = 0;
  };

  PathHatch(SchraffurUmriss* path, SchraffurDrawer* drawer, SchraffurUmriss* clip);

  // The generators; each answers 1 when the band is too fine for the
  // device (the caller fills instead), else 0.
  int32_t DrawAlongOutline(int32_t patternNumber);
  int32_t DrawStraight(int32_t patternNumber, const Vektor2& reference, const Vektor2& start, const Vektor2& end);
  int32_t DrawRing(int32_t patternNumber, double radius, int32_t ccw);
  int32_t DrawSector(int32_t patternNumber, double radius, double minAngle, double maxAngle, int32_t ccw);

  // Strokes, clipped to the clip outline when there is one.
  void DrawLineClipped(const Vektor2& a, const Vektor2& b);
  // The counter-clockwise arc from `from` to `to`.
  void DrawArcClipped(const Vektor2& centre, const Vektor2& from, const Vektor2& to);
  void DrawCircleClipped(const Vektor2& centre, const Vektor2& point);

  // One symbol at origin, turned by the rotation field; clip flags 1 cut at
  // the start line, 2 at the end line.
  void DrawSymbol(const PathPattern& pattern, const Vektor2& origin, int32_t mirror, int32_t clipFlags);
  void DrawSymbolArc(const Vektor2& centre, const Vektor2& from, const Vektor2& to, int32_t clipFlags);
  void DrawSymbolCircle(const Vektor2& centre, const Vektor2& point, int32_t clipFlags);

  // Layouts: along one straight element, and on circles with the pattern
  // shrunk to fit the ring.
  void LaySegment(const Vektor2& start, const Vektor2& end);
  bool FitToCircle(double radius, int32_t ccw);
  void LayArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int32_t ccw);

  // End lines of the current element of the path walk: 0 when mitred with
  // the next element, 1 when cut square (radially on arcs).
  int32_t JoinLineLine();
  int32_t JoinLineArc();
  int32_t JoinArcLine();
  int32_t JoinArcArc();

  SchraffurUmriss* path;
  SchraffurDrawer* drawer;
  SchraffurUmriss* clip;
  double rotation[2] = {1.0, 0.0};
  PathPattern pattern;
  PathPattern scaled;
  Vektor2 direction;
  Vektor2 normal;
  Vektor2 startLine[2];
  Vektor2 endLine[2];
  double innerRadius = 0;
  double outerRadius = 0;
  double chordRadius = 0;
  double cosStep = 1, sinStep = 0;
  double cosHalf = 1, sinHalf = 0;
  Element window[3];

 private:
  // Reads the pattern inside a pushed transform and calls lay when its
  // symbols have a period the device can show: 1 when too fine, else 0.
  int32_t WithPattern(int32_t patternNumber, const std::function<void()>& lay);
  void WalkPath();
  // The angle between neighbouring chords of the fitted ring, and count
  // symbols laid chord by chord from pos; answers the position after them.
  double ChordAngle() const;
  Vektor2 DrawChords(Vektor2 pos, long count, int32_t ccw);
  void DrawLineStroke(Vektor2 a, Vektor2 b, int32_t clipFlags);
  void DrawCurrentElement(int32_t& first);
  int32_t PlainEndLine();
  int32_t MitreEndLine(const Vektor2& junction, const Vektor2& farPoint);
  // The mitre where the offset line p-q meets the arc's far circle, kept
  // when the crossing nearer the junction lies on the side of inside from
  // the arc's centre through chordMid; else the plain end line.
  int32_t MitreWithFarCircle(const Element& arc, const Vektor2& p, const Vektor2& q, const Vektor2& chordMid,
                             const Vektor2& inside);
  // Symbols on circles: the rotation for the chord from pos, and whether a
  // cut line meets the symbol placed there.
  void SetChordRotation(const Vektor2& pos, int32_t ccw);
  bool LineMeetsSymbol(const Vektor2 line[2], const Vektor2& origin, int32_t ccw) const;
  void DrawOnCircle(const Vektor2& centre, const Vektor2& pos, int32_t ccw, int32_t clipFlags);
};

// The angles under which the outline is seen from the hatch origin: 1 and
// the least and the greatest running angle when they are less than a full
// turn apart, 0 when the outline winds around the origin.
int32_t OutlineAngularRange(SchraffurUmriss& outline, double& minAngle, double& maxAngle);

// Turns the contours of an outline so that a band on their left lies inside
// the area: the first contour counter-clockwise, the others (its holes)
// clockwise.
void OrientContoursForBands(SchraffurUmriss& outline);
