#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMaxFigurePoints = 8;

// Parameter 5778 off: the rebuilt sections keep their targets.
int32_t Keep() { return Services().IGTPAR(778) == 1 ? 1 : 0; }

Punkt3D At(int32_t point) {
  Punkt3D p;
  PktMemGetPunkt(point, p);
  return p;
}

int32_t FirstPoint(int32_t figure) {
  int32_t subtype = 0, pen = 0, lineType = 0, points[kMaxFigurePoints] = {};
  const int32_t n = Records().getFig ? Records().getFig(figure, subtype, pen, lineType, points, kMaxFigurePoints) : 0;
  return n > 0 ? points[0] : 0;
}
int32_t LastPoint(int32_t figure) {
  int32_t subtype = 0, pen = 0, lineType = 0, points[kMaxFigurePoints] = {};
  const int32_t n = Records().getFig ? Records().getFig(figure, subtype, pen, lineType, points, kMaxFigurePoints) : 0;
  return n > 0 ? points[(n < kMaxFigurePoints ? n : kMaxFigurePoints) - 1] : 0;
}

void Rebuild(FilmPfad& path, int32_t from, int32_t to, int32_t keep) {
  for (int32_t i = from; i <= to; ++i)
    if (i >= 0 && i < path.count) path.BuildStraight(i, keep);
}

void RemoveElement(FilmPfad& path, int32_t i) {
  if (i < 0 || i >= path.count) return;
  for (int32_t j = i; j + 1 < path.count; ++j) path.elements[j] = path.elements[j + 1];
  --path.count;
}

// Element i goes; the one that takes its place starts where it started.
void RemoveJoining(FilmPfad& path, int32_t i, bool join) {
  if (i < 0 || i >= path.count) return;
  const Punkt3D start = path.elements[i].key.p1;
  RemoveElement(path, i);
  if (join && i < path.count) path.elements[i].key.p1 = start;
}

}  // namespace

void FPFADPKTNEU(const int32_t& obj, const int32_t& k, const int32_t& point, int32_t& sequences) {
  sequences = 0;
  FilmPfad path;
  path.Load(obj);
  if (k >= 0 && k < path.count && path.count < FilmPfad::kMaxElements) {
    const Punkt3D n = At(point);
    for (int32_t j = path.count; j > k; --j) path.elements[j] = path.elements[j - 1];
    ++path.count;
    PfadElement& a = path.elements[k];
    PfadElement& b = path.elements[k + 1];
    a.key.p2 = n;
    b.key.p1 = n;
    const double angle = (a.angle[0] + a.angle[1]) / 2, distance = (a.distance[0] + a.distance[1]) / 2,
                 tilt = (a.tilt[0] + a.tilt[1]) / 2;
    a.angle[1] = b.angle[0] = angle;
    a.distance[1] = b.distance[0] = distance;
    a.tilt[1] = b.tilt[0] = tilt;
    if (Keep() == 0) {
      Rebuild(path, k - 1, k + 2, 0);
    } else {
      for (int32_t i = k - 1; i <= k + 2; ++i) {
        if (i < 0 || i >= path.count) continue;
        PfadGeometrie& t = path.elements[i].straight.target;
        const Punkt3D t1 = t.p1, t2 = t.p2;
        path.BuildStraight(i, 0);
        if (i == k) {
          t.p1 = t1;
          t.p2 = (t1 + t2) / 2.0;
        } else if (i == k + 1) {
          t.p1 = (t1 + t2) / 2.0;
          t.p2 = t2;
        } else {
          t.p1 = t1;
          t.p2 = t2;
        }
      }
    }
  }
  sequences = path.WriteCameras();
}

void FPFADPKTSET(const int32_t& obj, const int32_t& k, const int32_t& point, int32_t& sequences) {
  FilmPfad path;
  path.Load(obj);
  const Punkt3D n = At(point);
  if (k > 0 && k - 1 < path.count) path.elements[k - 1].key.p2 = n;
  if (k >= 0 && k < path.count) path.elements[k].key.p1 = n;
  Rebuild(path, k - 2, k + 1, Keep());
  sequences = path.WriteCameras();
}

void FPFADKAMPAR(const int32_t& obj, const int32_t& k, int32_t& sequences) {
  FilmPfad path;
  path.Load(obj);
  const double r = Services().GETPAR(588), a = Services().GETPAR(582), tilt = Services().GETPAR(584),
               d = Services().GETPAR(586);
  const bool all = Services().IGTPAR(756) == 2;
  const int32_t first = all ? 0 : k, last = all ? path.count : k;
  for (int32_t j = first; j <= last; ++j) {
    if (j < 0 || j > path.count) continue;
    bool changed = false;
    if (j >= 1) {
      PfadElement& e = path.elements[j - 1];
      changed = changed || !NearlyEqual(e.roundingLength, r);
      e.roundingLength = r;
      e.angle[1] = a;
      e.tilt[1] = tilt;
      e.distance[1] = d;
    }
    if (j < path.count) {
      PfadElement& e = path.elements[j];
      changed = changed || !NearlyEqual(e.roundingLength, r);
      e.roundingLength = r;
      e.angle[0] = a;
      e.tilt[0] = tilt;
      e.distance[0] = d;
    }
    Rebuild(path, j - 1, j, changed ? Keep() : 1);
  }
  sequences = path.WriteCameras();
}

void FPFADPKTDEL(const int32_t& obj, const int32_t& figures, int32_t& sequences) {
  FilmPfad path;
  path.Load(obj);
  int32_t current = GETATT(obj, 11);
  int32_t m = 0, lastNew = 0;
  for (int32_t cursor = figures, figure = 0; LISNEXT(cursor, figure) != 0;) {
    lastNew = figure;
    const int32_t first = FirstPoint(figure);
    for (int32_t old = 0; LISNEXT(current, old) != 0;) {
      if (FirstPoint(old) == first) {
        ++m;
        break;
      }
      RemoveJoining(path, m == 0 ? 0 : m - 1, m != 0);
    }
  }
  const int32_t end = lastNew > 0 ? LastPoint(lastNew) : 0;
  for (int32_t old = 0; LISNEXT(current, old) != 0;) {
    if (end > 0 && FirstPoint(old) == end) ++m;
    RemoveJoining(path, m == 0 ? 0 : m - 1, m != 0);
  }
  Rebuild(path, 0, path.count - 1, Keep());
  sequences = path.WriteCameras();
}
