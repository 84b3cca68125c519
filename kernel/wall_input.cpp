#include "kernel/wall_input.h"

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "kernel/wall_segments.h"
#include "store/MemMem.h"

namespace {

KernelWallInput& Run() { return CALLG.wallInput; }

constexpr int32_t kUndoNewObjects = 1000;

// First and last point of a figure, 0 for none.
void Ends(int32_t figure, int32_t& first, int32_t& last) {
  int32_t kind = 0, pen = 0, lineType = 0, points[5] = {};
  int32_t n = figure > 0 ? Records().getFig(figure, kind, pen, lineType, points, 5) : 0;
  if (n > 5) n = 5;
  first = n > 0 ? points[0] : 0;
  last = n > 0 ? points[n - 1] : 0;
}
int32_t FirstPoint(int32_t figure) {
  int32_t first = 0, last = 0;
  Ends(figure, first, last);
  return first;
}
int32_t KindOf(int32_t figure) {
  int32_t kind = 0, pen = 0, lineType = 0, points[5] = {};
  Records().getFig(figure, kind, pen, lineType, points, 5);
  return kind;
}

// The figure leaves the chain: its drawing withdrawn, its record deleted.
void DropFigure(int32_t figure) {
  BILDNEUOBJ(figure, 0);
  DELRECOBJ(figure);
}

}  // namespace

void WANDINIT() {
  CBEFEHL.EINGZPAR = 12;
  KernelWallInput& w = Run();
  w.WFIGLISSAV = 0;
  w.WZUGLIS = 0;
  w.WFIGLIS = 0;
}

void WANDPARAM() {
  KernelWallInput& w = Run();
  w.WFUEHRUNG = Services().IGTPAR(63);
  w.WSTAERKE = Services().GETPAR(62) * GETEBFAKTOR();
  w.WZUNTEN = Services().GETPAR(12);
  w.WZOBEN = Services().GETPAR(13);
}

void WANDSEGNEU(int32_t& figures, int32_t& current, const int32_t& count, int32_t& error) {
  KernelWallInput& w = Run();
  error = 1;
  w.WFIGLIS = figures;
  if (count > 0) {
    // The newest count figures, oldest first.
    int32_t local = 0;
    for (int32_t i = 0; i < count && w.WFIGLIS > 0; ++i) {
      int32_t figure = 0;
      w.WFIGLIS = LISPOP(w.WFIGLIS, figure);
      local = LISPUSH(local, figure);
    }
    while (local > 0) {
      int32_t figure = 0;
      local = LISPOP(local, figure);
      const int32_t kind = KindOf(figure);
      if (w.WZUGLIS <= 0 && kind >= 3 && kind <= 5) WANDPARAM();
      const int32_t previous = w.WZUGLIS > 0 ? LISVAL(w.WZUGLIS) : 0;
      int32_t segment = 0, fullCircle = 0, code = 0;
      EMAUNEU(figure, previous, segment, fullCircle, code);
      if (code != 0 || segment <= 0) {
        // No segment (an error, or a figure without length): the chain ends
        // at the last good figure again.
        if (code != 0) Services().MELDUNG(code);
        current = FirstPoint(figure);
        DropFigure(figure);
        continue;
      }
      w.WFIGLIS = LISPUSH(w.WFIGLIS, figure);
      w.WZUGLIS = LISPUSH(w.WZUGLIS, segment);
    }
  }
  error = 0;
  w.WFIGLISSAV = w.WFIGLIS;
  figures = w.WFIGLIS;
  w.WFIGLIS = 0;
}

void WANDSEGLOES(int32_t& figures, int32_t& current) {
  KernelWallInput& w = Run();
  w.WFIGLIS = figures;
  // Only figures that carry a segment can be taken back here.
  if (w.WFIGLIS > 0 && w.WZUGLIS > 0) {
    int32_t figure = 0, segment = 0;
    w.WFIGLIS = LISPOP(w.WFIGLIS, figure);
    current = FirstPoint(figure);
    w.WZUGLIS = LISPOP(w.WZUGLIS, segment);
    if (w.WFUEHRUNG == 3) DropFigure(figure);
    Services().ZEIGELEM(segment, 0);
    LOESOBJ(segment);
    w.WSTAERKE = w.WSTAERKEALT;
    w.WZUNTEN = w.WZUNTENALT;
    w.WZOBEN = w.WZOBENALT;
    if (w.WZUGLIS > 0 && w.WFIGLIS > 0) {
      const int32_t newestFigure = LISVAL(w.WFIGLIS), newestSegment = LISVAL(w.WZUGLIS);
      Services().ZEIGELEM(newestSegment, 0);
      EMAUOEFFNEN(newestFigure, newestSegment);
      Services().ZEIGELEM(newestSegment, 1);
    }
  }
  figures = w.WFIGLIS;
  w.WFIGLISSAV = w.WFIGLIS;
  w.WFIGLIS = 0;
}

void WANDENDE() {
  KernelWallInput& w = Run();
  if (w.WZUGLIS > 0) {
    w.WFIGLIS = w.WFIGLISSAV;
    const int32_t last = LISVAL(w.WZUGLIS);
    const int32_t first = LASTLIS(w.WZUGLIS);
    const int32_t layer = Services().IGTPAR(7);
    for (int32_t cursor = w.WZUGLIS, segment = 0; LISNEXT(cursor, segment) != 0;) PUTATT(segment, 1, layer);

    int32_t endFirst = 0, end = 0, start = 0, startLast = 0;
    Ends(w.WFIGLIS > 0 ? LISVAL(w.WFIGLIS) : 0, endFirst, end);
    Ends(LASTLIS(w.WFIGLIS), start, startLast);
    if (end > 0 && start > 0) {
      double ex, ey, ez, sx, sy, sz;
      GETPKT(end, ex, ey, ez);
      GETPKT(start, sx, sy, sz);
      if (XYGLEICH(ex, ey, sx, sy) != 0) {
        int32_t code = 0;
        EMAUSCHLIESS(last, first, code);
        if (code == -1) {
          int32_t merged = 0;
          w.WZUGLIS = LISPOP(w.WZUGLIS, merged);
          LOESOBJ(merged);
        }
      }
    }
    if (w.WFUEHRUNG == 3)
      for (int32_t cursor = w.WFIGLIS, figure = 0; LISNEXT(cursor, figure) != 0;) DropFigure(figure);

    int32_t walls = 0, count = 0;
    while (w.WZUGLIS > 0) {
      int32_t segment = 0;
      w.WZUGLIS = LISPOP(w.WZUGLIS, segment);
      Services().ZEIGELEM(segment, 0);
      const int32_t wall = Records().masonryToWall(w.WFUEHRUNG, segment);
      if (wall <= 0) continue;
      walls = LISPUSH(walls, wall);
      ++count;
    }
    int32_t result = 0;
    if (count == 1) {
      result = LISVAL(walls);
      DELLIS(walls);
    } else if (count > 1) {
      if (w.WFUEHRUNG == 2) REVLIS(walls);
      for (int32_t cursor = walls, wall = 0; LISNEXT(cursor, wall) != 0;) WANDFIGTRENN(wall);
      result = Records().putWallRun(walls);
    }
    if (result > 0) {
      Services().ZEIGELEM(result, 1);
      ADDOBJ(result);
    }
    w.WZUGLIS = 0;
    DELLIS(w.WFIGLIS);
    if (result > 0) UNDOPUSH(kUndoNewObjects, LISPUSH(0, result), 0);
  }
  w.WFIGLISSAV = w.WFIGLIS;
  w.WFIGLIS = 0;
  w.WZUGLIS = 0;
}

void WANDFIGTRENN(const int32_t& wall) {
  const ObjEntry e = ReadObj(wall);
  if (e.cls != 2 || e.type != 61) return;
  WallFields f;
  Records().getWall(e.rec, f);
  Records().wallFigureRepair(f.faces, kWallLists, f.edges, kWallLists);
}
