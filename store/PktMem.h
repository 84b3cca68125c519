#pragma once

#include <cstddef>
#include <cstdint>

#include <cstring>

#include "store/StoreChanges.h"
#include "store/StoreFrame.h"

// The point store: the kernel's 3D points as numbered 40-byte records,
// shared between elements. A point counts its references and is freed when
// the last one goes; a new point starts with one reference, owned by the
// caller that made it. Numbers start at 1; 0 means no point. Bad numbers and
// points used after their last reference are internal errors that end the
// process.

// The record as it lies in memory and in the swap file.
struct PktRecord {
  double x;
  double y;
  double z;
  int32_t link;    // 0 in use; free: next free number, 0 at the end
  uint16_t refs;   // reference count, 0 = free
  uint16_t uses;   // use count
  int32_t stamp;   // stamp of the tag
  int32_t tag;
};
static_assert(sizeof(PktRecord) == 40);

// Both counts are 16-bit. A count that reaches this value stays there: the
// point is then never freed, rather than wrapping to 0 and looking free
// while elements still use it.
inline constexpr uint16_t kPktMaxCount = 65535;

// Start or reset (empties the store, keeps its memory); the kernel passes
// one argument, which is ignored. End, sizes.
void PktMemInit();
void PktMemInit(int32_t& ignored);
void PktMemExit();
void PktMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step);
[[noreturn]] void PktMemError(int32_t code, int32_t value);
// keep != 0 sets the mark; 0 returns to it (one level).
void PktMemCheckpoint(int32_t keep);
void PktMemStats(int32_t& reserved, int32_t& used);

// Kernel-callable operations (arguments by reference).
void PKTNEU(const double& x, const double& y, const double& z, int32_t& n);
void PKTGET(const int32_t& n, double& x, double& y, double& z);
void PKTPUT(const int32_t& n, const double& x, const double& y, const double& z);
void PKTREF(const int32_t& n);
void PKTLOES(const int32_t& n);
void PKTUSE(const int32_t& n, const int32_t& delta);
// n >= 1 sets the tag; n = 0 starts a new stamp; n < 0 resets the map.
void PKTSETTAG(const int32_t& n, const int32_t& value);
int32_t PKTGETTAG(const int32_t& n);
int32_t PKTGETTAGX(const int32_t& n);
// A new point whose tag is 0 under the current stamp (PKTNEU, then
// PKTSETTAG(n, 0), in one step).
int32_t PktMemNewUntagged(double x, double y, double z);
// PKTGETTAG(n) when it is not 0; else 0, and the coordinates as PKTGET
// reads them.
int32_t PktMemTagOrGet(int32_t n, double& x, double& y, double& z);
// The copy of point n under the affine map m (4 x 4, column by column, as
// the kernel's TRAFPKT applies it), in one step: the point n's tag names
// under the current stamp, given one reference more; else a new point of
// n's mapped coordinates (PktMemNewUntagged), which n's tag then names.
int32_t PktMemCopyMapped(int32_t n, const double* m);
int32_t PKTGETUSE(const int32_t& n, int32_t& use, int32_t& tag);
void PKTSETCHECK(const int32_t& flag);
void PKTGETALL(const int32_t& n, double& x, double& y, double& z, int32_t& link, int32_t& refs, int32_t& uses,
               int32_t& stamp, int32_t& tag);
int32_t PKTGETREF(const int32_t& n);

// Operations for the object-oriented part (values).
int32_t PktMemNew(double x, double y, double z);
void PktMemGet(int32_t n, double& x, double& y, double& z);

namespace tirk::store {
// The point store's frame and count, for PktMemGetIfPoint in line.
extern RecordsView g_pktPoints;
}  // namespace tirk::store

// PktMemGetIfPoint's other ways, out of its line: no point, a traced read,
// a point in the swap file, the store not yet used.
bool PktMemGetIfPointStepwise(int32_t n, double& x, double& y, double& z);

// The same for a number that may name no point: false, and 0, 0, 0, for a
// number outside 1 to the count (instead of the fatal error). In line for
// a resident point read without a trace (a drawing reads millions).
inline bool PktMemGetIfPoint(int32_t n, double& x, double& y, double& z) {
  const PktRecord* rec = tirk::store::g_readTrace == nullptr ? tirk::store::g_pktPoints.Resident<PktRecord>(n) : nullptr;
  if (rec == nullptr) [[unlikely]]
    return PktMemGetIfPointStepwise(n, x, y, z);
  x = rec->x;
  y = rec->y;
  z = rec->z;
  return true;
}
// The same into xyz[0] to xyz[2], written as one block of 24 bytes: a
// caller that reads x and y in one 16-byte load right after gets them
// forwarded from the store instead of waiting for it.
inline bool PktMemGetIfPoint(int32_t n, double* xyz) {
  const PktRecord* rec = tirk::store::g_readTrace == nullptr ? tirk::store::g_pktPoints.Resident<PktRecord>(n) : nullptr;
  if (rec == nullptr) [[unlikely]]
    return PktMemGetIfPointStepwise(n, xyz[0], xyz[1], xyz[2]);
  static_assert(offsetof(PktRecord, y) == 8 && offsetof(PktRecord, z) == 16);
  std::memcpy(xyz, rec, 3 * sizeof(double));
  return true;
}
// Into any point value with fields x, y, z (the geometry's Punkt3D).
template <class Point>
Point& PktMemGetPunkt(int32_t n, Point& p) {
  PktMemGet(n, p.x, p.y, p.z);
  return p;
}
void PktMemSet(int32_t n, const double& x, const double& y, const double& z);
void PktMemAddRef(int32_t n, int32_t addRef, int32_t addUse);
// A reader's step for a file point number it met before: the point tagged
// with it under the current stamp gains a reference and a use, when it is
// a point in use. The point, or 0 (nothing changed) for a number the tags
// cannot take, an untagged number or a free point.
int32_t PktMemRefTagged(int32_t number);
void PktMemRelease(int32_t n, int32_t dropRef, int32_t dropUse);
void PktMemSetTag(int32_t n, int32_t value);
// use may be null; currentOnly != 0: only a tag of the current stamp.
int32_t PktMemGetTag(int32_t n, int32_t* use, int32_t currentOnly);
// The tags of count points set under the current stamp (PktMemGetTag with
// currentOnly) in one call; 0 for a number outside 1 .. PktMemCount().
void PktMemGetTags(const int32_t* numbers, int32_t count, int32_t* tags);
// The same, and for each point whose tag is not one of 1 .. maxTag its
// coordinates as PKTGET reads them, from the one visit of its record: point
// i's go to xyz[i * stride] to xyz[i * stride + 2], the others' are left as
// they are. A number outside 1 .. PktMemCount() gets tag 0 and is read by
// PKTGET, which faults it.
void PktMemGetTagsOrPoints(const int32_t* numbers, int32_t count, int32_t maxTag, int32_t* tags, double* xyz,
                           int32_t stride);
// The records a caller may read tags and coordinates from in place, as
// PktMemGetTagsOrPoints reads them: records 1 to last (the resident ones up
// to the count) from records[1] on, and the current stamp. records is null,
// and last 0, while a read trace is installed or before the store's first use.
struct PktResidentTags {
  const PktRecord* records = nullptr;
  int32_t last = 0;
  int32_t stamp = 0;
};
PktResidentTags PktMemResidentTags();
// PktMemSetTag for a point 1 to the count whose record is resident, in one
// go: true, or false (nothing changed) for any other number.
bool PktMemSetResidentTag(int32_t n, int32_t value);
namespace tirk::store {
// The point store's stamp, for PktMemSetResidentTagInLine; null until the
// first new stamp.
extern const int32_t* g_pktStamp;
}  // namespace tirk::store
// PktMemSetResidentTag in the caller's line (the normals pass tags every
// vertex it makes): false, nothing changed, for any other number and
// before the first new stamp.
inline bool PktMemSetResidentTagInLine(int32_t n, int32_t value) {
  const tirk::store::RecordsView& v = tirk::store::g_pktPoints;
  const int32_t* const stamp = tirk::store::g_pktStamp;
  if (stamp == nullptr || v.frame == nullptr || n < 1 || n > *v.count || !v.frame->IsResident(n)) return false;
  PktRecord& r = reinterpret_cast<PktRecord*>(v.frame->Slot(0))[n];
  r.tag = value;
  r.stamp = *stamp;
  return true;
}
// PktMemResidentTags in the caller's line once there is a stamp.
[[gnu::always_inline]] inline PktResidentTags PktMemResidentTagsInLine() {
  const tirk::store::RecordsView& v = tirk::store::g_pktPoints;
  const int32_t* const stamp = tirk::store::g_pktStamp;
  if (stamp == nullptr || v.frame == nullptr || tirk::store::g_readTrace != nullptr) return PktMemResidentTags();
  const int64_t resident = static_cast<int64_t>(v.frame->Resident()) - 1;
  const int64_t last = *v.count < resident ? *v.count : resident;
  if (last < 1) return {};
  return {reinterpret_cast<const PktRecord*>(v.frame->Slot(0)), static_cast<int32_t>(last), *stamp};
}
void PktMemNewStamp(int32_t reset);
void PktMemSetCheck(int32_t flag);

// The highest number handed out (0 when empty).
int32_t PktMemCount();
// Whether the tag operations take n under the current check flag; a reader
// tests a point number from a file with it before it becomes a store index.
bool PktMemTagNumberOk(int32_t n);

// The frame of the store: reserve, committed part, resident count, swap file.
tirk::store::StoreFrameInfo PktMemFrameInfo();
// Up to bytes of the store's range beyond what it committed, made writable
// (see StoreFrame::RangeAhead).
tirk::store::UncommittedRange PktMemRangeAhead(uint64_t bytes);

// Asks the processor to bring the records of these points into its caches
// ahead of their reads, so that their misses overlap instead of following
// one another (nothing is read or checked; numbers that name no resident
// point are passed over).
void PktMemPrefetch(const int32_t* numbers, int32_t n);
