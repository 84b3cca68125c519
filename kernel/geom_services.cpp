#include "kernel/geom_services.h"

#include "kernel/attributes.h"
#include "kernel/debug_file.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

bool ValidObject(int32_t obj) { return obj >= 1 && obj <= IdxMemCount(); }
bool ValidPoint(int32_t n) { return n >= 1 && n <= ::PktMemCount(); }

}  // namespace

void KernelGeomServices::PktMemGet(int32_t n, double& x, double& y, double& z) { ::PktMemGetIfPoint(n, x, y, z); }
void KernelGeomServices::PktMemGetXyz(int32_t n, double* xyz) { ::PktMemGetIfPoint(n, xyz); }

void KernelGeomServices::PktMemNewStamp(int32_t reset) { ::PktMemNewStamp(reset); }

void KernelGeomServices::PktMemSetTag(int32_t n, int32_t value) {
  if (ValidPoint(n)) ::PktMemSetTag(n, value);
}

int32_t KernelGeomServices::PktMemGetTag(int32_t n) { return ValidPoint(n) ? ::PktMemGetTag(n, nullptr, 1) : 0; }

void KernelGeomServices::GETPKTM(int32_t n, double& x, double& y, double& z) {
  if (!ValidPoint(n)) {
    x = y = z = 0.0;
    return;
  }
  GETPKT(n, x, y, z);
}

void KernelGeomServices::ANSAUFDRAUF(int32_t& viewKind, int32_t& projection) { ::ANSAUFDRAUF(viewKind, projection); }
void KernelGeomServices::SETANS(int32_t viewKind, int32_t projection) { ::SETANS(viewKind, projection); }
int32_t KernelGeomServices::MemListNext(int32_t& cursor, int32_t& value) { return ::MemListNext(cursor, value); }
int32_t KernelGeomServices::LISVAL(int32_t cell) { return cell >= 1 ? ::LISVAL(cell) : 0; }

int32_t KernelGeomServices::IdxMemGet(int32_t obj, GeomObjEntry& entry) {
  entry = GeomObjEntry{};
  if (!ValidObject(obj)) return 0;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  entry.recordHandle = rec;
  entry.objClass = static_cast<int8_t>(cls);
  entry.typeCode = static_cast<int8_t>(type);
  entry.activity = static_cast<int8_t>(act);
  return 1;
}

int32_t KernelGeomServices::GETATT(int32_t obj, int32_t code) {
  if (!ValidObject(obj)) return code == 18 ? obj : -1;
  return ::GETATT(obj, code);
}

int32_t KernelGeomServices::FlMatTransparency(int32_t material) {
  return material > 0 ? AoPar::FlMat(material).transparency : 0;
}

void KernelGeomServices::DebugLog(const char* text) { W10Line("%s", text); }

void InstallKernelGeomServices() {
  static KernelGeomServices services;
  SetGeomKernel(&services);
}
