#include "model/AoScrPar.h"

#include "kernel/KernelServices.h"
#include "kernel/points.h"
#include "model/KernelAccess.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace AoPar {

void ScrPar::Fields(ParImage& io) {
  io.Field<4>(colour);
  io.Field<6>(type);
  io.Field<8>(origin);
  io.Field<12>(axisX);
  io.Field<16>(axisY);
}

void ScrPar::Delete(int32_t* handle) {
  for (const int32_t p : {origin, axisX, axisY})
    if (p > 0) PktMemRelease(p, 1, 1);
  MemFreeBytes(*handle);
  *handle = 0;
}

}  // namespace AoPar

namespace {

// The accessors' argument order of hatch parameter records.
using ScrParFields = Ao::Fields<AoPar::ScrPar, &AoPar::ScrPar::origin, &AoPar::ScrPar::axisX, &AoPar::ScrPar::axisY,
                                &AoPar::ScrPar::type, &AoPar::ScrPar::colour>;

}  // namespace

int32_t PUTSCRPAR(int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
                  const int32_t& type, const int32_t& colour) {
  return ScrParFields::Put(handle, origin, axisX, axisY, type, colour);
}

void GETSCRPAR(const int32_t& handle, int32_t& origin, int32_t& axisX, int32_t& axisY, int32_t& type, int32_t& colour) {
  ScrParFields::Get(handle, origin, axisX, axisY, type, colour);
}

void SETSCRPAR(const int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
               const int32_t& type, const int32_t& colour) {
  ScrParFields::Update(handle, origin, axisX, axisY, type, colour);
}

void DELSCRPAR(int32_t& handle) {
  AoPar::ScrPar p(&handle);
  p.Delete(&handle);
}

int32_t KOPSCRPARTRAF(const int32_t& handle) {
  if (handle <= 0) return 0;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(handle, origin, axisX, axisY, type, colour);
  int32_t points[3] = {};
  if (GETMUSTMOD() == 1 && type != 0) {
    const int32_t old[3] = {origin, axisX, axisY};
    for (int i = 0; i < 3; ++i) {
      points[i] = KOPPKTTRAF(old[i]);
      PKTUSE(points[i], 1);
    }
  } else {
    double ox = 0, oy = 0, oz = 0;
    PKTGET(origin, ox, oy, oz);
    points[0] = KOPPKTTRAF(origin);
    PKTUSE(points[0], 1);
    double nx = 0, ny = 0, nz = 0;
    PKTGET(points[0], nx, ny, nz);
    for (int i = 1; i < 3; ++i) {
      double x = 0, y = 0, z = 0;
      PKTGET(i == 1 ? axisX : axisY, x, y, z);
      points[i] = PktMemNew(nx + (x - ox), ny + (y - oy), nz + (z - oz));
    }
  }
  int32_t copy = 0;
  PUTSCRPAR(copy, points[0], points[1], points[2], type, colour);
  return copy;
}

int32_t MANPSCRPARTRAF(const int32_t& handle) {
  if (handle <= 0) return 0;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(handle, origin, axisX, axisY, type, colour);
  for (const int32_t p : {origin, axisX, axisY}) MANPPKTTRAF(p);
  KernelServices& k = Services();
  constexpr int32_t kParTurnPositive = 1001, kParTurnNegative = 1002;  // 6001, 6002
  if ((type > 0 && k.IGTPAR(kParTurnPositive) == 2) || (type < 0 && k.IGTPAR(kParTurnNegative) == 2)) return 2;
  const int32_t moved = PKTGETTAG(origin);
  if (moved <= 0) return 0;
  double ox = 0, oy = 0, oz = 0, mx = 0, my = 0, mz = 0;
  PKTGET(origin, ox, oy, oz);
  PKTGET(moved, mx, my, mz);
  for (const int32_t p : {axisX, axisY}) {
    const int32_t replacement = PKTGETTAG(p);
    if (replacement <= 0) continue;
    double x = 0, y = 0, z = 0;
    PKTGET(p, x, y, z);
    PKTPUT(replacement, x + (mx - ox), y + (my - oy), z + (mz - oz));
  }
  return 0;
}
