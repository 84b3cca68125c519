#include "model/AoLeer.h"

#include "kernel/attributes.h"
#include "kernel/element_file.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoPoly.h"
#include "model/BodyShared.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "model/SolidBodyAccess.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao {

namespace {

constexpr int32_t kAttVoids = 6;
constexpr int32_t kSectionView = 3;

int32_t DrawModeOf(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  const bool drawing = ops.drawingKind && ops.drawingKind(visitor) == 1;
  return drawing && ops.drawMode ? ops.drawMode(visitor) : 1;
}

// Removes the host's entry whose element has the record handle.
void LeaveHost(int32_t host, int32_t record) {
  if (host < 1 || host > IdxMemCount() || record <= 0) return;
  int32_t voids = GETATT(host, kAttVoids);
  if (voids <= 0) return;
  for (int32_t cursor = voids, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1 || obj > IdxMemCount()) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (rec != record) continue;
    REMLIS(voids, obj);
    PUTATT(host, kAttVoids, voids);
    return;
  }
}

}  // namespace

void Leer::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(unused);
  io.Field<12>(figureList, Att{11});
  io.Field<16>(areaList, Att{12});
  io.Field<20>(host, Att{8});
  io.Field<24>(number, Att{9});
  io.Field<28>(refPoint, Att{13});
}

void Leer::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, figureList); }

void Leer::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (ops.viewId && ops.viewId(visitor) == kSectionView) {
    if (ops.voidSection) ops.voidSection(visitor, ref ? ref->recordHandle : 0, DrawModeOf(visitor));
    return;
  }
  if (ops.drawBodyFaces) ops.drawBodyFaces(visitor, *this, &areaList, &figureList, 1, 1);
  if (ops.drawElementLabel) ops.drawElementLabel(visitor, refPoint, number);
}

void Leer::Snap(VisitorSnap& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.snapSetLayer || ops.snapSetLayer(visitor, layer) == 0) return;
  const bool section = ops.snapViewId && ops.snapViewId(visitor) == kSectionView;
  bool restore = false;
  double saved = 0.0;
  if (section && ops.snapViewRange && ops.figureHeights && ops.setSnapCutHeight) {
    double low = 0.0, high = 0.0, viewLow = 0.0, viewHigh = 0.0;
    ops.figureHeights(figureList, low, high);
    ops.snapViewRange(visitor, viewLow, viewHigh, saved);
    // A void that the view's range meets but its cut height misses is cut
    // at its middle height, so it can be snapped all the same.
    const bool overlaps = viewHigh > low && high > viewLow;
    const bool cutInside = saved > low && saved < high;
    if (overlaps && !cutInside) {
      ops.setSnapCutHeight(visitor, (low + high) / 2);
      restore = true;
    }
  }
  if (ops.drawBodyAreas) ops.drawBodyAreas(*this, visitor, &areaList, 1, &figureList, 0);
  if (ops.snapElementLabel) ops.snapElementLabel(visitor, refPoint, number);
  if (restore) ops.setSnapCutHeight(visitor, saved);
}

int32_t Leer::Delete() {
  body::FreeEdgeList(figureList);
  body::DropFaceList(areaList);
  const int32_t record = ref ? ref->recordHandle : 0;
  if (host != 0 && record > 0) LeaveHost(host, record);
  return OTyp::Delete();
}

void Leer::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // identification number
  file.ReadInt();  // the host's element number
  for (int32_t code = file.ReadInt(); code != 0; code = file.ReadInt()) {
    if (code == 24) {
      SkipElement(file, code);
    } else if (code == 33) {
      while (file.ReadInt() > 0) {
      }
    }
  }
}

}  // namespace Ao

namespace {

// The accessors' argument order of voids.
using LeerFields = Ao::Fields<Ao::Leer, &Ao::Leer::layer, &Ao::Leer::figureList, &Ao::Leer::areaList, &Ao::Leer::host,
                              &Ao::Leer::number>;

}  // namespace

int32_t PUTLEER(int32_t& record, const int32_t& layer, const int32_t& figures, const int32_t& areas,
                const int32_t& host, const int32_t& number) {
  return LeerFields::Put(record, layer, figures, areas, host, NEUELEMNR(number));
}

void GETLEER(const int32_t& record, int32_t& layer, int32_t& figures, int32_t& areas, int32_t& host, int32_t& number,
             int32_t& refPoint) {
  LeerFields::And<&Ao::Leer::refPoint>::Get(record, layer, figures, areas, host, number, refPoint);
}

void DELLEER(int32_t& record) { Ao::DelRecord<Ao::Leer>(record); }
int32_t GETLEERPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Leer>(record, code); }
void SETLEERPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Leer>(record, code, value);
}

int32_t PUTNETZ(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figures,
                const int32_t& areas, const int32_t& voids, const int32_t& number) {
  return Ao::solid::Put<Ao::Netz>(record, layer, material, figures, areas, voids, number);
}

void GETNETZ(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figures, int32_t& areas, int32_t& voids,
             int32_t& number) {
  int32_t none = 0;
  Ao::solid::Get<Ao::Netz>(record, layer, material, figures, areas, voids, number, none);
}

void DELNETZ(int32_t& record) { Ao::DelRecord<Ao::Netz>(record); }
int32_t GETNETZPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Netz>(record, code); }
void SETNETZPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Netz>(record, code, value);
}
