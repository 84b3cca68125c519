#include "kernel/point_file.h"

#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/body_export.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_wall.h"
#include "kernel/object_table.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr char kMagic[4] = {'P', 'K', 'T', ' '};
constexpr int32_t kDeductionArea = 7;
constexpr int32_t kRoofType = 2;
constexpr int32_t kSingleFaceType = 7;
constexpr double kUpwards = 1e-6;
constexpr int32_t kFigurePoints = 5;

std::array<PointFileWriter, kElementKinds> g_writers{};

bool Same(int32_t a, int32_t b) { return a == b || PKTGLEICH(a, b) != 0; }

// The chain of an outline as the corners follow one another: the first
// figure's far end starts it unless the second figure joins at its start;
// a figure that joins neither end of the chain so far swaps its entries in
// pairs and goes on from the last one.
int32_t OutlineChain(int32_t outline, std::array<int32_t, kPointFileChain>& chain) {
  int32_t i = 0, start = 0, current = 0;
  int32_t cursor = outline, fig = 0;
  while (i < kPointFileChain && LISNEXT(cursor, fig) != 0) {
    if (fig < 1) continue;
    int32_t subtype = 0, pen = 0, lineType = 0, pts[kFigurePoints] = {};
    const int32_t n = std::min(Records().getFig(fig, subtype, pen, lineType, pts, kFigurePoints), kFigurePoints);
    if (n < 1) continue;
    const int32_t p1 = pts[0], pn = pts[n - 1];
    ++i;
    if (i == 1) {
      start = p1;
      current = pn;
      chain[0] = start;
      continue;
    }
    if (i == 2) {
      if (Same(start, p1) || Same(start, pn))
        current = start;
      else
        chain[0] = current;
    } else if (!Same(current, p1) && !Same(current, pn)) {
      for (int32_t k = 1; k + 1 <= i - 2; k += 2) std::swap(chain[static_cast<size_t>(k - 1)], chain[static_cast<size_t>(k)]);
      current = chain[static_cast<size_t>(i - 2)];
    }
    const int32_t far = Same(current, pn) ? p1 : pn;
    chain[static_cast<size_t>(i - 1)] = far;
    current = far;
  }
  return i;
}

}  // namespace

void SetPointFileWriter(ElementKind kind, PointFileWriter writer) {
  const int k = static_cast<int>(kind);
  if (k >= 0 && k < kElementKinds) g_writers[static_cast<size_t>(k)] = writer;
}

void PKTSICH(const int32_t& file, const double& x, const double& y, const double& z, int32_t& error) {
  const double xyz[3] = {x, y, z};
  CADWRITEDA(file, xyz, 3, error);
}

void FLCHPKTSICH(const int32_t& area, const int32_t& file, int32_t& error) {
  error = kPointFileWriteError;
  AreaFields a;
  Records().getArea(area, a);
  std::array<int32_t, kPointFileChain> chain{};
  const int32_t entries = OutlineChain(a.outline, chain);
  // A point that repeats the one before it is written once.
  int32_t count = 0;
  for (int32_t i = 0; i < entries; ++i) {
    const int32_t p = chain[static_cast<size_t>(i)];
    if (count > 0 && Same(chain[static_cast<size_t>(count - 1)], p)) continue;
    chain[static_cast<size_t>(count++)] = p;
  }
  int32_t err = 0;
  CADWRITEI(file, a.type == kDeductionArea ? -count : count, err);
  for (int32_t i = 0; i < count && err == 0; ++i) {
    double x = 0, y = 0, z = 0;
    PktMemGet(chain[static_cast<size_t>(i)], x, y, z);
    PKTSICH(file, x, y, z, err);
  }
  if (err == 0) error = 0;
}

void ELEPKTSICH(const int32_t& obj, const int32_t& file, int32_t& error) {
  error = kPointFileWriteError;
  if (obj < 1) return;
  const int32_t material = GETATT(obj, 4);
  if (material == 0) {
    error = 0;
    return;
  }
  const int32_t type = GETTYP(obj);
  const bool roof = type == kRoofType;
  int32_t cursor = GETATT(obj, 6), sub = 0;
  while (LISNEXT(cursor, sub) != 0) {
    if (sub < 1) continue;
    const int32_t mode = roof ? 1 : 0;
    int32_t status = 0;
    PKTLEER(sub, file, mode, status);
    if (status != 0) return;
  }
  int32_t err = 0;
  CADWRITEI(file, type == kSingleFaceType ? kRoofType : type, err);
  if (err == 0) CADWRITEI(file, GETATT(obj, 9), err);
  if (err == 0) Records().pointFileMaterial(file, material, err);
  if (err != 0) return;
  bool first = true;
  int32_t faces = GETATT(obj, 12), face = 0;
  while (LISNEXT(faces, face) != 0) {
    if (face < 1) continue;
    if (roof) {
      double nx = 0, ny = 0, nz = 0;
      int32_t none = 0;
      FLNORMALF(face, 0, nx, ny, nz, none);
      if (none != 0 || nz <= kUpwards) continue;
    }
    PointFileFaceInTurn(face, file, first, err);
    if (err != 0) return;
  }
  CADWRITEI(file, kEndTag, err);
  if (err == 0) error = 0;
}

void PKTDATELE(const int32_t& obj, const int32_t& file, int32_t& error) {
  error = 0;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (act <= 0) return;
  int32_t f = file;
  if (cls == 2 && (type == 1 || type == 2 || type == 3 || type == kSingleFaceType)) {
    ELEPKTSICH(obj, file, error);
  } else if (cls == 2 && type == 61) {
    PKTWAND(rec, f, error);
  } else if (const ElementKind kind = KindOf(cls, type); kind != ElementKind::None) {
    if (const PointFileWriter writer = g_writers[static_cast<size_t>(kind)]) writer(rec, f, error);
  }
}

void PKTDATELIS(const int32_t& list, const int32_t& file, int32_t& error) {
  error = 0;
  int32_t cursor = list, obj = 0;
  while (error == 0 && LISNEXT(cursor, obj) != 0)
    if (obj >= 1) PKTDATELE(obj, file, error);
}

void SICHPKTDATEI(const int32_t& file, const int32_t& list, int32_t& error) {
  error = kPointFileWriteError;
  int32_t err = 0;
  CADWRITEC(file, kMagic, 4, 4, err);
  if (err == 0) CADWRITEI(file, kPointFileVersion, err);
  if (err == 0) PKTDATELIS(list, file, error);
}
