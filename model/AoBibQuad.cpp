#include "model/AoBibQuad.h"

#include <string>

#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/symbol_placement.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

// Versions that changed the record: the attached objects from 1320 on, the
// running number from 1501 on.
constexpr int32_t kAttachedObjectsVersion = 1320;
constexpr int32_t kRunningNumberVersion = 1501;
// Attached objects may be placed symbols again; a damaged file must not
// nest them without end.
constexpr int kMaxNesting = 64;
int g_nesting = 0;

class Nesting {
 public:
  Nesting() { ++g_nesting; }
  ~Nesting() { --g_nesting; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
};

// The name texts of the record: int32 count and the characters, in the
// file's text encoding.
std::u16string ReadName(CadFile& file) {
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  std::u16string text;
  if (file.Version() > file.Utf16Above()) {
    file.CheckCount(n, 2);
    text.resize(static_cast<std::size_t>(n));
    if (n > 0) file.ReadWChars(text.data(), n);
  } else {
    file.ReadFixString(text, n);
  }
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r' || text.back() == u'\n'))
    text.pop_back();
  return text;
}

void SkipName(CadFile& file) {
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  if (file.Version() > file.Utf16Above()) {
    file.CheckCount(n, 2);
    file.Seek(file.Tell() + 2 * static_cast<int64_t>(n));
  } else {
    file.SkipFixString(n);
  }
}

void WriteName(CadFile& file, const std::u16string& text) {
  file.WriteInt(static_cast<int32_t>(text.size()));
  file.WriteWChars(text.data(), static_cast<int>(text.size()));
}

}  // namespace

namespace Ao {

void BibQuad::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(colour, Att{2});
  io.Field<12>(lineType, Att{3});
  io.Field<14>(reserved);
  io.Field<16>(symbol, Att{10});
  io.Field<20>(attached, Att{19});
  // The number is the library's.
  io.Field<24>(number, Att{9, true});
  io.Field<28>(refPoint, Att{13});
  io.Array<32>(corners);
}

void BibQuad::Dump(VisitorDump& visitor) {
  const VisitorBridge& bridge = GetVisitorBridge();
  if (bridge.dumpLineType) bridge.dumpLineType(visitor, lineType);
  if (bridge.dumpPen) bridge.dumpPen(visitor, colour);
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (ops.dumpObject && symbol > 0) ops.dumpObject(visitor, symbol, ref);
  if (ops.dumpList) ops.dumpList(visitor, attached, ref);
}

void BibQuad::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.drawPlacedSymbol) ops.drawPlacedSymbol(visitor, *this);
}

int32_t BibQuad::Store() {
  number = NEUELEMNR(number);
  return OTyp::Store();
}

int32_t BibQuad::Delete() {
  for (int32_t& c : corners) {
    if (c > 0) PktMemRelease(c, 1, 1);
    c = 0;
  }
  DELOBJLIS(attached);
  return OTyp::Delete();
}

void BibQuad::Skip(CadFile& file) {
  file.ReadInt();  // file object number
  file.ReadInt();  // layer
  if (file.Version() >= kRunningNumberVersion) file.ReadInt();
  SkipName(file);
  SkipName(file);
  if (file.Version() >= kAttachedObjectsVersion) SkipObjectList(file);
  for (int i = 0; i < 8; ++i) CadSkipPunkt3D(file);
  file.ReadInt();  // end mark
}

int32_t BibQuad::Insert() {
  const int32_t record = Store();
  if (symbol > 0) BibSymAddRef(symbol);
  int32_t obj = 0;
  NEWOBJ(obj, kObjClass, kTypeCode, 1, record);
  return obj;
}

void BibQuad::GetPlacement(Trafo3D& placement) const {
  placement.SetIdentity();
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(symbol, lower, upper, base, members);
  if (lower <= 0 || upper <= 0) return;
  double m[16];
  Trafo3D().ToKernelMatrix(m);
  BSYMTRAF(corners[0], corners[1], corners[3], corners[4], lower, upper, m);
  placement = Trafo3D::FromKernelMatrix(m);
}

int32_t BibQuad::WriteRecord(int32_t obj) const {
  std::u16string name, description;
  if (symbol > 0)
    GetBibSymNames(symbol, name, description);
  else if (!Biblist::KeptPlacedNames(reserved, name, description))
    return 0;
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return -1;
  try {
    file->WriteInt(kFileCode);
    if (SICHRECNR(CDATEI.file, obj) != 0) return -1;
    if (Records().writeLayer(layer) != 0) return -1;
    file->WriteInt(number);
    WriteName(*file, name);
    WriteName(*file, description);
    for (int32_t cursor = attached, held = 0; LISNEXT(cursor, held) != 0;) {
      if (held < 1) continue;
      const ObjEntry e = ReadObj(held);
      if (e.act < 1) continue;
      if (SICHELE(held, e.cls, e.type, e.rec) != 0) BinFile::ThrowError(*file, 1, 0);
    }
    file->WriteInt(0);
    for (const int32_t c : corners)
      if (SICHPKT(c) != 0) return -1;
    file->WriteInt(0);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t BibQuad::ReadRecord() {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file || g_nesting >= kMaxNesting) return -1;
  const Nesting nesting;
  BibQuad q;
  int32_t fileNumber = 0;
  int32_t list = 0;
  int32_t read = 0;
  bool renamed = false;
  try {
    if (ReadRecordNumber(fileNumber) != 0) return -1;
    int32_t l = 0;
    if (Records().readLayer(l) != 0) return -1;
    q.layer = static_cast<int16_t>(l);
    if (file->Version() >= kRunningNumberVersion) q.number = file->ReadInt();
    const std::u16string name = ReadName(*file);
    // An anonymous symbol's number moves as its definition's does.
    std::u16string description = ReadName(*file);
    RenumberSymbolName(name, description);
    if (file->Version() >= kAttachedObjectsVersion) {
      for (int32_t code = file->ReadInt(); code != 0; code = file->ReadInt()) {
        int32_t obj = -1, error = 0;
        LESELE(code, obj, error);
        if (error != 0 || obj < 0) {
          DELOBJLIS(list);
          return -1;
        }
        if (obj > 0) list = LISPUSH(list, obj);
      }
      REVLIS(list);
    }
    for (int32_t& c : q.corners) {
      if (PKTLESEN(c) < 0 || c <= 0) {
        for (int i = 0; i < read; ++i) PktMemRelease(q.corners[i], 1, 1);
        DELOBJLIS(list);
        return -1;
      }
      ++read;
    }
    if (file->ReadInt() != 0) {
      for (const int32_t c : q.corners) PktMemRelease(c, 1, 1);
      DELOBJLIS(list);
      return -1;
    }
    q.symbol = Biblist::FindPlaced(name, description, renamed);
    if (q.symbol <= 0) {
      // Without its definition the placement keeps the names it was read
      // with, is drawn as its cuboid and written back as it was read.
      q.reserved = static_cast<int16_t>(Biblist::KeepPlacedNames(name, description));
      if (q.reserved <= 0) {
        for (const int32_t c : q.corners) PktMemRelease(c, 1, 1);
        DELOBJLIS(list);
        return -1;
      }
      Biblist::NoteMissing(q.reserved);
    }
  } catch (const BinFile::Error&) {
    for (int i = 0; i < read; ++i) PktMemRelease(q.corners[i], 1, 1);
    DELOBJLIS(list);
    return -1;
  }
  q.attached = list;
  const int32_t obj = q.Insert();
  if (renamed) Biblist::NotePlaced(obj);
  MapRecordNumber(fileNumber, obj);
  return obj;
}

}  // namespace Ao

int32_t PUTBIBQUAD(int32_t& obj, const int32_t& layer, const int32_t& colour, const int32_t& lineType,
                   const int32_t& symbol, const int32_t corners[8], const int32_t& attached) {
  Ao::BibQuad q;
  q.layer = static_cast<int16_t>(layer);
  q.colour = static_cast<int16_t>(colour);
  q.lineType = static_cast<int16_t>(lineType);
  q.symbol = symbol;
  for (int i = 0; i < 8; ++i) q.corners[i] = corners[i];
  q.attached = attached;
  obj = q.Insert();
  return obj;
}

void GETBIBQUAD(const int32_t& record, int32_t& layer, int32_t& symbol, int32_t corners[8], int32_t& attached,
                int32_t& number, int32_t& refPoint) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  layer = q.object.layer;
  symbol = q.object.symbol;
  for (int i = 0; i < 8; ++i) corners[i] = q.object.corners[i];
  attached = q.object.attached;
  number = q.object.number;
  refPoint = q.object.refPoint;
}

void GETBIBQ(const int32_t& record, int32_t& layer, int32_t& symbol, int32_t corners[8], int32_t& attached) {
  int32_t number = 0, refPoint = 0;
  GETBIBQUAD(record, layer, symbol, corners, attached, number, refPoint);
}

void UPDBIBQUAD(const int32_t& record, const int32_t& layer, const int32_t& symbol, const int32_t corners[8],
                const int32_t& attached, const int32_t& number, const int32_t& refPoint) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  q.object.layer = static_cast<int16_t>(layer);
  q.object.symbol = symbol;
  for (int i = 0; i < 8; ++i) q.object.corners[i] = corners[i];
  q.object.attached = attached;
  q.object.number = number;
  q.object.refPoint = refPoint;
  q.object.Update();
}

void DELBIBQUAD(int32_t& record) { Ao::DelRecord<Ao::BibQuad>(record); }

int32_t GETBIBQUADPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::BibQuad>(record, code); }

void SETBIBQUADPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::BibQuad>(record, code, value);
}

void BIBQMATRIX(const int32_t& record, double matrix[16]) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  Trafo3D t;
  q.object.GetPlacement(t);
  t.ToKernelMatrix(matrix);
}

int32_t BIBQORIENT(const int32_t& p1, const int32_t& p2, const int32_t& p3, const int32_t& p4) {
  double a[4][3];
  const int32_t points[4] = {p1, p2, p3, p4};
  for (int k = 0; k < 4; ++k) PKTGET(points[k], a[k][0], a[k][1], a[k][2]);
  double u[3], v[3], w[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = a[1][i] - a[0][i];
    v[i] = a[2][i] - a[0][i];
    w[i] = a[3][i] - a[0][i];
  }
  const double det = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                     u[2] * (v[0] * w[1] - v[1] * w[0]);
  return det < 0 ? 4 : 0;
}

// Generic element operations of the kind, reached through its table.
namespace {

int32_t KOPBIBQUAD(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  int32_t corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = KOPPKTTRAF(q.object.corners[i]);
  const int32_t attached = KOPOBJLIS(q.object.attached);
  const int32_t colour = GETATT(obj, 2), lineType = GETATT(obj, 3);
  int32_t copy = 0;
  PUTBIBQUAD(copy, q.object.layer, colour, lineType, q.object.symbol, corners, attached);
  if (q.object.reserved != 0) {
    // The names of a placement without definition go with the copy.
    Ao::ByObject<Ao::BibQuad> c(copy);
    c.object.reserved = q.object.reserved;
    c.object.Update();
  }
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

void TRAFBIBQUAD(const int32_t& record) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  for (const int32_t c : q.object.corners) MANPPKTTRAF(c);
  TRAFOBJLIS(q.object.attached);
}

void ERSBIBQUAD(const int32_t& record) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  for (int32_t& c : q.object.corners) ERSPKT(c);
  TRAFOBJLIS(q.object.attached);
  ERSOBJLIS(q.object.attached);
  q.object.Update();
}

int32_t TESTERSBIBQUAD(const int32_t& record) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  for (const int32_t c : q.object.corners)
    if (PKTGETTAG(c) > 0) return 1;
  return TESTERSLIS(q.object.attached);
}

void ERS2BIBQUAD(const int32_t& record) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  for (int32_t& c : q.object.corners) ERSPKT(c);
  ERSOBJLIS2(q.object.attached);
  q.object.Update();
}

void REFPKTBIBQUAD(const int32_t& record, const int32_t& mode) {
  Ao::ByHandle<Ao::BibQuad> q(record);
  if (mode != 1) {
    if (q.object.refPoint > 0) {
      PKTLOES(q.object.refPoint);
      q.object.refPoint = 0;
      q.object.Update();
    }
    return;
  }
  double p1[3], p2[3];
  PKTGET(q.object.corners[0], p1[0], p1[1], p1[2]);
  PKTGET(q.object.corners[1], p2[0], p2[1], p2[2]);
  int32_t p = 0;
  PKTNEU(p1[0] + (p2[0] - p1[0]) * 0.125, p1[1] + (p2[1] - p1[1]) * 0.125, p1[2] + (p2[2] - p1[2]) * 0.125, p);
  q.object.refPoint = p;
  q.object.Update();
}

}  // namespace

void RegisterBibQuadKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::BibQuad);
  // The kernel's delete gives back the use of the definition first
  // (KernelServices::ReleaseSymbolUse).
  Ao::AddRecordRoutines<Ao::BibQuad>(r);
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) {
    Ao::ByHandle<Ao::BibQuad> q(record);
    return q.object.WriteRecord(obj);
  };
  r.les = [](int32_t&, int32_t& obj) { obj = Ao::BibQuad::ReadRecord(); };
  r.kop = [](int32_t& obj, int32_t& record, int32_t&) { return KOPBIBQUAD(obj, record); };
  r.traf = [](int32_t& record) { TRAFBIBQUAD(record); };
  r.ers = [](int32_t&, int32_t& record) { ERSBIBQUAD(record); };
  r.testErs = [](int32_t& record) { return TESTERSBIBQUAD(record); };
  r.ers2 = [](int32_t&, int32_t& record) { ERS2BIBQUAD(record); };
  r.refPkt = [](int32_t& record, int32_t& mode) { REFPKTBIBQUAD(record, mode); };
  RegisterKindRoutines(ElementKind::BibQuad, r);
}
