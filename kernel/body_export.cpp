#include "kernel/body_export.h"

#include "kernel/area_outline.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

#include <string>

KernelExport2D CEXP2D{};

int32_t ZNGREFPKT(const int32_t& point, const int32_t& number, const int32_t& layer) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  if (CALLG.view.projection == 1 && z < 0.0) return 0;
  PROJPKT(x, y, z);
  const double d = Services().GETPAR(82) * 0.05;
  const double s = Services().GETPAR(83) * d;
  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  CADWRITEI(file, 1, err);
  if (err != 0 || Records().export2DAttributes(file, 7, layer, Services().IGTPAR(8), 1) != 0) return -1;
  const double corners[3][2] = {{x, y}, {x + s, y}, {x, y + d}};
  for (const auto& c : corners) {
    CADWRITEDA(file, c, 2, err);
    if (err == 0) CADWRITEI(file, ++CEXP2D.pointCounter, err);
    if (err != 0) return -1;
  }
  CADWRITED(file, 0.0, err);
  if (err == 0) CADWRITEI(file, 1, err);
  if (err == 0) CADWRITEI(file, 0, err);
  const std::string text = std::to_string(number);
  if (err == 0) CADWRITEI(file, static_cast<int32_t>(text.size()), err);
  for (char c : text)
    if (err == 0) CADWRITES(file, static_cast<int16_t>(c), err);
  return err != 0 ? -1 : 0;
}

int32_t HDLPOLYANF() {
  CEXP2D.polygonCounter = 1;
  return CEXP2D.storedCount + 1;
}

void HDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& a1, const int32_t& a2) {
  const int32_t row = kExportRows - count;
  if (row > 0 && row <= kExportRows) {
    CEXP2D.x[row] = x;
    CEXP2D.y[row] = y;
    CEXP2D.z[row] = z;
    CEXP2D.attr1[row] = static_cast<int16_t>(a1);
    CEXP2D.attr2[row] = static_cast<int16_t>(a2);
  }
  ++count;
}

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
