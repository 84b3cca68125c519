#pragma once

// Checks of finished walls shared by the tests that build walls: plan
// points compared to 1e-4, closed face bodies and the corners of the base.
#include <cmath>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "kernel/KernelTestEnv.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"

// A plan point compared at 1e-4.
struct XY {
  double x, y;
  bool operator<(const XY& o) const {
    const long ax = std::lround(x * 1e4), ay = std::lround(y * 1e4), bx = std::lround(o.x * 1e4),
               by = std::lround(o.y * 1e4);
    return ax != bx ? ax < bx : ay < by;
  }
  bool operator==(const XY& o) const { return !(*this < o) && !(o < *this); }
};
inline void PrintTo(const XY& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

inline Ao::Wand LoadWall(int32_t obj) {
  ObjRef r(obj, 0);
  return Ao::Wand(&r);
}

inline std::vector<int32_t> FaceOutline(int32_t area) {
  int32_t type, figs, material;
  GETFLCH(type, figs, material, area);
  return ListValues(figs);
}

// Every edge of the wall's faces is used by exactly two of its faces, and
// every face outline is a closed chain (of its own full circles and of
// figures meeting end to end; a ring's outline passes its seam twice).
inline bool ClosedBody(int32_t wall, std::string& why) {
  const Ao::Wand w = LoadWall(wall);
  std::map<int32_t, int> uses;
  int faces = 0;
  for (int32_t list : w.faces)
    for (int32_t face : ListValues(list)) {
      ++faces;
      std::map<int32_t, int> ends;
      for (int32_t f : FaceOutline(face)) {
        ++uses[f];
        const AFigur c(f, 0);
        // A full circle closes on itself.
        if (c.subtype == AFigur::kCircle) continue;
        ++ends[c.pointNr[0]];
        ++ends[c.pointNr[1]];
      }
      for (const auto& [point, n] : ends)
        if (n % 2 != 0) {
          why = "face " + std::to_string(face) + " not closed";
          return false;
        }
    }
  if (faces < 6) {
    why = "only " + std::to_string(faces) + " faces";
    return false;
  }
  for (const auto& [fig, n] : uses)
    if (n != 2) {
      why = "edge " + std::to_string(fig) + " used " + std::to_string(n) + " times";
      return false;
    }
  return true;
}

// The plan corners of the wall's base face.
inline std::set<XY> BaseCorners(int32_t wall) {
  std::set<XY> corners;
  const Ao::Wand w = LoadWall(wall);
  for (int32_t f : FaceOutline(LISVAL(w.faces[Ao::Wand::Base]))) {
    const AFigur c(f, 1);
    corners.insert({c.pt[0].x, c.pt[0].y});
    corners.insert({c.pt[1].x, c.pt[1].y});
  }
  return corners;
}
