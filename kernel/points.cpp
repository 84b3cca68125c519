#include "kernel/points.h"

#include "kernel/KernelServices.h"
#include "kernel/debug_file.h"
#include "kernel/file_points.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ReaderMaps.h"

#include <cmath>
#include <cstring>

namespace {

KernelManipulation& M() { return CALLG.manip; }

void SmallZ(double& z) {
  if (std::fabs(z) <= CALLG.tolerance) z = 0.0;
}

bool GridActive() { return CALLG.view.gridFlag == 1 && Services().GETPAR(49) == 1.0; }

void PlaneTransform(double& x, double& y) {
  const double* t = M().plane;
  const double px = x, py = y;
  x = t[0] * px + t[3] * py + t[6];
  y = t[1] * px + t[4] * py + t[7];
}

// A new point for n under the current mode; plane selects the plane
// transform for mode 3 (copies keep mode 1 as a plain copy).
int32_t Transformed(int32_t n, bool plainForMode1) {
  double x = 0, y = 0, z = 0;
  int32_t copy = 0;
  const int32_t mode = M().mode;
  if (mode == 3) {
    GETPKT(n, x, y, z);
    PlaneTransform(x, y);
    NEWPKT(x, y, z, copy);
    return copy;
  }
  PKTGET(n, x, y, z);
  if (!(plainForMode1 && mode != 4)) {
    double ox = 0, oy = 0, oz = 0;
    TRAFPKT(M().matrix, x, y, z, ox, oy, oz);
    x = ox, y = oy, z = oz;
  }
  PKTNEU(x, y, z, copy);
  return copy;
}

void NewStamps() {
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
}

// The point of a file point number: one read before gains a reference
// and a use; a new one is made of the coordinates that follow the number
// (coords reads them, false when it cannot).
template <class Coords>
int32_t ReadPointWith(int32_t fileNumber, Coords coords) {
  // File numbers index the point store for their tags: refuse what it
  // cannot hold (for a number read before, PktMemRefTagged asks).
  if (fileNumber < 1) return -1;
  if (fileNumber <= CDATEI.pointCounter) {
    const int32_t p = PktMemRefTagged(fileNumber);
    return p >= 1 ? p : -1;
  }
  if (!PktMemTagNumberOk(fileNumber)) return -1;
  double xyz[3];
  if (!coords(xyz)) return -1;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(xyz[i])) return -1;
    // Only a placement moves the point: -0.0 plus 0.0 would read back as
    // 0.0, and the drawing saved again would differ from the file.
    if (CDATEI.offset[i] != 0.0) xyz[i] += CDATEI.offset[i];
  }
  CDATEI.pointCounter = fileNumber;
  return PktMemNewMapped(xyz[0], xyz[1], xyz[2], fileNumber);
}

int32_t ReadPoint(int32_t fileNumber) {
  return ReadPointWith(fileNumber, [](double* xyz) {
    int32_t err = 0;
    CADREADDA(CDATEI.file, xyz, 3, err);
    return err == 0;
  });
}

}  // namespace

void NEWPKT(const double& x, const double& y, const double& z, int32_t& n) {
  double wx = x, wy = y, wz = z;
  if (CALLG.view.kind != 0) ANSWELT(x, y, z, wx, wy, wz);
  PKTNEU(wx, wy, wz, n);
}

void GETPKT(const int32_t& n, double& x, double& y, double& z) {
  double wx = 0, wy = 0, wz = 0;
  PKTGET(n, wx, wy, wz);
  if (CALLG.view.kind == 0) {
    x = wx, y = wy, z = wz;
    return;
  }
  WELTANS(wx, wy, wz, x, y, z);
  SmallZ(z);
}

void PUTPKT(const int32_t& n, const double& x, const double& y, const double& z) {
  double wx = x, wy = y, wz = z;
  if (CALLG.view.kind != 0) ANSWELT(x, y, z, wx, wy, wz);
  PKTPUT(n, wx, wy, wz);
}

void PushMovedPointPair(int32_t& pairs, int32_t point, double dx, double dy) {
  double x = 0.0, y = 0.0, z = 0.0;
  GETPKT(point, x, y, z);
  int32_t moved = 0;
  NEWPKT(x + dx, y + dy, z, moved);
  pairs = LISPUSH(pairs, moved);
  pairs = LISPUSH(pairs, point);
}

void GETPKTP(const int32_t& n, double& x, double& y, double& z) {
  GETPKT(n, x, y, z);
  PROJPKT(x, y, z);
}

void NEWPKTRAST(const double& x, const double& y, const double& z, int32_t& n) {
  if (!GridActive()) {
    NEWPKT(x, y, z, n);
    return;
  }
  double wx = 0, wy = 0, wz = 0;
  TRAFPKT(CALLG.view.gridIn, x, y, z, wx, wy, wz);
  PKTNEU(wx, wy, wz, n);
}

void GETPKTRAST(const int32_t& n, double& x, double& y, double& z) {
  if (!GridActive()) {
    GETPKT(n, x, y, z);
    return;
  }
  double wx = 0, wy = 0, wz = 0;
  PKTGET(n, wx, wy, wz);
  TRAFPKT(CALLG.view.gridOut, wx, wy, wz, x, y, z);
  SmallZ(z);
}

void MANPINIT() {
  M().mode = 1;
  M().orientation = 0;
  M().patternFlag = 0;
  NewStamps();
}

int32_t KOPOBJLIS0(const int32_t& list) {
  MANPINIT();
  return KOPOBJLIS(list);
}

int32_t MirrorModeOf(const double* matrix) { return MATDET3(matrix) < 0 ? 4 : 0; }

void BeginMatrixCopy(const double* matrix, const int32_t& orientation, const int32_t& patternFlag) {
  M().mode = 4;
  std::memcpy(M().matrix, matrix, sizeof M().matrix);
  M().patternFlag = patternFlag;
  M().orientation = orientation == -1 ? MirrorModeOf(matrix) : orientation;
  NewStamps();
}

void EndMatrixCopy() { M().patternFlag = 0; }

int32_t KOPOBJLISM(const int32_t& list, const double* matrix, const int32_t& orientation,
                   const int32_t& patternFlag) {
  BeginMatrixCopy(matrix, orientation, patternFlag);
  const int32_t copies = KOPOBJLIS(list);
  EndMatrixCopy();
  return copies;
}

int32_t KOPPKTTRAF(const int32_t& n) {
  // A copy under the matrix: the tag, or the coordinates mapped into a new
  // point with its tag cleared, in one step of the store.
  if (M().mode == 4) return PktMemCopyMapped(n, M().matrix);
  const int32_t known = PKTGETTAG(n);
  if (known != 0) {
    PKTREF(known);
    return known;
  }
  const int32_t copy = Transformed(n, true);
  PKTSETTAG(n, copy);
  PKTSETTAG(copy, 0);
  return copy;
}

void MANPPKTTRAF(const int32_t& n) {
  if (PKTGETTAG(n) != 0) return;
  const int32_t replacement = Transformed(n, false);
  PKTSETTAG(n, replacement);
  PKTSETTAG(replacement, 0);
  PKTREF(n);  // held by the journal
  M().journal = LISPUSH(M().journal, n);
  M().journal = LISPUSH(M().journal, replacement);
}

void ERSPKT(int32_t& n) {
  const int32_t replacement = PKTGETTAG(n);
  if (replacement < 1) return;
  PKTREF(replacement);
  PKTLOES(n);
  n = replacement;
}

void SETERSPKT(const int32_t& n, const int32_t& replacement) {
  PKTSETTAG(n, replacement);
  M().journal = LISPUSH(M().journal, n);
  M().journal = LISPUSH(M().journal, replacement);
}

int32_t SETERSJOUR(const int32_t& journal) {
  const int32_t previous = M().journal;
  M().journal = journal;
  return previous;
}

int32_t GETSPIEGMOD() { return M().orientation; }

bool MirroringManipulation() {
  const int32_t kind = M().orientation;
  return kind == 1 || kind == 2 || kind == 4;
}
int32_t GETMUSTMOD() { return M().patternFlag; }

double MANPFAKTOR() {
  if (M().mode == 3) {
    const double* t = M().plane;
    const double a = t[0] + t[3];
    const double b = t[1] + t[4];
    return std::sqrt((a * a + b * b) / 2.0);
  }
  if (M().mode == 4) {
    const double* m = M().matrix;
    const double c1 = m[0] + m[1] + m[2];  // m11 + m21 + m31
    const double c2 = m[4] + m[5] + m[6];  // m12 + m22 + m32
    return std::sqrt((c1 * c1 + c2 * c2) / 2.0);
  }
  return 1.0;
}

void LOESOBJLIS2(int32_t& list) {
  OBJLISLOESLIS(list);
  DELOBJLIS(list);
}

namespace {
int32_t g_unwritablePoint = 0;
}  // namespace

int32_t UnwritablePoint() { return g_unwritablePoint; }
void ForgetUnwritablePoint() { g_unwritablePoint = 0; }

int32_t SICHPKT(const int32_t& n) {
  int32_t err = 0;
  const int32_t tag = PKTGETTAG(n);
  if (tag > 0) {
    CADWRITEI(CDATEI.file, tag, err);
    return err != 0 ? -1 : 0;
  }
  double xyz[3];
  PKTGET(n, xyz[0], xyz[1], xyz[2]);
  if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
    g_unwritablePoint = CDATEI.pointCounter + 1;
    return -1;
  }
  const int32_t number = ++CDATEI.pointCounter;
  PKTSETTAG(n, number);
  CADWRITEI(CDATEI.file, number, err);
  if (err != 0) return -1;
  CADWRITEDA(CDATEI.file, xyz, 3, err);
  return err != 0 ? -1 : 0;
}

int32_t PKTLESEN(int32_t& n) {
  n = -1;
  int32_t number = 0, err = 0;
  CADREADI(CDATEI.file, number, err);
  if (err != 0) return -1;
  n = ReadPoint(number);
  return n;
}

int32_t ReadFilePoint(CadReadRun& run) {
  const int32_t number = run.Int();
  return ReadPointWith(number, [&run](double* xyz) {
    run.Doubles(xyz, 3);
    return true;
  });
}

int32_t PKTLESENN(int32_t& n) {
  const int32_t number = n;
  n = ReadPoint(number);
  return n;
}

int32_t PKTLESEN0(int32_t& n) {
  n = -1;
  int32_t number = 0, err = 0;
  CADREADI(CDATEI.file, number, err);
  if (err != 0) return -1;
  n = number == 0 ? 0 : ReadPoint(number);
  return n;
}

void PKTSKIP(int32_t& error) {
  error = -1;
  int32_t number = 0, err = 0;
  CADREADI(CDATEI.file, number, err);
  if (err != 0) return;
  if (number > CDATEI.pointCounter) {
    CDATEI.pointCounter = number;
    double xyz[3];
    CADREADDA(CDATEI.file, xyz, 3, err);
    if (err != 0) return;
  }
  error = 0;
}

void DUMPPKT(const int32_t& n) {
  double x = 0, y = 0, z = 0;
  int32_t link = 0, refs = 0, uses = 0, stamp = 0, tag = 0;
  W10Line(" PUNKTINDEX : %d", n);
  if (n < 1 || n > PktMemCount()) return;
  PKTGETALL(n, x, y, z, link, refs, uses, stamp, tag);
  W10Line("  ISTVER,ISHOW: %d %d %d %d %d", refs, uses, link, tag, stamp);
  W10Line(" X,Y,Z ABS : %.17g %.17g %.17g", x, y, z);
}

int32_t PUTFIGPKT(const int32_t& typeCode, const int32_t& pen, const int32_t& lineType, const int32_t* points,
                  const int32_t& n) {
  for (int32_t i = 0; i < n; ++i)
    if (points[i] > 0) PKTREF(points[i]);
  return Services().PUTFIG(typeCode, pen, lineType, points, n);
}
