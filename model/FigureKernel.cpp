#include "model/FigureKernel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/DebugLog.h"
#include "app/MessageService.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

void Report(const char* caption, const std::string& box, const std::string& log) {
  if (MessageService* service = GetMessageService()) {
    BoxRequest request;
    request.kind = BoxKind::Warning;
    request.text = box;
    request.caption = caption;
    service->ShowBox(request);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption, box.c_str());
  }
  DebugLog("%s", log.c_str());
}

std::string Format(const char* format, int32_t a, int32_t b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

bool IsArc(int32_t subtype) { return subtype >= 3 && subtype <= 5; }

// The geometry of a figure record: a temporary object of its class on the
// stack, loaded through the reference.
template <class Kind>
struct Loaded {
  explicit Loaded(int32_t obj) : ref(obj, 0) { object.Load(&ref); }
  ObjRef ref;
  Kind object;
};

}  // namespace

void GETFIG(int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t& flag, int32_t* points, const int32_t&,
            const int32_t& obj, int32_t& count) {
  count = 0;
  flag = 1;
  ObjRef ref(obj, 0);
  subtype = ref.typeCode;
  if (subtype == Ao::Line::kTypeCode) {
    GETLIN(ref.recordHandle, pen, lineType, points);
    count = 2;
  } else if (subtype == Ao::Point::kTypeCode) {
    GETPUNKT(ref.recordHandle, pen, lineType, points[0]);
    count = 1;
  } else if (IsArc(subtype)) {
    GETARC(ref.recordHandle, pen, lineType, points);
    count = 3;
  } else if (subtype == Ao::Bogen4P::kTypeCode) {
    GETBOGEN4P(ref.recordHandle, pen, lineType, points);
    count = 4;
  } else {
    // Texts (11) are read by their own element, which is not part of the figures here.
    Report("PUTFIG", Format("GETFIG (%d) subtype unbekannt: %d", obj, subtype),
           Format("GETFIG (%d):  subtype: %d\n", obj, subtype));
  }
}

int32_t PUTFIG(const int32_t& subtype, const int32_t& pen, const int32_t& lineType, const int32_t* points,
               const int32_t&, int32_t& obj) {
  obj = 0;
  if (subtype == Ao::Line::kTypeCode) {
    PUTLIN(obj, pen, lineType, points);
  } else if (subtype == Ao::Point::kTypeCode) {
    PUTPUNKT(obj, pen, lineType, points[0]);
  } else if (IsArc(subtype)) {
    Ao::Arc arc;
    arc.pen = static_cast<int16_t>(pen);
    arc.lineType = static_cast<int16_t>(lineType);
    arc.start = points[0];
    arc.centre = points[1];
    arc.end = points[2];
    arc.type = subtype;
    // The two derived points lie at r along the current view's x axis and
    // at +r (counter-clockwise, full circle) or -r (clockwise) along its y axis.
    double cx, cy, cz, sx, sy, sz;
    PktMemGet(arc.centre, cx, cy, cz);
    PktMemGet(arc.start, sx, sy, sz);
    const double r = std::sqrt((sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) + (sz - cz) * (sz - cz));
    double vx, vy, vz;
    WELTANS(cx, cy, cz, vx, vy, vz);
    const double ySign = subtype == 4 ? -1.0 : 1.0;
    double wx, wy, wz;
    ANSWELT(vx + r, vy, vz, wx, wy, wz);
    arc.axis1 = PktMemNew(wx, wy, wz);
    ANSWELT(vx, vy + ySign * r, vz, wx, wy, wz);
    arc.axis2 = PktMemNew(wx, wy, wz);
    obj = arc.CreateObject();
  } else if (subtype == Ao::Bogen4P::kTypeCode) {
    PUTBOGEN4P(obj, pen, lineType, points);
  } else {
    Report("PUTFIG", Format("PUTFIG subtype unbekannt: %d", subtype, 0), Format("PUTFIG:  subtype: %d\n", subtype, 0));
  }
  return obj;
}

void PKTFIG(const int32_t& obj, const int32_t* points) {
  const int32_t subtype = GETTYP(obj);
  if (subtype == Ao::Line::kTypeCode) {
    Loaded<Ao::Line> f(obj);
    f.object.points[0] = points[0];
    f.object.points[1] = points[1];
    f.object.Update();
  } else if (subtype == Ao::Point::kTypeCode) {
    Loaded<Ao::Point> f(obj);
    f.object.point = points[0];
    f.object.Update();
  } else if (IsArc(subtype)) {
    Loaded<Ao::Arc> f(obj);
    f.object.start = points[0];
    f.object.centre = points[1];
    f.object.end = points[2];
    f.object.Update();
  } else if (subtype == Ao::Bogen4P::kTypeCode) {
    Loaded<Ao::Bogen4P> f(obj);
    f.object.first = points[0];
    f.object.second = points[1];
    f.object.third = points[2];
    f.object.fourth = points[3];
    // The centre and axes belonged to the old points.
    f.object.DropDerived();
    f.object.Update();
  } else {
    Report("PUTFIG", Format("PKTFIG (%d) subtype unbekannt: %d", obj, subtype),
           Format("PKTFIG (%d):  subtype: %d\n", obj, subtype));
  }
}

void FGVER2(const int32_t& obj, int32_t& refs, int32_t& active) {
  const int32_t subtype = GETTYP(obj);
  // The counts of every figure kind lie at bytes 12 to 15 of its record:
  // read in place, as the figure's load would read them.
  if (subtype == Ao::Line::kTypeCode || subtype == Ao::Point::kTypeCode || IsArc(subtype) ||
      subtype == Ao::Bogen4P::kTypeCode) {
    int32_t record = 0, word = 0;
    IdxMemGet(obj, record, word);
    if (record > 0 && MemLockWords(record, 1, 1)[0] >= 16) {
      const int32_t packed = MemLockWords(record, 5, 1)[4];
      int16_t counts[2];
      std::memcpy(counts, &packed, sizeof counts);
      refs = counts[0];
      active = counts[1];
      return;
    }
  }
  auto read = [&](Ao::Geo& figure) {
    refs = figure.refCount;
    active = figure.activeCount;
  };
  if (subtype == Ao::Line::kTypeCode) {
    Loaded<Ao::Line> f(obj);
    read(f.object);
  } else if (subtype == Ao::Point::kTypeCode) {
    Loaded<Ao::Point> f(obj);
    read(f.object);
  } else if (IsArc(subtype)) {
    Loaded<Ao::Arc> f(obj);
    read(f.object);
  } else if (subtype == Ao::Bogen4P::kTypeCode) {
    Loaded<Ao::Bogen4P> f(obj);
    read(f.object);
  } else {
    Report("FGVER2", Format("IFGVER (%d) subtype unbekannt: %d", obj, subtype),
           Format("FGVER2 (%d):  subtype: %d\n", obj, subtype));
  }
}

int32_t IFGVER(const int32_t& obj) {
  // Not a figure: FGVER2 leaves the counts alone, and the answer is 0.
  int32_t refs = 0, active = 0;
  FGVER2(obj, refs, active);
  return refs;
}
