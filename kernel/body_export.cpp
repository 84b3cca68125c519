#include "kernel/body_export.h"

#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

void PKTLEER(const int32_t& obj, const int32_t& file, const int32_t& mode, int32_t& status) {
  status = 90;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (act <= 0) {
    status = 0;
    return;
  }
  int32_t v = obj;
  if (cls == 6 && type == 23) {
    const int32_t members = GETATT(obj, 17);
    if (members < 1) return;
    v = LISVAL(members);
  }
  int32_t err = 0;
  CADWRITEI(file, GETTYP(v), err);
  if (err == 0) CADWRITEI(file, GETATT(v, 9), err);
  if (err == 0) Records().pointFileMaterial(file, 0, err);
  if (err != 0) return;
  bool first = true;
  int32_t cursor = GETATT(v, 12), face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    if (mode == 1) {
      AreaFields a;
      Records().getArea(face, a);
      double nx = 0, ny = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, ny, nz, error);
      if (a.type != 7 || nz >= -CALLG.tolerance) continue;
      Records().pointFileArea(face, file, err);
    } else {
      if (first) REVFLA(face, 0);
      Records().pointFileArea(face, file, err);
      if (first) REVFLA(face, 0);
      first = false;
    }
    if (err != 0) return;
  }
  CADWRITEI(file, kEndTag, err);
  if (err == 0) status = 0;
}
