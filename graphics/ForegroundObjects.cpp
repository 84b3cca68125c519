#include "graphics/ForegroundObjects.h"

#include "graphics/ClipOutline.h"
#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kForegroundClass = 6, kForegroundType = 58;
constexpr int32_t kPointFigure = 2;

int32_t& AuxLines() { return CALLG.auxGeo[0]; }

struct Foreground {
  int32_t obj = 0, activity = 0, set = 0, figures = 0;
};

// Every foreground object of the drawing's element list, in list order.
template <class Each>
void ForEachForeground(Each each) {
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, activity = 0, record = 0;
    GETOBJ(obj, cls, type, activity, record);
    if (cls != kForegroundClass || type != kForegroundType) continue;
    Foreground f{obj, activity, 0, 0};
    Records().getForeground(record, f.set, f.figures);
    each(f);
  }
}

struct Figure {
  int32_t type = 0;
  int32_t first = 0, last = 0;
};
Figure ReadFigure(int32_t obj) {
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(obj, cls, type, activity, record);
  Figure f;
  f.type = type;
  int32_t subtype = 0, pen = 0, lineType = 0, points[4] = {0, 0, 0, 0};
  const int32_t n = Records().getFig(obj, subtype, pen, lineType, points, 4);
  if (n > 0) {
    f.first = points[0];
    f.last = points[n - 1];
  }
  return f;
}

// The input geometry's polygon closing: the figures counted, an open chain
// closed by a straight segment from its end to its start (counted), status
// 2 when the figures do not run as one chain or the first is a point.
void CloseChain(int32_t& figures, int32_t& count, int32_t& lines, int32_t& status) {
  count = lines = 0;
  status = 0;
  int32_t start = 0, end = 0;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    const Figure f = ReadFigure(fig);
    if (f.type == type_code::kLine) ++lines;
    const auto same = [](int32_t a, int32_t b) { return a == b || PKTGLEICH(a, b) != 0; };
    if (count == 0) {
      start = f.first;
      end = f.last;
    } else if (same(f.first, end)) {
      end = f.last;
    } else if (same(f.last, end)) {
      end = f.first;
    } else if (same(f.first, start)) {
      // The input keeps its segments newest first: the chain grows at either end.
      start = f.last;
    } else if (same(f.last, start)) {
      start = f.first;
    } else {
      status = 2;
    }
    ++count;
  }
  if (count > 0 && ReadFigure(LISVAL(figures)).type == kPointFigure) status = 2;
  if (status != 0 || count == 0 || end == start || PKTGLEICH(end, start) != 0) return;
  PKTREF(end);
  PKTREF(start);
  const int32_t ends[2] = {end, start};
  int32_t closing = 0;
  PUTLIN(closing, 1, 1, ends);
  LISAPPEND(figures, closing);
  ++count;
  ++lines;
}

void DeleteFigures(int32_t& figures) {
  while (figures > 0) {
    int32_t fig = 0;
    figures = LISPOP(figures, fig);
    if (fig > 0) DELOBJ(fig);
  }
}

void DrawFigures(int32_t figures, int32_t mode) {
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) Services().ZEIGELEM(fig, mode);
}

// The background line: popped, erased and deleted.
void RemoveAuxLine() {
  if (AuxLines() <= 0) return;
  int32_t line = 0;
  AuxLines() = LISPOP(AuxLines(), line);
  Services().ZEIGELEM(line, 0);
  DELOBJ(line);
}

}  // namespace

ForegroundSets& CurrentForegroundSets() {
  static ForegroundSets sets;
  return sets;
}

void GETVGRDSATZ(int32_t& current, int32_t& shown) {
  current = CurrentForegroundSets().current;
  shown = CurrentForegroundSets().shown;
}

void PUTVGRDSATZ(const int32_t& shown) { CurrentForegroundSets().shown = shown; }

int32_t VGRDSATZ() {
  ForegroundSets& s = CurrentForegroundSets();
  if (s.current == 0) {
    s.current = ++s.counter;
    s.shown = s.current;
  }
  return s.current;
}

void VGRDNEU(int32_t& figures) {
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  if (figures > 0) {
    DrawFigures(figures, 0);
    int32_t count = 0, lines = 0, status = 0;
    CloseChain(figures, count, lines, status);
    if ((count == 2 && lines == 2) || status == 2 || count == 0) {
      DeleteFigures(figures);
    } else {
      FIGLISBOGZERL(figures);
      const int32_t obj = Records().putForeground(VGRDSATZ(), figures);
      if (obj > 0) {
        Services().ZEIGELEM(obj, 1);
        ADDOBJ(obj);
        UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
      }
    }
  }
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  AuxLines() = 0;
  figures = 0;
}

void VGRDZEIG(const int32_t& mode) {
  int32_t current = 0, shown = 0;
  GETVGRDSATZ(current, shown);
  ForEachForeground([&](const Foreground& f) {
    if (mode == 1 && f.set == current) {
      EINOBJ(f.obj);
      Services().ZEIGELEM(f.obj, 1);
    } else if (mode != 1 && f.set == shown) {
      Services().ZEIGELEM(f.obj, 0);
      AUSOBJ(f.obj);
    }
  });
  PUTVGRDSATZ(mode == 1 ? current : 0);
}

void VGRDUMRISS() {
  ClipOutlineClear();
  int32_t current = 0, shown = 0;
  GETVGRDSATZ(current, shown);
  int32_t notFirst = 0;
  ForEachForeground([&](const Foreground& f) {
    if (f.set != current || f.figures <= 0) return;
    const bool take = (f.activity == 1 && current == shown) || (f.activity == -1 && shown == 0);
    if (!take) return;
    int32_t figures = f.figures;
    ClipOutlineAddChain(notFirst, figures);
    notFirst = 1;
  });
  ClipOutlineTransform();
}

void VGRDBILDNEU(GraphikOutput& out) {
  int32_t current = 0, shown = 0;
  GETVGRDSATZ(current, shown);
  if (current == 0) return;
  VGRDUMRISS();
  if (ClipOutlineSelectClip(out) != 0) ClipOutlinePaintBackground(out);
  ClipOutlineResetClip(out);
  if (current == shown) VGRDALLEZEIG();
}

void VGRDALLEZEIG() {
  ForEachForeground([](const Foreground& f) { Services().ZEIGELEM(f.obj, 1); });
}

void HGLOES() {
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  RemoveAuxLine();
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
}

void HGLINIE(const double& x1, const double& y1, const double& x2, const double& y2) {
  HGLOES();
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  int32_t a = 0, b = 0;
  NEWPKT(x1, y1, 0.0, a);
  NEWPKT(x2, y2, 0.0, b);
  const int32_t ends[2] = {a, b};
  int32_t line = 0;
  PUTLIN(line, 3, 1, ends);
  AuxLines() = LISPUSH(0, line);
  Services().ZEIGHILFSGEO(1);
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
}
