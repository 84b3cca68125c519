#pragma once

#include <cstdint>
#include <string>

#include "geom/Punkt3D.h"

// The working form of a camera path: its key elements with the stored
// cameras and the sections derived from them. A path of n elements has
// n + 1 key points; element i runs from key point i to key point i + 1.
// Each element has a straight section (its segment trimmed at both ends)
// and, from the second element on, a rounding section in front of it that
// carries the camera round the corner on an arc while its view turns.

// One geometric piece. Kinds: 0 none, 1 straight, 2 still point (of an
// eye) or fixed target (of a target), 3 circular arc through the middle
// point, 5 swept view direction (targets only).
struct PfadGeometrie {
  int32_t kind = 0;
  Punkt3D p1, p2, middle;
};

// One section of an element: where the eye moves and where it looks.
struct PfadAbschnitt {
  int32_t built = 0;
  PfadGeometrie eye, target;
};

struct PfadElement {
  PfadGeometrie key;        // the segment as drawn (kind 1)
  PfadAbschnitt rounding;   // not built in element 0
  PfadAbschnitt straight;   // the trimmed segment
  double distance[2] = {};  // eye to image plane at start and end
  double angle[2] = {};     // opening angle at start and end (radians)
  double tilt[2] = {};      // roll about the line of sight at start and end
  double roundingLength = 0.0;
};

// One frame of a walk.
struct FilmFrame {
  Punkt3D eye, target, up;
  double angle = 0.0;
  double distance = 0.0;
  std::u16string name;
};

class FilmPfad {
 public:
  static constexpr int32_t kMaxElements = 100;
  // Section ids of the frame names.
  static constexpr int32_t kRoundingId = 10000;
  static constexpr int32_t kStraightId = 20000;

  FilmPfad() = default;
  virtual ~FilmPfad() = default;
  FilmPfad(const FilmPfad&) = default;
  FilmPfad& operator=(const FilmPfad&) = default;

  // Fills the empty path from a camera path object: one element per figure
  // and film sequence (the straight sections as stored), then the
  // roundings. A path of more than 100 figures is taken up to its 100th; a
  // figure without a sequence ends it. False for an object that is no
  // camera path.
  bool Load(int32_t obj);

  // Derives element i's straight section from the key lines and rounding
  // lengths (keepTargets: its target points stay); the element's rounding
  // section is cleared and must be built again.
  void BuildStraight(int32_t i, int32_t keepTargets);
  // Derives element i's rounding section from the straight sections of
  // elements i - 1 and i (nothing but cleared for i = 0 or beyond).
  void BuildRounding(int32_t i);
  void BuildAllRoundings();

  // New cameras, points and film sequences for every element (the objects
  // of an earlier form of the path are left to the caller): the list of
  // the sequences in element order.
  int32_t WriteCameras() const;

  // The frame walk, one at a time in the program. mode 1 still pictures
  // (one frame a section), else a film; framesPerUnit frames per model
  // length unit.
  int32_t CountFrames(int32_t mode, double framesPerUnit) const;
  int32_t BeginFrames(int32_t mode, double framesPerUnit) const;
  // 0 next element, 1 its rounding, 2 its straight section; 0 at the end.
  int32_t Step(int32_t selector) const;
  // The next frame of the current section; 0 when it has none left.
  int32_t NextFrame(FilmFrame& frame) const;
  // The look-at point at t for the eye point.
  static Punkt3D TargetAt(const PfadGeometrie& eye, const PfadGeometrie& target, double t, const Punkt3D& eyePoint);
  // The frames of a whole walk, in the producers' calling order.
  template <class OnFrame>
  void WalkFrames(int32_t mode, double framesPerUnit, OnFrame onFrame) const {
    BeginFrames(mode, framesPerUnit);
    FilmFrame frame;
    for (int32_t selector = 0;; selector = (selector + 1) % 3) {
      while (NextFrame(frame) != 0) onFrame(frame);
      if (Step(selector) == 0) break;
    }
  }

  // The frame number of a section at the density (mode 1 caps it at 1).
  static int32_t SectionFrames(const PfadAbschnitt& section, int32_t mode, double framesPerUnit);

  int32_t count = 0;
  PfadElement elements[kMaxElements];
};

// The cameras of a new path (kernel routine, arguments by reference): one
// element per line figure of the list with the camera values of parameters
// 5582 (opening angle), 5584 (tilt), 5586 (eye to image plane) and 5588
// (rounding length), straight sections trimmed and looking ahead; the new
// list of film sequences, one per figure. At most 100 figures are taken.
void FPFADKAMERAS(const int32_t& figures, int32_t& sequences);

// The editing of a stored path (kernel routines, arguments by reference):
// each loads the path, changes its elements, rebuilds the straight sections
// it touched and writes a whole new set of cameras; the new list of film
// sequences goes to the last argument (the caller stores it with the new
// figure list in a new path object). Parameter 5778 on (2) derives the
// rebuilt sections' targets anew, off (1) keeps them.
// Inserts the point inside element k (nothing new in a path of 100 elements:
// the list is the path's cameras as they are).
void FPFADPKTNEU(const int32_t& path, const int32_t& k, const int32_t& point, int32_t& sequences);
// Moves key point k to the point's place.
void FPFADPKTSET(const int32_t& path, const int32_t& k, const int32_t& point, int32_t& sequences);
// Sets the camera values of parameters 5588, 5582, 5584, 5586 at key point k
// (parameter 5756 = 2: at every key point).
void FPFADKAMPAR(const int32_t& path, const int32_t& k, int32_t& sequences);
// Removes the elements whose figures the new figure list no longer has.
void FPFADPKTDEL(const int32_t& path, const int32_t& figures, int32_t& sequences);
