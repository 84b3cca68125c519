#include "graphics/film/FilmDraw.h"

#include "graphics/Visitor3D.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorGraf.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/ModelVisitors.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmGeometry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kTurnPen = 7;
constexpr int32_t kSolid = 1;
// The pass bit of lines (a path is lines and cameras, no areas): the
// snap runs visit with it alone.
constexpr int32_t kDrawsFigures = 2;

Punkt3D At(int32_t point) {
  Punkt3D p;
  PktMemGetPunkt(point, p);
  return p;
}

void DrawCamera(VisitorGraf& v, Ao::Kamera& k) {
  if (v.SetColourLineType(k.Pen(), kSolid) == 0) return;
  const CameraPyramid p = PyramidOf(At(k.eye), At(k.target), k.distance, k.angle, k.roll);
  v.Line3D(p.eye, p.target, k.eye, k.target);
  for (int i = 0; i < 4; ++i) v.Line3D(p.eye, p.corners[i], k.eye, 0);
  for (int i = 0; i < 4; ++i) v.Line3D(p.corners[i], p.corners[(i + 1) % 4], 0, 0);
}

int32_t RecordOf(int32_t obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  return act > 0 ? rec : 0;
}

// The eye of the sequence's first (which 0) or second camera.
bool EyeOf(int32_t sequence, int which, Punkt3D& eye) {
  const int32_t rec = RecordOf(sequence);
  if (rec <= 0) return false;
  int32_t first = 0, second = 0;
  double value = 0;
  GETFILMSQ(rec, first, second, value);
  const int32_t camera = RecordOf(which == 0 ? first : second);
  if (camera <= 0) return false;
  int32_t kind = 0, e = 0, t = 0;
  double d = 0, a = 0, r = 0;
  GETKAMERA(camera, kind, e, t, d, a, r);
  eye = At(e);
  return true;
}

void DrawTurns(VisitorGraf& v, const Ao::FPfad& path) {
  if (v.SetColourLineType(kTurnPen, kSolid) == 0) return;
  int32_t figures = path.figures, previous = 0;
  for (int32_t cursor = path.sequences, sequence = 0; LISNEXT(cursor, sequence) != 0;) {
    if (previous == 0) {
      previous = sequence;
      continue;
    }
    int32_t figure = 0;
    if (LISNEXT(figures, figure) == 0) return;
    Punkt3D a, b;
    if (figure > 0 && EyeOf(previous, 1, a) && EyeOf(sequence, 0, b)) {
      const AFigur f(figure, 1);
      TurnArc arc;
      if (f.subtype != 0 && TurnArcOf(a, b, f.pt[1], arc))
        v.EllipticArc3D(arc.centre, arc.start, arc.end, arc.u, arc.v, 0, 0);
    }
    previous = sequence;
  }
}

void DrawPath(VisitorGraf& v, Ao::FPfad& path) {
  if ((v.drawPass & kDrawsFigures) == 0 || v.SetLayer(path.layer) == 0) return;
  OwnerRefScope owner(path.ref);
  v.VisitList(path.figures, owner.Extra());
  if (dynamic_cast<VisitorDraw*>(&v)) DrawTurns(v, path);
  v.VisitList(path.sequences, owner.Extra());
}

}  // namespace

void DrawFilmObject(VisitorGraf& v, Ao::OTyp& object) {
  if (auto* camera = dynamic_cast<Ao::Kamera*>(&object)) {
    DrawCamera(v, *camera);
  } else if (auto* sequence = dynamic_cast<Ao::FilmSq*>(&object)) {
    OwnerRefScope owner(sequence->ref);
    v.VisitObject(sequence->first, owner.Extra());
    v.VisitObject(sequence->second, owner.Extra());
  } else if (auto* path = dynamic_cast<Ao::FPfad*>(&object)) {
    DrawPath(v, *path);
  }
}

void InstallFilmDrawing() {
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.drawFilmObject = DrawFilmObject;
  Ao::SetModelVisitorOps(ops);
}
