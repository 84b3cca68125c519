#include "model/AoFlaeche.h"

#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "geom/Umriss.h"
#include "model/AoLine.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Ao {

void Flaeche::Fields(RecordIO& io) {
  io.Field<8>(ifltyp);
  io.Field<9>(iflnor);
  io.Field<10>(useCount);
  io.Field<11>(activeCount);
  io.Field<12>(ifglis);
  io.Field<16>(iflpm);
  io.Field<20>(lfdnr);
}

int32_t Flaeche::Store() {
  uint8_t image[kRecordSize] = {};
  const int8_t flags[4] = {ifltyp, iflnor, useCount, activeCount};
  std::memcpy(image + 8, flags, sizeof flags);
  std::memcpy(image + 12, &ifglis, sizeof ifglis);
  std::memcpy(image + 16, &iflpm, sizeof iflpm);
  std::memcpy(image + 20, &lfdnr, sizeof lfdnr);
  return MemPutBytes(image, kRecordSize);
}

void Flaeche::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.visitList) ops.visitList(visitor, ifglis, ref);
}

namespace {

// The surface-material record goes with its face. Its own release (which
// also drops the texture data it names) belongs to the material kind; until
// that is in, the record itself is freed.
void ReleaseMaterial(int32_t& material) {
  if (material > 0) MemFreeBytes(material);
  material = 0;
}

}  // namespace

int32_t Flaeche::Delete() {
  ReleaseFigurList(ifglis);
  ReleaseMaterial(iflpm);
  OTyp::Delete();
  return 1;
}

}  // namespace Ao

namespace {

// The running number of a new face: 0 takes the next one; a given number is
// kept and raises the counter.
int32_t FaceNumber(int32_t number) {
  if (number == 0) return ++CALLG.runningFace;
  CALLG.runningFace = std::max(CALLG.runningFace, number);
  return number;
}

// Switches every object of the list on or off once through the generic
// activity operation (the kernel's list routine for figure lists).
void SwitchList(int32_t list, int32_t step) {
  int32_t cursor = list, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(obj, objClass, typeCode, activity, record);
    EINAUSELE(objClass, typeCode, record, step);
  }
}

int32_t MakeFace(int32_t type, int32_t curved, int32_t figList, int32_t material, int32_t number, int32_t& obj) {
  Ao::Flaeche face;
  face.ifltyp = static_cast<int8_t>(type & 0xFF);
  face.iflnor = static_cast<int8_t>(curved);
  face.ifglis = figList;
  face.iflpm = material;
  face.lfdnr = FaceNumber(number);
  return Ao::PutObject(face, Ao::Flaeche::kObjClass, face.ifltyp, obj);
}

}  // namespace

int32_t PUTFLCH(const int32_t& type, const int32_t& figList, const int32_t& material, int32_t& obj) {
  return MakeFace(type, 0, figList, material, 0, obj);
}

int32_t PUTFLCH2(const int32_t& type, const int32_t& curved, const int32_t& figList, const int32_t& material,
                 const int32_t& number, int32_t& obj) {
  return MakeFace(type, curved, figList, material, number, obj);
}

void GETFLCH(int32_t& type, int32_t& figList, int32_t& material, const int32_t& obj) {
  int32_t curved = 0, number = 0;
  GETFLCH2(type, curved, figList, material, number, obj);
}

void GETFLCH2(int32_t& type, int32_t& curved, int32_t& figList, int32_t& material, int32_t& number,
              const int32_t& obj) {
  // The whole record read at once gives the fields straight from their
  // offsets; a shorter one is read as the class reads it.
  const ObjRef ref(obj, 0);
  uint8_t bytes[Ao::Flaeche::kRecordSize];
  if (ref.recordHandle > 0 &&
      MemGetBytes(ref.recordHandle, bytes, Ao::Flaeche::kRecordSize) == Ao::Flaeche::kRecordSize) {
    int8_t flags[2];
    int32_t words[3];
    std::memcpy(flags, bytes + 8, sizeof flags);
    std::memcpy(words, bytes + 12, sizeof words);
    type = flags[0];
    curved = flags[1];
    figList = words[0];
    material = words[1];
    number = words[2];
    return;
  }
  Ao::ByObject<Ao::Flaeche> f(obj);
  type = f.object.ifltyp;
  curved = f.object.iflnor;
  figList = f.object.ifglis;
  material = f.object.iflpm;
  number = f.object.lfdnr;
}

void UPDFLCH(const int32_t& obj, const int32_t& type, const int32_t& figList, const int32_t& material) {
  Ao::ByObject<Ao::Flaeche> f(obj);
  f.object.ifltyp = static_cast<int8_t>(type & 0xFF);
  f.object.ifglis = figList;
  f.object.iflpm = material;
  f.object.Update();
  if (f.object.ifltyp != f.reference.typeCode) {
    f.reference.SetType(f.object.ifltyp);
    f.reference.Put();
  }
}

int32_t GETFLCHPAR(const int32_t& handle, const int32_t& code) {
  Ao::ByHandle<Ao::Flaeche> f(handle);
  switch (code) {
    case 9:
      return f.object.lfdnr;
    case 11:
      return f.object.ifglis;
    case 20:
      return f.object.iflpm;
    default:
      return -1;
  }
}

void SETFLCHPAR(const int32_t& handle, const int32_t& code, const int32_t& value) {
  if (code != 11 && code != 20) return;
  Ao::ByHandle<Ao::Flaeche> f(handle);
  if (code == 11)
    f.object.ifglis = value;
  else
    f.object.iflpm = value;
  f.object.Update();
}

void REFFLCH(const int32_t& obj) {
  Ao::ByObject<Ao::Flaeche> f(obj);
  ++f.object.useCount;
  ++f.object.activeCount;
  f.object.Update();
}

void EINAUSFLCH(const int32_t& obj, const int32_t& step) {
  Ao::ByObject<Ao::Flaeche> f(obj);
  f.object.activeCount = static_cast<int8_t>(f.object.activeCount + step);
  f.object.Update();
  if (step == 1 && f.object.activeCount == 1) SwitchList(f.object.ifglis, 1);
  if (step == -1 && f.object.activeCount == 0) SwitchList(f.object.ifglis, -1);
}

void DELFLCH(int32_t& obj, const int32_t& bothCounts) {
  Ao::ByObject<Ao::Flaeche> f(obj);
  Ao::Flaeche& face = f.object;
  if (face.useCount <= 1) {
    // The figures are released as active uses: a hidden face switches them
    // on first.
    if (face.activeCount == 0) SwitchList(face.ifglis, 1);
    face.Delete();
    IdxMemFree(obj);
    obj = 0;
    return;
  }
  --face.useCount;
  if (bothCounts != 0) --face.activeCount;
  face.Update();
}

int32_t GETFLCHREF(const int32_t& obj) {
  Ao::ByObject<Ao::Flaeche> f(obj);
  return f.object.useCount;
}

void SETFLCHNOR(const int32_t& areaList) { MarkCurvedAreas(areaList, 0); }

namespace {

// Releases one figure of a list through its kind; true when it is gone.
template <class Kind>
bool ReleaseThrough(ObjRef& ref) {
  Kind figure(&ref);
  return figure.Release() != 0;
}

}  // namespace

void ReleaseFigurList(int32_t& list) {
  ObjRef ref;
  while (list > 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    if (obj <= 0) continue;
    ref.Assign(obj);
    if (ref.objClass != 1) continue;
    bool gone = false;
    switch (ref.typeCode) {
      case 1:
        gone = ReleaseThrough<Ao::Line>(ref);
        break;
      case 3:
      case 4:
      case 5:
        gone = ReleaseThrough<Ao::Arc>(ref);
        break;
      case 10:
        gone = ReleaseThrough<Ao::Bogen4P>(ref);
        break;
      default:
        continue;
    }
    if (gone) {
      if (ref.recordHandle > 0) MemFreeBytes(ref.recordHandle);
      IdxMemFree(obj);
    }
  }
  list = 0;
}

int32_t SetAreaMark(Ao::Flaeche& face, int32_t flag) {
  if (flag != 0) {
    face.ifltyp = static_cast<int8_t>(face.ifltyp < 0 ? face.ifltyp : -face.ifltyp);
  } else {
    if (face.ifltyp >= 0) return face.ifltyp;
    face.ifltyp = static_cast<int8_t>(-face.ifltyp);
  }
  face.Update();
  return face.ifltyp;
}

int32_t IsAreaMarked(const Ao::Flaeche& face) { return face.ifltyp < 0 ? 1 : 0; }

void MarkCurvedAreas(int32_t areaList, int32_t wholeList) {
  int32_t cursor = areaList, obj = 0;
  if (wholeList == 0) {
    MemListNext(cursor, obj);
    MemListNext(cursor, obj);
  }
  while (MemListNext(cursor, obj) != 0) {
    Ao::ByObject<Ao::Flaeche> f(obj);
    int32_t figCursor = f.object.ifglis, fig = 0;
    while (MemListNext(figCursor, fig) != 0) {
      const int32_t type = GETATT(fig, 0);
      if (type == 3 || type == 4 || type == 5 || type == 10) {
        f.object.iflnor = 1;
        f.object.Update();
        break;
      }
    }
  }
}

namespace {

struct PathEnd {
  int32_t nr = 0;
  Punkt3D at;
  bool Touches(int32_t n, const Punkt3D& p) const { return (n != 0 && n == nr) || at.IsEqualTol(p); }
};

}  // namespace

int32_t ChainFigures(int32_t figList) {
  std::vector<int32_t> entries;
  PathEnd end, start;  // the path's current end and where it begins
  int32_t cursor = figList, obj = 0;
  int index = 0;
  while (MemListNext(cursor, obj) != 0) {
    ++index;
    const AFigur f(obj, 1);
    const PathEnd fs{f.pointNr[0], f.pt[0]};
    const PathEnd fe{f.pointNr[1], f.pt[1]};
    if (index == 1) {
      entries.push_back(obj);
      start = fs;
      end = fe;
      continue;
    }
    const bool startTouches = end.Touches(fs.nr, fs.at);
    const bool endTouches = end.Touches(fe.nr, fe.at);
    bool forward = true;
    if (index == 2 && !startTouches && !endTouches) {
      // The first figure runs the other way round.
      entries[0] = -entries[0];
      std::swap(start, end);
    }
    if (end.Touches(fs.nr, fs.at)) {
      forward = true;
    } else if (end.Touches(fe.nr, fe.at)) {
      forward = false;
    } else if (index >= 3) {
      // Turn the path round: it now runs from its old end to its old start.
      std::reverse(entries.begin(), entries.end());
      for (int32_t& e : entries) e = -e;
      std::swap(start, end);
      forward = !end.Touches(fe.nr, fe.at);
    }
    entries.push_back(forward ? obj : -obj);
    end = forward ? fe : fs;
  }
  int32_t list = 0;
  for (int32_t e : entries) list = LISPUSH(list, e);
  REVLIS(list);
  return list;
}

int32_t AddAreaOutlines(Umriss& outline, int32_t areaList) {
  constexpr int32_t kContourStart = 15, kSegment = 1, kSharpCornerMark = 2;
  int32_t result = 0;
  for (int32_t cursor = areaList, obj = 0; MemListNext(cursor, obj) != 0;) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls != Ao::Flaeche::kObjClass || e.act <= 0 || e.rec <= 0) continue;
    Ao::ByObject<Ao::Flaeche> face(obj);
    const int32_t type = face.object.ifltyp;
    if (type == kSharpCornerMark) continue;
    int32_t chain = ChainFigures(face.object.ifglis);
    bool first = true;
    for (int32_t c = chain, entry = 0; MemListNext(c, entry) != 0;) {
      const AFigur f(entry < 0 ? -entry : entry, 1);
      const Punkt3D& from = entry < 0 ? f.pt[1] : f.pt[0];
      const Punkt3D& to = entry < 0 ? f.pt[0] : f.pt[1];
      if (first) outline.Push(kContourStart, from);
      first = false;
      outline.Push(kSegment, to);
    }
    DELLIS(chain);
    result = type;
  }
  return result;
}

namespace {

int32_t GetAttFace(int32_t& record, int32_t& code) { return GETFLCHPAR(record, code); }
void PutAttFace(int32_t& record, int32_t& code, int32_t& value) { SETFLCHPAR(record, code, value); }

}  // namespace

void RegisterFlaecheKindRoutines() {
  KindRoutines face;
  face.getAtt = GetAttFace;
  face.putAtt = PutAttFace;
  RegisterKindRoutines(ElementKind::Flaeche, face);
}
