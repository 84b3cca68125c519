#include "model/film/FilmPathBackEnds.h"

#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/kernel_state.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "model/film/FilmSettings.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

struct Figure {
  int32_t obj = 0, pen = 1, lineType = 1, first = 0, last = 0;
};

struct PathFields {
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
};

PathFields FieldsOf(int32_t path) {
  PathFields f;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(path, cls, type, act, rec);
  if (rec > 0 && cls == Ao::FPfad::kObjClass && type == Ao::FPfad::kTypeCode)
    GETFPFAD(rec, f.layer, f.name, f.figures, f.sequences, f.settings);
  return f;
}

std::vector<Figure> FiguresOf(int32_t list) {
  std::vector<Figure> out;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (rec <= 0 || cls != 1 || type != 1) continue;
    Figure f;
    f.obj = obj;
    int32_t points[2] = {};
    GETLIN(rec, f.pen, f.lineType, points);
    f.first = points[0];
    f.last = points[1];
    out.push_back(f);
  }
  return out;
}

// A new line of the figure's pen and line type with a hold on both points.
int32_t NewLine(const Figure& like, int32_t a, int32_t b) {
  PKTREF(a);
  PKTREF(b);
  const int32_t points[2] = {a, b};
  int32_t line = 0;
  PUTLIN(line, like.pen, like.lineType, points);
  return line;
}

// A point of the view at (x, y, z), the picture plane's shear undone.
int32_t NewPoint(double x, double y, double z) {
  double px = x, py = y;
  RPROJSCHR(px, py, z);
  int32_t point = 0;
  NEWPKT(px, py, z, point);
  return point;
}

// The new path of the figures and the cameras the operation writes takes
// the old path's place in one undo step; 0 when nothing could be made.
template <class Op>
int32_t ReplacePath(int32_t old, int32_t figures, Op writeCameras) {
  const PathFields f = FieldsOf(old);
  const int32_t name = MemCopyString(f.name);
  const int32_t settings = KOPFPSET(f.settings);
  int32_t sequences = 0;
  writeCameras(sequences);
  int32_t made = 0;
  PUTFPFAD(made, f.layer, name, figures, sequences, settings);
  if (made < 1) return 0;
  Services().ZEIGELEM(old, 0);
  AUSOBJ(old);
  ADDOBJ(made);
  Services().ZEIGELEM(made, 1);
  UNDOPUSH(kUndoReplaced, LISPUSH(0, made), LISPUSH(0, old));
  return made;
}

}  // namespace

void FILMPKTEINF(const int32_t& path, const int32_t& segment, const double& x, const double& y, const double& z) {
  const PathFields f = FieldsOf(path);
  if (f.figures <= 0) return;
  const int32_t k = NewPoint(x, y, z);
  int32_t list = 0, index = -1, i = 0;
  for (const Figure& g : FiguresOf(f.figures)) {
    if (g.obj == segment) {
      list = LISPUSH(list, NewLine(g, g.first, k));
      list = LISPUSH(list, NewLine(g, k, g.last));
      index = i;
    } else {
      list = LISPUSH(list, NewLine(g, g.first, g.last));
    }
    ++i;
  }
  // The lines hold the new point; the store's first hold goes.
  PKTLOES(k);
  REVLIS(list);
  if (index < 0) {
    DELOBJLIS(list);
    return;
  }
  ReplacePath(path, list, [&](int32_t& sequences) { FPFADPKTNEU(path, index, k, sequences); });
}

void FILMPKTVERS(const int32_t& path, const int32_t& keyPoint, const double& x, const double& y, const double& z) {
  const PathFields f = FieldsOf(path);
  if (f.figures <= 0) return;
  const int32_t k = NewPoint(x, y, z);
  int32_t list = 0, index = -1, i = 0;
  for (const Figure& g : FiguresOf(f.figures)) {
    const int32_t a = g.first == keyPoint ? k : g.first, b = g.last == keyPoint ? k : g.last;
    if (index < 0 && g.first == keyPoint) index = i;
    if (index < 0 && g.last == keyPoint) index = i + 1;
    list = LISPUSH(list, NewLine(g, a, b));
    ++i;
  }
  REVLIS(list);
  if (index >= 0) ReplacePath(path, list, [&](int32_t& sequences) { FPFADPKTSET(path, index, k, sequences); });
  else DELOBJLIS(list);
  PKTLOES(k);
}

void FILMPKTPAR(const int32_t& path, const int32_t& keyPoint) {
  const PathFields f = FieldsOf(path);
  if (f.figures <= 0) return;
  int32_t list = 0, index = -1, i = 0;
  for (const Figure& g : FiguresOf(f.figures)) {
    if (index < 0 && g.first == keyPoint) index = i;
    if (index < 0 && g.last == keyPoint) index = i + 1;
    list = LISPUSH(list, NewLine(g, g.first, g.last));
    ++i;
  }
  REVLIS(list);
  if (index >= 0) ReplacePath(path, list, [&](int32_t& sequences) { FPFADKAMPAR(path, index, sequences); });
  else DELOBJLIS(list);
}

void FILMPKTLOES(const int32_t& path, int32_t& keyPoints) {
  const PathFields f = FieldsOf(path);
  std::vector<int32_t> removed;
  for (int32_t cursor = keyPoints, p = 0; LISNEXT(cursor, p) != 0;) removed.push_back(p);
  DELLIS(keyPoints);
  keyPoints = 0;
  if (removed.empty() || f.figures <= 0) return;
  auto isRemoved = [&](int32_t p) {
    for (int32_t r : removed)
      if (r == p) return true;
    return false;
  };
  int32_t list = 0, carried = 0;
  for (const Figure& g : FiguresOf(f.figures)) {
    if (!isRemoved(g.first)) carried = g.first;
    if (!isRemoved(g.last) && carried >= 1) {
      list = LISPUSH(list, NewLine(g, carried, g.last));
      carried = g.last;
    }
  }
  REVLIS(list);
  int32_t made = 0;
  if (list > 0) {
    const int32_t name = MemCopyString(f.name);
    const int32_t settings = KOPFPSET(f.settings);
    int32_t sequences = 0;
    FPFADPKTDEL(path, list, sequences);
    PUTFPFAD(made, f.layer, name, list, sequences, settings);
  }
  Services().ZEIGELEM(path, 0);
  AUSOBJ(path);
  if (made > 0) {
    ADDOBJ(made);
    Services().ZEIGELEM(made, 1);
  }
  UNDOPUSH(kUndoReplaced, made > 0 ? LISPUSH(0, made) : 0, LISPUSH(0, path));
}

void FILMKAMNEU(const int32_t& path, const int32_t& camera, const double& x, const double& y, const double& z) {
  const PathFields f = FieldsOf(path);
  Services().ZEIGELEM(path, 0);
  const int32_t target = NewPoint(x, y, z);
  const double distance = Services().GETPAR(586), angle = Services().GETPAR(582), tilt = Services().GETPAR(584);
  const bool one = Services().IGTPAR(578) == 1;
  int32_t undo = 0;
  auto aim = [&](int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (rec <= 0 || cls != Ao::Kamera::kObjClass || type != Ao::Kamera::kTypeCode) return;
    int32_t kind = 0, eye = 0, oldTarget = 0;
    double d = 0, a = 0, r = 0;
    GETKAMERA(rec, kind, eye, oldTarget, d, a, r);
    PKTREF(eye);
    PKTREF(target);
    int32_t record = 0;
    PUTKAMERAREC(record, kind, eye, target, distance, angle, tilt);
    PUTOBJ(obj, cls, type, act, record);
    undo = LISPUSH(undo, rec);
    undo = LISPUSH(undo, obj);
  };
  if (one) {
    aim(camera);
  } else {
    for (int32_t cursor = f.sequences, seq = 0; LISNEXT(cursor, seq) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(seq, cls, type, act, rec);
      if (rec <= 0) continue;
      int32_t first = 0, second = 0;
      double value = 0;
      GETFILMSQ(rec, first, second, value);
      aim(first);
      aim(second);
    }
  }
  PKTLOES(target);
  UNDOPUSH(kUndoRecordReplaced, undo, 0);
  Services().ZEIGELEM(path, 1);
}

void HILFSLINNEU(const double* point1, const double* point2) {
  int32_t points[2] = {};
  PKTNEU(point1[0], point1[1], point1[2], points[0]);
  PKTNEU(point2[0], point2[1], point2[2], points[1]);
  int32_t line = 0;
  PUTLIN(line, 7, 1, points);
  Services().ZEIGELEM(line, 1);
  CALLG.auxGeo[0] = LISPUSH(CALLG.auxGeo[0], line);
}

void HILFSLINLOES() {
  Services().ZEIGHILFSGEO(0);
  if (CALLG.auxGeo[0] == 0) return;
  LOESOBJLIS(CALLG.auxGeo[0]);
  CALLG.auxGeo[0] = 0;
}

void FILMKAMZIEL(const double& x, const double& y, const double& z, int32_t& point) {
  int32_t cursor = CALLG.auxGeo[0], line = 0;
  if (LISNEXT(cursor, line) == 0) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(line, cls, type, act, rec);
  if (rec <= 0 || cls != 1 || type != 1) return;
  int32_t pen = 0, lineType = 0, points[2] = {};
  GETLIN(rec, pen, lineType, points);
  Services().ZEIGELEM(line, 0);
  double px = x, py = y;
  RPROJSCHR(px, py, z);
  PUTPKT(points[1], px, py, z);
  point = points[1];
  Services().ZEIGELEM(line, 1);
}
